#pragma once

// TMainForm: the main window. A white top band with the logo and the language box, then three
// bands on a navy ground: the project panel, the building panel and the room grid.
//
// The class is split over several files by concern:
//   mainform.cpp                 construction, teardown, shared state, closing
//   mainform_style.cpp           colours, the navy buttons and the field marks
//   mainform_layout_top.cpp      the top band
//   mainform_layout_project.cpp  the project panel
//   mainform_layout_building.cpp the building panel
//   mainform_layout_rooms.cpp    the room panel with the grid
//   mainform_startup.cpp         start-up: settings, catalogue, storage location
//   mainform_placement.cpp       the window's place on the screen, frame included
//   mainform_language.cpp        the language box and the captions
//   mainform_project.cpp         opening a project, the project fields and their handlers
//   mainform_save.cpp            the save question and checks, the building check
//   mainform_building.cpp        the building panel: the chooser, the fields, showing a building
//   mainform_totals.cpp          the six flow totals of the shown building
//   mainform_help.cpp            the Help button
//   mainform_lists.cpp           the five list database buttons
//   mainform_report.cpp          the print and spreadsheet buttons of both panels
//   mainform_roomrows.cpp        the rows of the room grid and the room names
//   mainform_rooms.cpp           the room panel's handlers: New, Edit, Delete, Up, Down, cell edits
//   mainform_taborder.cpp        the Tab order of the panels
//   mainform_deviation.cpp       the deviation column and the verdict flags of the grid
//   mainform_completeness.cpp    how many grilles are measured, and the building's deviations
//   mainform_nexttomeasure.cpp   F3: the next grille out of tolerance or not measured

#include "app/gridbalancing.h"
#include "app/roomlistmodel.h"
#include "app/roomlistrow.h"
#include "model/flowverdict.h"
#include "model/reportsettings.h"

#include <QChar>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "xml/transformcontrol.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QTranslator;
class QTreeView;
class QVBoxLayout;

class TExchangeFileDlg;
class TVornJournal;
class TVornApp;
class TVornLanguageXml;
class TVornProject;
class TVornBuilding;
class TVornGrille;
class TVornRoom;
class TRoomListDelegate;
class TSettingsStore;
class TRemovableVolumes;
class TProgramLocation;
class TFolderCopier;
class TDesktopOpener;
class TCardFollower;
class TFrameFit;

// The columns of the room grid RoomList, in display order.
enum TRoomListColumn : int {
    RoomCol = 0,
    GrilleCol,
    TypeCol,
    PosCol,
    SituationCol,
    TempCol,
    DesignCol,
    MeasuredCol,
    RoomTypeCol,
    RoomListColumnCount
};

// The deviation column is there only while the deviation switch is on. It comes after the hidden
// room type column, so that it shows right after the measured flow, and with the switch off the
// grid keeps exactly its columns above.
inline constexpr int DeviationCol = RoomListColumnCount;
// While the balancing switch is on, its three columns follow the deviation column (hidden while the
// deviation switch is off).
inline constexpr int RatioCol = DeviationCol + 1;
inline constexpr int TargetCol = DeviationCol + 2;
inline constexpr int AdjustCol = DeviationCol + 3;
inline constexpr int BalancingColumnCount = DeviationCol + 4;

// Colour marks of the text fields and drop-down lists.
enum class TFieldMark { Normal, Red, Greyed };

