#pragma once

// TPrjPanel: the project panel of the main window. A top row with the project name, Open, Save,
// the report settings and Help that stays visible when the panel is collapsed (37 pixels), and
// below it the project's fields, the units, the switches of what the grid shows, New round, the
// report buttons and the five list database buttons (161 pixels expanded).
//
// It shows the open project and stores every edit of its fields in the project at once, through
// the open project (which turns the unsaved mark on; the Save button shows the mark). What the
// buttons, the unit boxes and the switches start is the window's: the panel tells it by signals.

#include <QFrame>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TOpenProject;
class TVorn;
class TVornProject;

class TPrjPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int CollapsedHeight = 37;
    static constexpr int ExpandedHeight = 161;

    TPrjPanel(TOpenProject& open, QWidget* parent);

    // The open project's fields (the unit boxes filled in the active language); a project read
    // from storage starts unmarked. Without a project only the controls go off.
    void ShowProject();
    // Before another project is chosen: the name greyed and empty, so that emptying it writes
    // into no project, and the panel collapsed.
    void Clear();
    void SetExpanded(bool expanded);
    bool Expanded() const;
    // Chooses the unit box entry that carries the unit id (the choice stays when none does).
    void SelectFlowUnit(int unitId);
    void SelectTempUnit(int unitId);
    // The name and number as typed.
    QString ProjectName() const;
    bool NumberMissing() const;
    // Shows another name in the name field, which stores it into the project.
    void ShowName(const QString& name);
    // The checks before a save: every name field filled, and a name no other stored project of
    // `storage` has (a message says so). A failed field turns red.
    bool CheckFields(const TVorn& storage);
    void SetNewRoundEnabled(bool enabled);

    // The switches: their states, and their stored states put back at start-up (each change is
    // told, as a user's would be).
    bool TempShown() const;
    bool DeviationShown() const;
    bool BalancingShown() const;
    bool BalanceByRoom() const;
    void RestoreSwitches(bool temp, bool deviation, bool byRoom, bool balancing);
    // Per room only counts while balancing.
    void SetByRoomEnabled(bool enabled);

    // The texts of the active language (`languageId` orders the date), and the screen readers'
    // names built from them.
    void SetCaptions(const QString& languageId);
    // The panel's fields and buttons in the window's Tab order.
    QList<QWidget*> TabChain() const;

signals:
    void OpenClicked();
    void SaveClicked();
    void ReportSettingsClicked();
    void HelpClicked();
    void PrintClicked();
    void ExcelClicked();
    // The print button's menu: the spreadsheet for LibreOffice.
    void OdsChosen();
    void NewRoundClicked();
    // One of the five list database buttons (TListKind).
    void ListClicked(int kind);
    // A unit chosen by the user (filling the boxes does not count).
    void FlowUnitChosen(int unitId);
    void TempUnitChosen(int unitId);
    // A switch changed, by the user or by start-up.
    void TempSwitched();
    void DeviationSwitched();
    void BalancingSwitched();
    void ByRoomSwitched();

private:
    void BuildTopRow(QVBoxLayout* panel);
    void BuildFields(QHBoxLayout* upper);
    void BuildSwitches(QGridLayout* fields);
    void BuildRemarksAndReports(QHBoxLayout* upper);
    void BuildListButtons(QVBoxLayout* details);
    void Connect();
    // The fields' change handlers: each edit is stored in the project at once.
    void PrjEditChange();
    void PrjNrEditChange();
    void ClientEditChange();
    void ExecuterEditChange();
    void VornNrEditChange();
    void DateBoxChange();
    void PrjRemarksMemoChange();
    // A name field's text stored into its text of the open project.
    void StoreProjectText(QLineEdit* field, QString TVornProject::*text);

    TOpenProject& Open;
    QLabel* PrjLab = nullptr;
    QLineEdit* PrjEdit = nullptr;
    QPushButton* PrjOpenBtn = nullptr;
    QPushButton* PrjSaveBtn = nullptr;
    QPushButton* ReportSettingsBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QWidget* PrjDetails = nullptr;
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
    QCheckBox* ShowBalancingBox = nullptr;
    QCheckBox* BalanceByRoomBox = nullptr;
    QPushButton* NewRoundBtn = nullptr;
    QPushButton* PrjPrnBtn = nullptr;
    QPushButton* PrjExcelBtn = nullptr;
    QPushButton* FanPositionsBtn = nullptr;
    QPushButton* RoomTypesBtn = nullptr;
    QPushButton* GrilleTypesBtn = nullptr;
    QPushButton* GrillePositionsBtn = nullptr;
    QPushButton* GrilleSituationsBtn = nullptr;
};
