#pragma once

// TRoomDlg: what new rooms are made of, or what one room changes to. In new-room mode it asks for
// a room type, how many rooms of it to add, how many supply and exhaust grilles each gets and the
// default type of each kind of grille; in edit mode only for the room type and the two grille
// counts. It changes no record: the answers go back through the caller's variables, written only
// when the dialog ends with OK.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TVornProject;

class TRoomDlg : public QDialog {
    Q_OBJECT

public:
    // A record keeps at most this many live children on the card: the rooms of a building and the
    // grilles of a room.
    static constexpr int MaxRooms = 100;
    static constexpr int MaxGrilles = 100;
    // What one kind of grille can be set to in the dialog (a room already holding more keeps its
    // count as the limit).
    static constexpr int MaxGrillesOfAKind = 50;

    // roomCount of 0 or less opens the new-room mode, more than 0 the edit mode with that count.
    // supplyCount and exhaustCount are read in edit mode only. freeRooms is how many rooms the
    // building can still take (new-room mode): the room count goes no higher.
    TRoomDlg(QWidget* owner, QString& roomType, int& roomCount, int& supplyCount, int& exhaustCount,
             QString& supplyType, QString& exhaustType, const TVornProject& project,
             int freeRooms = MaxRooms);

    bool EditMode() const { return Editing; }
    // Checks the answers; when they are complete writes them back and ends with OK.
    void OKBtnClick();
    // The two grille counts share this handler; it does nothing.
    void GrillesInSpinChange() {}

    QLabel* TypeLab = nullptr;
    QComboBox* TypeBox = nullptr;
    QLabel* RoomsLab = nullptr;
    QSpinBox* RoomsSpin = nullptr;
    QLabel* GrillesInLab = nullptr;
    QSpinBox* GrillesInSpin = nullptr;
    QLabel* GrillesOutLab = nullptr;
    QSpinBox* GrillesOutSpin = nullptr;
    QLabel* GrilleTypeLab = nullptr;
    QComboBox* TypeInBox = nullptr;
    QComboBox* TypeOutBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Whether a count field carries the red mark of a failed check.
    static bool IsMarkedRed(const QWidget* field);

public slots:
    void reject() override;

private:
    void FormCreate(const TVornProject& project, int freeRooms);
    void MarkRed(QWidget* field);

    QString& RoomType;
    int& RoomCount;
    int& SupplyCount;
    int& ExhaustCount;
    QString& SupplyType;
    QString& ExhaustType;
    bool Editing = false;
};