class TMainForm : public QWidget {
    Q_OBJECT

public:
    // The platform adapters stay owned by the caller and must outlive the window. The copier
    // prepares a memory card when the user asks for one at start-up.
    TMainForm(TSettingsStore& settings, TRemovableVolumes& volumes, TProgramLocation& location,
              TFolderCopier& copier, QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- Start-up (mainform_startup.cpp) ---------------------------------------------------
    // Runs the start-up steps once. Returns false when start-up ended the program: the caller
    // then leaves the event loop at once (StartupEnded() tells the same afterwards).
    bool FormCreate();
    bool StartupEnded() const { return Ended; }
    bool LocateStorage();
    void ShowTempBoxClick();
    // Places the window with its frame (title bar and borders, of the given widths) on a screen
    // of the given geometry: on screens of at most 720 pixels height the frame goes to the top
    // left corner and is 30 pixels lower than the screen; otherwise the frame is centred, its
    // top kept on the screen (mainform_placement.cpp).
    // The frame is kept on the available area when one is given (moved in, made lower).
    void FitToScreen(const QRect& screen, const QMargins& frame, const QRect& available = QRect());
    // Shows the window fitted to its screen; the fit is made again each time the window
    // manager's frame around the window changes (it may come late).
    void ShowOnScreen();
    // Where the placement reads the window's frame margins: the window system's unless a test
    // sets a fake frame.
    void SetFrameSource(std::function<QMargins()> source);
    // The fit that follows the frame while the window is shown (nullptr before ShowOnScreen).
    const TFrameFit* FrameFit() const { return Fitter; }
    // Width of the measured temperature column (0 while it is switched off).
    int TempColWidth() const;
    // The logo shown in the top band (the built-in one, or vornlogo.bmp when it loads).
    QImage LogoImage() const { return Logo; }

    // --- Measurement journal (mainform_journal.cpp) ----------------------------------------
    // Opens the journal (at JournalPath, the user's when empty) and records every stored
    // project read at start-up. A journal that cannot be used is told once; all else works.
    void OpenJournal();
    // Records the readings of a project read from storage (opening it, the window following the
    // card) and refreshes the grid's reading histories.
    void RecordProjectReadings(TVornProject& project);
    // Shows the journal's new problem, if any, in a message box (once per problem).
    void ShowJournalProblem();
    // The project panel's New round: asks for a name and starts the round.
    void NewRoundBtnClick();
    // The readings of the open project as each grille's history text (tooltip and screen reader
    // description of its measured flow).
    void RefreshReadingHistories();
    // The journal's readings of a grille as its history text (empty: none to show).
    QString GrilleHistory(const TVornGrille& grille) const;
    QString JournalPath;
    std::unique_ptr<TVornJournal> Journal;
    QHash<QString, QString> ReadingHistories;

    // --- Language (mainform_language.cpp) -------------------------------------------------
    void FillLanguageBox();
    // The ids of the catalogue's languages, in its order.
    QStringList CatalogueLanguageIds() const;
    void LanguageCBChange();
    void SetCaptions();
    void SetAccessibleNames();

    // --- Project panel (mainform.cpp, mainform_project.cpp) -------------------------------
    bool QuerySaveProject();
    bool CheckBuilding();
    void ClearBuilding();
    void SetPrjPanelExpanded(bool expanded);
    void SetBldPanelExpanded(bool expanded);
    // The building panel's "Deviation [%]" label on one line in the active language.
    void FitDeviationLabel();
    bool PrjPanelExpanded() const;
    bool BldPanelExpanded() const;
    // The unsaved mark is the enabled state of the Save button.
    void SetUnsaved(bool on);
    bool Unsaved() const;

    // Opening a project and editing its fields (mainform_project.cpp). Every edit is stored in
    // the project at once and turns the unsaved mark on.
    void PrjOpenBtnClick();
    void PrjEditChange();
    void PrjNrEditChange();
    void ClientEditChange();
    void ExecuterEditChange();
    void VornNrEditChange();
    void FlowUnitBoxChange();
    void TempUnitBoxChange();
    void DateBoxChange();
    void PrjRemarksMemoChange();
    // Chooses the unit box entry that carries the unit id (the choice stays when none does).
    void SelectFlowUnit(int unitId);
    void SelectTempUnit(int unitId);
    // Shared handling of a text field bound to a text of a record.
    void EditFieldChange(QLineEdit* field, QString& recordText);
    // Saving (mainform_save.cpp). Closing the window runs QuerySaveProject too.
    void PrjSaveBtnClick();
    // A check passed is shown in the normal colour, a failed one in red.
    bool CheckFilled(QLineEdit* field);
    bool CheckChosen(QComboBox* box);
    // The exchange file dialogs of the project chooser, made on first use; they keep their
    // folder from one use to the next.
    TExchangeFileDlg* ImportDlg = nullptr;
    TExchangeFileDlg* ExportDlg = nullptr;

    // Opens the user's guide in the active language (mainform_help.cpp).
    void HelpBtnClick();
    // Opens the report settings: letterhead and tolerance profile (mainform_report.cpp).
    void ReportSettingsBtnClick();

    // --- Building panel (mainform_building.cpp, mainform_totals.cpp) ------------------------
    // Opens a building through the building chooser; the shown building must pass its checks.
    void BldOpenBtnClick();
    // Every edit is stored in the building at once and turns the unsaved mark on.
    void BldEditChange();
    void FanPosInEditChange();
    void FanPosOutEditChange();
    void FanTypeEditChange();
    void BldRemarksMemoChange();
    // Shows the current building from its records: fields, headers with the units, the grid, the
    // room names and the totals (without one it only switches the building controls off).
    void ShowBuilding();
    // Recomputes the totals of the current building, stores them in it and shows them, with the
    // building's verdicts under them. After an edit of one grille's design flow (`edited`), the
    // verdicts are judged again only when that grille's kind was judged complete: a design flow
    // changes neither a grille's kind nor what is measured, so an incomplete kind stays as shown.
    void ShowTotals(const TVornGrille* edited = nullptr);

    // --- Room grid rows (mainform_roomrows.cpp) --------------------------------------------
    // Builds the rows of a room: supply grilles first, then exhaust grilles, renumbered; a room
    // without live grilles gets a supply grille.
    void FillRoomRows(int row, TVornRoom* room);
    // The grilles a room shows, in their order, with their records renamed and their list
    // entries chosen (the unsaved mark goes on where a record changes).
    TRoomListModel::TShownRoom RoomRows(TVornRoom* room);
    // A grille's type, position and situation stand for entries of the project's lists.
    void ChooseListEntries(TVornGrille& grille);
    // Moves the current cell off the GRILLE and MEASURED FLOW columns, which take no focus.
    void KeepFocusOffFixedCells(const QModelIndex& current, const QModelIndex& previous);
    // The DESIGN FLOW cell of a grille: the sign of its kind and the stored flow in the shown unit.
    QString DesignFlowText(const TVornGrille& grille) const;
    // Names and numbers the rooms after their room types, then shows the totals. Safe to call at
    // any time while a building is shown (after a room type was renamed, for one).
    void NameRooms();
    // Refills the choices of the type, position and situation columns from the project's lists.
    void FillGridChoices();
    // The grille a row shows, and its room; nullptr for no row.
    TVornGrille* RowGrille(const QModelIndex& index) const;
    static TVornRoom* RowRoom(const QModelIndex& index);

    // --- Room panel handlers (mainform_rooms.cpp) --------------------------------------------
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
    // Rooms of the current building that are not marked deleted (at most TRoomDlg::MaxRooms).
    int LiveRoomCount() const;
    // The tooltips and accessible names of the move buttons.
    void SetRoomCaptions();

    // --- Measured against design (mainform_deviation.cpp, mainform_completeness.cpp,
    //     mainform_nexttomeasure.cpp) ----------------------------------------------------------
    // All of it only reads the records: nothing here changes a record or the unsaved mark. The
    // verdicts are the report's (model/flowverdict.h), with the tolerances of the report settings.
    //
    // The switch's every change (by the user or by start-up) is stored as SHOWDEVIATION and
    // applied: the deviation column with the verdict flags of the measured flows, or neither.
    void ShowDeviationBoxClick();
    bool DeviationShown() const;
    // Reads the tolerances of the report settings again.
    void ReadTolerances();
    // The flag and deviation of a grille and its room's totals shown again after a change of its
    // flows; nothing while the switch is off.
    void ShowRoomVerdicts(const TVornGrille* grille);
    // Every row's flags and deviations after a change of the switch or the tolerances.
    void ShowAllVerdicts();
    // "Deviation [%]" in the active language, while the column is there.
    void ShowDeviationHeader();
    // After the tolerances changed: reads them and shows the grid's and the panel's verdicts again.
    void RefreshVerdicts();
    // Under the building totals: how many grilles are measured, and per kind whose grilles are all
    // measured the building's deviation with its verdict.
    void ShowCompleteness();
    // The same from the building's verdicts judged already (ShowTotals tallies them while it
    // sums the totals).
    void ShowCompleteness(const TKindComparisons& kinds);
    // F3 and Shift+F3: the focus goes to the measured flow of the next (previous) grille after
    // the current row that is out of tolerance or not measured, wrapping at the end; with none
    // left a message says that the building is complete.
    void NextGrilleBtnClick();

    // Following the card (app/mainform_cardfollow.cpp): the follower looks at the open project's
    // files; what the instrument measured is taken in and shown without the unsaved mark.
    void FollowCard();
    void LookAtCard();
    void ShowTakenMeasurements(const std::vector<TVornGrille*>& taken);
    void CardGone();
    void CardBack();
    // While the card is out, a save waits for it (Cancel gives up): true when it is there.
    bool WaitForCard();
    // Before a save: the instrument's measured lines are taken in; a measured deleted grille and
    // other programs' changes are asked about. False when the save must not go on.
    bool TakeCardChangesBeforeSave();
    // Reads the open project from storage again, dropping what was not saved, and shows it.
    void ReadProjectAgain();
    // Shows the open project's fields in the project panel (or an empty panel without one).
    void ShowProject();
    TCardFollower& CardFollower() { return *Follower; }
    // Writes the open project under the save progress window; offers the next free name when
    // another program took the project's name meanwhile.
    bool SaveCurrentProject();
    QString FreeProjectName() const;
    void GoToGrilleToMeasure(bool backwards);

    // --- Balancing (mainform_balancing.cpp) ----------------------------------------------------
    // The proportional method (model/balancing.h) in the window: the switch, stored as
    // SHOWBALANCING, adds the ratio, target and adjust-by columns with the index grille marked,
    // shows each system's ratio, spread and fan step under the building totals, and makes F3 go
    // to the next grille to throttle, largest ratio first. Nothing here changes a record.
    void ShowBalancingBoxClick();
    // The second switch, stored as BALANCEBYROOM: each room's supply and exhaust are systems of
    // their own (the room's branch balanced against its own index grille).
    void BalanceByRoomBoxClick();
    bool BalancingShown() const;
    // Adds or removes the balancing columns and headers as the switches say.
    void ApplyBalancingColumns();
    // The figures again after a change of a flow, a grille, a room or the building.
    void ShowBalancing();
    // F3 and Shift+F3 while the switch is on: the grille after (before) the current one in the
    // order to throttle; with none to throttle a message says so.
    void GoToGrilleToThrottle(bool backwards);
    std::unique_ptr<TGridBalancing> GridBalancing = std::make_unique<TGridBalancing>();
    // The tolerances the window's verdicts use (read with each showing of a building).
    TTolerances Tolerances;
    // The building verdicts the panel shows, and the building they were judged for.
    TKindComparisons ShownKinds;
    const TVornBuilding* ShownKindsBuilding = nullptr;
    // What the grid's rows judge with (the switch, the room tolerance, the decimal mark).
    TGridVerdicts GridVerdicts;

    // --- List databases (mainform_lists.cpp) -----------------------------------------------
    // Each button edits one list of the open project; what records used an entry follows its
    // new text, and the building is shown again.
    void FanPositionsBtnClick();
    void RoomTypesBtnClick();
    void GrilleTypesBtnClick();
    void GrillePositionsBtnClick();
    void GrilleSituationsBtnClick();
    // The list of that kind (TListKind) edited with the list editor; nothing without a project.
    void EditListDatabase(int kind);
    // --- Reports (mainform_report.cpp) -----------------------------------------------------
    // The project's buttons ask which buildings go in; the building's buttons report the shown
    // building. Each works on a copy of the open project, writes vorn<k>.xml and vorn<k>.<k>
    // into StorageRoot and opens the output; a failure is shown and nothing is opened.
    void PrjPrnBtnClick();
    void PrjExcelBtnClick();
    void BldPrnBtnClick();
    void BldExcelBtnClick();

    // Colour mark of a text field or a drop-down list (mainform_style.cpp).
    static void SetMark(QWidget* field, TFieldMark mark);
    static TFieldMark Mark(const QWidget* field);

    // --- State shared by the panels --------------------------------------------------------
    std::unique_ptr<TVornApp> App;
    // The folder that holds VORNDATA, ending with "/": the mount point of the card, or the
    // program's own folder when the user chose to keep the data on the hard disk.
    QString StorageRoot;
    // True when the user chose the program's folder on the hard disk as storage (the data is
    // then not on a memory card).
    bool StorageInProgramFolder = false;
    QChar DecimalSeparator = QLatin1Char('.');
    TVornProject* CurrentProject = nullptr;
    TVornBuilding* CurrentBuilding = nullptr;
    // Opens report outputs and help files with the desktop's program for their kind. The
    // system's opener unless a test puts its fake here; never null.
    TDesktopOpener* Opener = nullptr;
    // Bounds of a report's style sheet run: a longer run, a larger output or more memory is
    // stopped with a message. Tests make them small.
    std::chrono::milliseconds ReportTimeLimit = TransformControl::DefaultTimeLimit;
    qint64 ReportOutputLimit = TransformControl::DefaultOutputLimit;
    qint64 ReportMemoryLimit = TransformControl::DefaultMemoryLimit;
    // The program that runs a report's style sheet in a process of its own, so that no style
    // sheet can take this window's memory or hold it: vornix-card beside the running program
    // when empty.
    QString ReportHelper;

    // --- Controls ---------------------------------------------------------------------------
    // Top band.
    QFrame* TopPanel = nullptr;
    QLabel* LogoPicture = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* VersionLab = nullptr;
    QLabel* CardStateLab = nullptr;
    QComboBox* LanguageCB = nullptr;

    // Project panel.
    QFrame* PrjPanel = nullptr;
    QWidget* PrjDetails = nullptr;
    QLabel* PrjLab = nullptr;
    QLineEdit* PrjEdit = nullptr;
    QPushButton* PrjOpenBtn = nullptr;
    QPushButton* PrjSaveBtn = nullptr;
    QPushButton* ReportSettingsBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QLabel* PrjNrLab = nullptr;
    QLineEdit* PrjNrEdit = nullptr;
    QLabel* VornNrLab = nullptr;
    QLineEdit* VornNrEdit = nullptr;
    QLabel* ClientLab = nullptr;
    QLineEdit* ClientEdit = nullptr;
    QLabel* ExecuterLab = nullptr;
    QLineEdit* ExecuterEdit = nullptr;
    QLabel* UnitLab = nullptr;
    QComboBox* FlowUnitBox = nullptr;
    QComboBox* TempUnitBox = nullptr;
    QLabel* DateLab = nullptr;
    QDateEdit* DateBox = nullptr;
    QLabel* PrjRemarksLab = nullptr;
    QPlainTextEdit* PrjRemarksMemo = nullptr;
    QCheckBox* ShowTempBox = nullptr;
    QCheckBox* ShowDeviationBox = nullptr;
    QPushButton* NewRoundBtn = nullptr;
    QCheckBox* ShowBalancingBox = nullptr;
    QCheckBox* BalanceByRoomBox = nullptr;
    QPushButton* PrjPrnBtn = nullptr;
    QPushButton* PrjExcelBtn = nullptr;
    QPushButton* FanPositionsBtn = nullptr;
    QPushButton* RoomTypesBtn = nullptr;
    QPushButton* GrilleTypesBtn = nullptr;
    QPushButton* GrillePositionsBtn = nullptr;
    QPushButton* GrilleSituationsBtn = nullptr;

    // Building panel.
    QFrame* BldPanel = nullptr;
    QWidget* BldDetails = nullptr;
    QLabel* BldLab = nullptr;
    QLineEdit* BldEdit = nullptr;
    QPushButton* BldOpenBtn = nullptr;
    QPushButton* BldPrnBtn = nullptr;
    QPushButton* BldExcelBtn = nullptr;
    QLabel* FanPosInLab = nullptr;
    QComboBox* FanPosInEdit = nullptr;
    QLabel* FanPosOutLab = nullptr;
    QComboBox* FanPosOutEdit = nullptr;
    QLabel* FanTypeLab = nullptr;
    QLineEdit* FanTypeEdit = nullptr;
    QLabel* BldRemarksLab = nullptr;
    QPlainTextEdit* BldRemarksMemo = nullptr;
    QLabel* DesignLab = nullptr;
    QLabel* MeasuredLab = nullptr;
    QLabel* ResultLab = nullptr;
    QLabel* SupplyLab = nullptr;
    QLabel* ExhaustLab = nullptr;
    QLineEdit* DesignResultEdit = nullptr;
    QLineEdit* DesignSupplyEdit = nullptr;
    QLineEdit* DesignExhaustEdit = nullptr;
    QLineEdit* MeasuredResultEdit = nullptr;
    QLineEdit* MeasuredSupplyEdit = nullptr;
    QLineEdit* MeasuredExhaustEdit = nullptr;
    QLabel* DeviationLab = nullptr;
    QLineEdit* SupplyDeviationEdit = nullptr;
    QLineEdit* ExhaustDeviationEdit = nullptr;
    QLabel* BalancingLab = nullptr;
    QLabel* CompletenessLab = nullptr;

    // Room panel.
    QFrame* RoomsPanel = nullptr;
    QTreeView* RoomList = nullptr;
    TRoomListModel* RoomModel = nullptr; // owned by the window
    QPushButton* NewRoomBtn = nullptr;
    QPushButton* EditRoomBtn = nullptr;
    QPushButton* DelRoomBtn = nullptr;
    QPushButton* UpRoomBtn = nullptr;
    QPushButton* DownRoomBtn = nullptr;
    QPushButton* NextGrilleBtn = nullptr;
    TRoomListDelegate* RoomListDelegate = nullptr; // owned by RoomList

    // Heights of the two collapsible panels.
    static constexpr int PanelCollapsedHeight = 37;
    static constexpr int PrjPanelExpandedHeight = 161;
    static constexpr int BldPanelExpandedHeight = 157;
    static constexpr int TopPanelHeight = 112;
    static constexpr int FormWidth = 1024;
    static constexpr int FormHeight = 740;
    static constexpr int FormMinHeight = 570;
    static constexpr int TempColShownWidth = 120;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildTopPanel(QVBoxLayout* form);
    void BuildPrjPanel(QVBoxLayout* form);
    void BuildBldPanel(QVBoxLayout* form);
    void BuildRoomsPanel(QVBoxLayout* form);
    void ConnectPrjPanel();
    void ConnectBldPanel();
    // Gives the six total boxes names from their row and column captions.
    void NameTotalBoxes();
    void ConnectListButtons();
    void ConnectReports();
    void ProjectReport(const QString& kind);
    void BuildingReport(const QString& kind);
    // Generates the report of the report project and opens it, or shows what failed.
    void RunReport(TVornProject& report, const QString& kind);
    void ConnectRoomsPanel();
    void ConnectVerdicts();
    // Shift+F2 in the grid: the current grille's remark (mainform_remarks.cpp).
    void ConnectRemarks();
    void EditGrilleRemark();
    // Adds or removes the deviation column as the switch says.
    void ApplyDeviationSwitch();
    // With the deviation shown beside the temperature, the nine shown columns share the width
    // that eight take otherwise; in every other case each column is 120 pixels wide. The
    // deviation column takes the width its room totals need from the others.
    void FitGridColumns();
    // With the deviation column shown: that column takes the width its room totals need from
    // the others, columns of `width` each.
    void ShareGridWidth(int width);
    // The width a column needs for its header's longest word, with the section's margins.
    int HeaderWordWidth(int column) const;
    // Makes the grid's header as high as its longest text needs when wrapped in its section
    // (two lines at least), so that no header is cut in any language.
    void FitGridHeader();
    // Tab walks the panels in their reading order (mainform_taborder.cpp).
    void SetTabOrder();
    void MoveRoomRow(int from, int to);
    void ApplyStyle();
    QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption = QString());
    QLabel* MakeLabel(QWidget* parent, const char* name);
    void SetLogo(const QImage& image);
    // The top band's picture: vornlogo.bmp when there is one, else the built-in logo with its
    // tag line in the active language.
    void ShowLogo();

    // Asks where the storage folder goes, with the storage target dialog: returns the volume
    // root of a prepared card, the program's folder, or empty text.
    QString AskStorageTarget();
    // Shows one of the messages that end start-up, titled with the window caption.
    void ShowFatalMessage(const QString& text);
    void EndProgram();

    TSettingsStore& Settings;
    TRemovableVolumes& Volumes;
    TProgramLocation& Location;
    TFolderCopier& Copier;
    std::unique_ptr<TVornLanguageXml> Catalogue; // what LanguageXml points to while it lives
    std::unique_ptr<TDesktopOpener> SystemOpener;
    QImage Logo;
    QImage LogoFile; // the picture of vornlogo.bmp, null without one
    // Qt's own texts in the active language (a child of the window, made at the first switch).
    QTranslator* QtTranslator = nullptr;
    bool Ended = false;
    TCardFollower* Follower = nullptr; // owned by the window
    std::function<QMargins()> FrameSource;
    TFrameFit* Fitter = nullptr; // owned by the window
};
