#pragma once

// TRoomsPanel: the room panel of the main window. The two-level grid RoomList of the shown
// building's rooms and their grilles (a model over the records, app/roomlistmodel.h, shown by a
// plain QTreeView with the cell editors of app/roomlistdelegate.h), and below it the buttons that
// add, change, delete and move rooms and go to the next grille to measure (F3).
//
// It changes the records of the open project's building and turns the unsaved mark on through the
// open project; a design flow is stored by the open project, which moves the totals by its
// difference. When rooms or grilles change, the panel says so (GrillesChanged): the window sums
// and shows the totals again.

#include "app/gridbalancing.h"
#include "app/roomlistcolumns.h"
#include "app/roomlistmodel.h"
#include "app/roomlistrow.h"

#include <QFrame>
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

class QModelIndex;
class QPushButton;
class QTreeView;
class TOpenProject;
class TRoomListDelegate;
class TVornGrille;
class TVornRoom;

class TRoomsPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int TempColShownWidth = 120;

    TRoomsPanel(TOpenProject& open, QWidget* parent);
    ~TRoomsPanel() override;
    // Lets go of the records before they go: no cell editor stores into one and no row reads one
    // afterwards.
    void Release();

    // --- Showing the building (roomspanel_rows.cpp) -------------------------------------------
    // The shown building's rows, with the units in the headers and the room names; the panel shows.
    void ShowBuilding();
    // No building: no row stays bound to a record, the panel hides.
    void Clear();
    // Builds the rows of a room: supply grilles first, then exhaust grilles, renumbered; a room
    // without live grilles gets a supply grille.
    void FillRoomRows(int row, TVornRoom* room);
    // The grilles a room shows, in their order, with their records renamed and their list
    // entries chosen (the unsaved mark goes on where a record changes).
    TRoomListModel::TShownRoom RoomRows(TVornRoom* room);
    // A grille's type, position and situation stand for entries of the project's lists.
    void ChooseListEntries(TVornGrille& grille);
    // Names and numbers the rooms after their room types. Safe to call at any time while a
    // building is shown (after a room type was renamed, for one).
    void NameRooms();
    // Refills the choices of the type, position and situation columns from the project's lists.
    void FillGridChoices();
    // The grille a row shows, and its room; nullptr for no row.
    TVornGrille* RowGrille(const QModelIndex& index) const;
    static TVornRoom* RowRoom(const QModelIndex& index);
    // The cells of grilles whose measured lines the instrument wrote; false when none is shown.
    bool ShowMeasurements(const std::vector<TVornGrille*>& taken);
    // Every row in sight painted again (after the journal's readings changed, for one).
    void Repaint();
    // The measured flow's tooltip and description: the grille's readings from the journal.
    void SetHistory(std::function<QString(const TVornGrille&)> history);

    // --- Handlers (roomspanel_edit.cpp) ----------------------------------------------------------
    void RoomListFocusedNodeChanged();
    void NewRoomBtnClick();
    void EditRoomBtnClick();
    void DelRoomBtnClick();
    void UpRoomBtnClick();
    void DownRoomBtnClick();
    // Stores an accepted cell edit into the cell's grille; the cell shows it from there.
    void RoomListEdited(const QModelIndex& index, const QString& text);
    // What New does once the room dialog has answered: appends the rooms with their grilles and
    // their rows, then names the rooms.
    void AddRooms(const QString& roomType, int rooms, int supply, int exhaust, const QString& supplyType,
                  const QString& exhaustType);
    // Ends an open cell edit and stores it. False when the editor holds a refused design flow:
    // the message is shown and the editor stays open.
    bool CommitRoomListEdit();
    // Ends an open cell edit before rows change: an accepted entry is stored, a refused one dropped.
    void EndRoomListEdit();
    // Rooms of the shown building that are not marked deleted (at most TRoomDlg::MaxRooms).
    int LiveRoomCount() const;

    // --- Measured against design, balancing (roomspanel_columns.cpp, roomspanel_find.cpp) ------
    // The switches of the project panel, as the window applies them. All of it only reads the
    // records: nothing here changes a record or the unsaved mark.
    void SetTempShown(bool shown);
    // Width of the measured temperature column (0 while it is switched off).
    int TempColWidth() const;
    void SetDeviationShown(bool shown);
    bool DeviationShown() const { return Verdicts.Shown; }
    void SetBalancingShown(bool shown);
    bool BalancingShown() const { return Verdicts.Balancing; }
    void SetBalanceByRoom(bool byRoom);
    // Every row's flags, deviations and figures again (after the tolerances changed, for one).
    void ShowAllVerdicts();
    // The flag and deviation of a grille and its room's totals after a change of its flows.
    void ShowRoomVerdicts(const TVornGrille* grille);
    // Each balancing system's figures in words for under the totals (`lines` as shown, `words` for
    // the tooltip and screen readers), computed again; every row's figures are painted again.
    // Nothing while the switch is off.
    void BalancingLines(QStringList& lines, QStringList& words);
    // F3 and Shift+F3: the focus goes to the design flow of the next (previous) grille after the
    // current row that is out of tolerance or not measured, wrapping at the end, its editor open;
    // with none left a message says that the building is complete. While balancing, the grille
    // after (before) the current one in the order to throttle.
    void NextGrilleBtnClick();
    void GoToGrilleToMeasure(bool backwards);
    void GoToGrilleToThrottle(bool backwards);

    // The texts of the active language: the buttons, the fixed headers, the screen readers' names.
    void SetCaptions();
    // The grid, then the buttons below it, in the window's Tab order.
    QList<QWidget*> TabChain() const;

signals:
    // Rooms or grilles were added, removed, renamed or measured: the totals are summed again.
    void GrillesChanged();
    // Shift+F2 on a grille's row: the user asks for the grille's remark.
    void RemarkAsked(TVornGrille* grille);

private:
    void BuildGrid();
    void BuildButtons();
    void Connect();
    void DesignFlowChanged(TVornGrille* grille);
    void KeepFocusOffFixedCells(const QModelIndex& current, const QModelIndex& previous);
    void MoveRoomRow(int from, int to);
    void ShowDeviationHeader();
    void ApplyBalancingColumns();
    // With the deviation shown beside the temperature, the nine shown columns share the width
    // that eight take otherwise; in every other case each column is 120 pixels wide. The
    // deviation column takes the width its room totals need from the others.
    void FitGridColumns();
    void ShareGridWidth(int width);
    // The width a column needs for its header's longest word, with the section's margins.
    int HeaderWordWidth(int column) const;
    // Makes the grid's header as high as its longest text needs when wrapped in its section
    // (two lines at least), so that no header is cut in any language.
    void FitGridHeader();

    TOpenProject& Open;
    TGridBalancing Balancing;
    // What the rows judge with (the switches, the room tolerance, the decimal mark).
    TGridVerdicts Verdicts;
    TRoomListModel* RoomModel = nullptr;
    QTreeView* RoomList = nullptr;
    TRoomListDelegate* RoomListDelegate = nullptr; // owned by RoomList
    QPushButton* NewRoomBtn = nullptr;
    QPushButton* EditRoomBtn = nullptr;
    QPushButton* DelRoomBtn = nullptr;
    QPushButton* UpRoomBtn = nullptr;
    QPushButton* DownRoomBtn = nullptr;
    QPushButton* NextGrilleBtn = nullptr;
};
