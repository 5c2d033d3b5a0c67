#pragma once

// TOpenBldDlg: the building chooser. It lists the live buildings of a project in the project's
// own order and opens, creates, clones, deletes and moves them. Results go back through two
// variables of the caller: the current building reference, which Open, New and Clone set before
// the window closes with OK, and a changed flag, which Delete, Up and Down set (the window stays
// open for them).

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TVornBuilding;
class TVornProject;

class TOpenBldDlg : public QDialog {
    Q_OBJECT

public:
    // At most this many buildings can be listed; at the limit nothing can be added.
    static constexpr int MaxBuildings = 100;

    // Everything is borrowed from the caller: the flag set when the building list changed, the
    // reference through which the chosen building is handed back, and the project.
    TOpenBldDlg(QWidget* owner, bool& changed, TVornBuilding*& currentBuilding, TVornProject& project);

    // The enabling rule of the buttons, from the selection and the number of entries.
    void BldBoxClick();
    // Open: the selected building becomes the current one.
    void BldBoxDblClick();
    void NewBtnClick();
    void CloneBtnClick();
    void DelBtnClick();
    void UpBtnClick();
    void DownBtnClick();

    // The building of the selected entry, or nullptr.
    TVornBuilding* SelectedBuilding() const;
    // The index of the selected entry, or -1.
    int SelectedRow() const;

    QListWidget* BldBox = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* CloneBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* UpBtn = nullptr;
    QPushButton* DownBtn = nullptr;

public slots:
    void reject() override;

private:
    void FormCreate();
    void FillBldBox();
    // Appends a new building under the generated name and makes it the current one.
    TVornBuilding* CreateBuilding();
    // Entries `row` and `row + 1` change places, in the list and in the project.
    void ExchangeEntries(int row, int selectRow);

    bool& Changed;
    TVornBuilding*& CurrentBuilding;
    TVornProject& Project;
};
