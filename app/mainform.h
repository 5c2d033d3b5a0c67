#pragma once

// TMainForm: the main window. A white top band with the logo and the language box, then three
// bands on a navy ground: the project panel, the building panel and the room panel. Each band is a
// class of its own that keeps its widgets (app/topband.h, app/prjpanel.h, app/bldpanel.h,
// app/roomspanel.h); all of them show and change the one open project (app/openproject.h). The
// window composes them, lays them out, places itself on the screen, runs start-up and closing,
// and does what reaches over more than one panel: opening and saving a project, showing a
// building, following the card, the journal, the reports and the list databases.
//
// The class is split over several files by concern:
//   mainform.cpp                 construction, teardown, closing
//   mainform_style.cpp           the window's colours and style sheet
//   mainform_layout_*.cpp        each panel's place in the window and what its signals start
//   mainform_startup.cpp         start-up: settings, catalogue, storage location
//   mainform_storage.cpp         the storage folder
//   mainform_placement.cpp       the window's place on the screen, frame included
//   mainform_language.cpp        the language box and the captions
//   mainform_project.cpp         opening a project, reading it again, its units
//   mainform_save.cpp            the save question and checks, the building check
//   mainform_building.cpp        the building chooser and showing a building
//   mainform_totals.cpp          the totals after a change of the grilles or a design flow
//   mainform_completeness.cpp    the building's verdicts under the totals
//   mainform_deviation.cpp       the deviation switch and the tolerances
//   mainform_balancing.cpp       the balancing switches and figures
//   mainform_cardfollow.cpp      following the card: the instrument's measurements taken in
//   mainform_journal.cpp         the measurement journal, rounds, reading histories
//   mainform_remarks.cpp         a grille's remark (Shift+F2)
//   mainform_help.cpp            the Help button
//   mainform_lists.cpp           the five list databases
//   mainform_report.cpp          the print and spreadsheet buttons of both panels
//   mainform_taborder.cpp        the Tab order of the panels

#include "app/bldpanel.h"
#include "app/openproject.h"
#include "app/prjpanel.h"
#include "app/roomspanel.h"
#include "app/topband.h"
#include "xml/transformcontrol.h"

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

class QTranslator;
class QVBoxLayout;
class TCardFollower;
class TDesktopOpener;
class TExchangeFileDlg;
class TFolderCopier;
class TFrameFit;
class TProgramLocation;
class TRemovableVolumes;
class TSettingsStore;
class TVornApp;
class TVornBuilding;
class TVornGrille;
class TVornJournal;
class TVornLanguageXml;
class TVornProject;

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

    // --- Project and building checks, the panels' heights (mainform.cpp, mainform_save.cpp) --
    bool QuerySaveProject();
    bool CheckBuilding();
    void ClearBuilding();
    void SetPrjPanelExpanded(bool expanded);
    void SetBldPanelExpanded(bool expanded);
    bool PrjPanelExpanded() const;
    bool BldPanelExpanded() const;

    // Opening a project with the project chooser (mainform_project.cpp).
    void PrjOpenBtnClick();
    // A unit chosen in the project panel: an open cell edit is stored first (a refused one keeps
    // the unit), then the building is shown in the unit.
    void FlowUnitBoxChange(int unitId);
    void TempUnitBoxChange(int unitId);
    // Saving (mainform_save.cpp). Closing the window runs QuerySaveProject too.
    void PrjSaveBtnClick();

    // Opens the user's guide in the active language (mainform_help.cpp).
    void HelpBtnClick();
    // Opens the report settings: letterhead and tolerance profile (mainform_report.cpp).
    void ReportSettingsBtnClick();

    // --- Building panel (mainform_building.cpp, mainform_totals.cpp) ------------------------
    // Opens a building through the building chooser; the shown building must pass its checks.
    void BldOpenBtnClick();
    // Shows the current building from its records: fields, headers with the units, the grid, the
    // room names and the totals (without one it only switches the building controls off).
    void ShowBuilding();
    // Sums the totals of the shown building again (stored in it) and shows them, with the
    // building's verdicts under them: after rooms or grilles changed or were measured.
    void ShowTotals();
    // After the open project stored a grille's design flow and moved the totals by the difference:
    // the building panel shows them; the line under them is shown again only where the grille's
    // kind is judged (all its grilles measured), since a design flow changes neither a grille's
    // kind nor what is measured.
    void DesignFlowChanged(TVornGrille* grille);

    // --- Measured against design (mainform_deviation.cpp, mainform_completeness.cpp) ----------
    // The switches of the project panel, applied to the room panel's grid. All of it only reads
    // the records: nothing here changes a record or the unsaved mark. The verdicts are the
    // report's (model/flowverdict.h), with the tolerances of the report settings.
    //
    // The switch's every change (by the user or by start-up) is stored as SHOWDEVIATION and
    // applied: the deviation column with the verdict flags of the measured flows, or neither.
    void ShowDeviationBoxClick();
    // Reads the tolerances of the report settings again.
    void ReadTolerances();
    // After the tolerances changed: reads them and shows the grid's and the panel's verdicts again.
    void RefreshVerdicts();
    // Under the building totals: how many grilles are measured, and per kind whose grilles are all
    // measured the building's deviation with its verdict, as the open project judged them last
    // (after a sum, a design edit or new tolerances); then the balancing line.
    void ShowCompleteness();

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

    // --- Balancing (mainform_balancing.cpp) ----------------------------------------------------
    // The proportional method (model/balancing.h) in the window: the switch, stored as
    // SHOWBALANCING, adds the ratio, target and adjust-by columns with the index grille marked,
    // shows each system's ratio, spread and fan step under the building totals, and makes F3 go
    // to the next grille to throttle, largest ratio first. Nothing here changes a record.
    void ShowBalancingBoxClick();
    // The second switch, stored as BALANCEBYROOM: each room's supply and exhaust are systems of
    // their own (the room's branch balanced against its own index grille).
    void BalanceByRoomBoxClick();
    // The figures again after a change of a flow, a grille, a room or the building.
    void ShowBalancing();

    // --- List databases (mainform_lists.cpp) -----------------------------------------------
    // Each list button of the project panel edits one list (TListKind) of the open project with
    // the list editor; what records used an entry follows its new text, and the building is shown
    // again. Nothing without a project.
    void EditListDatabase(int kind);
    // --- Reports (mainform_report.cpp) -----------------------------------------------------
    // The project's buttons ask which buildings go in; the building's buttons report the shown
    // building. Each works on a copy of the open project, writes vorn<k>.xml and vorn<k>.<k>
    // into StorageRoot and opens the output; a failure is shown and nothing is opened.
    void PrjPrnBtnClick();
    void PrjExcelBtnClick();
    void BldPrnBtnClick();
    void BldExcelBtnClick();

    // --- State shared by the panels --------------------------------------------------------
    // The open project and the shown building, the unsaved mark, the units and the tolerances.
    TOpenProject& OpenProject() const { return *Open; }
    std::unique_ptr<TVornApp> App;
    // The folder that holds VORNDATA, ending with "/": the mount point of the card, or the
    // program's own folder when the user chose to keep the data on the hard disk.
    QString StorageRoot;
    // True when the user chose the program's folder on the hard disk as storage (the data is
    // then not on a memory card).
    bool StorageInProgramFolder = false;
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

    static constexpr int FormWidth = 1024;
    static constexpr int FormHeight = 740;
    static constexpr int FormMinHeight = 570;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildTopPanel(QVBoxLayout* form);
    void BuildPrjPanel(QVBoxLayout* form);
    void BuildBldPanel(QVBoxLayout* form);
    void BuildRoomsPanel(QVBoxLayout* form);
    void ProjectReport(const QString& kind);
    void BuildingReport(const QString& kind);
    // Generates the report of the report project and opens it, or shows what failed.
    void RunReport(TVornProject& report, const QString& kind);
    // Shift+F2 in the grid: the grille's remark, kept in the journal (mainform_remarks.cpp).
    void EditGrilleRemark(TVornGrille* grille);
    // Tab walks the panels in their reading order (mainform_taborder.cpp).
    void SetTabOrder();
    void ApplyStyle();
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
    // The exchange file dialogs of the project chooser, made on first use; they keep their
    // folder from one use to the next.
    TExchangeFileDlg* ImportDlg = nullptr;
    TExchangeFileDlg* ExportDlg = nullptr;
    TOpenProject* Open = nullptr; // owned by the window
    TTopBand* TopBand = nullptr;
    TPrjPanel* PrjPanel = nullptr;
    TBldPanel* BldPanel = nullptr;
    TRoomsPanel* RoomsPanel = nullptr;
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
