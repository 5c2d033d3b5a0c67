#pragma once

// TBldPanel: the building panel of the main window. A top row with the building name, Open and
// the two report buttons (37 pixels collapsed); below it the fan data, the table of totals (rows
// result, supply, exhaust; columns design and measured) with the building's deviations and the
// balancing figures under them, and the remarks (157 pixels expanded).
//
// It shows the open project's building and stores every edit of its fields in the building at
// once, through the open project (which turns the unsaved mark on). What the buttons start is
// the window's: the panel tells it by signals.

#include <QFrame>
#include <QList>
#include <QStringList>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TOpenProject;

class TBldPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int CollapsedHeight = 37;
    static constexpr int ExpandedHeight = 157;

    TBldPanel(TOpenProject& open, QWidget* parent);

    // The shown building's fields, with the unit in the totals' captions; the project's list of
    // fan positions grows by the building's, and an empty position takes the list's first (the
    // unsaved mark goes on where a record changes). Without a building only the controls go off.
    void ShowBuilding();
    // No building shown: collapsed, the name greyed and empty, the report buttons off.
    void Clear();
    void SetExpanded(bool expanded);
    bool Expanded() const;
    // The six totals as the shown building holds them, in the project's unit; "+0.0", never
    // "-0.0", and "x" for measured totals of a building without any measurement.
    void ShowTotals();
    // Under the totals: how many grilles are measured and, per kind whose grilles are all
    // measured, the building's deviation with its verdict, from the open project's judged kinds.
    // Without a building the line and the deviations go.
    void ShowCompleteness();
    // Each balancing system's figures under the totals (nothing hides the line): `lines` as shown,
    // `words` for the tooltip and screen readers.
    void ShowBalancing(const QStringList& lines, const QStringList& words);
    // The checks a building must pass before another is shown or the project is saved: a name,
    // both fan positions, a fan type, and a name no other building of the project has (a
    // message says so). A failed field turns red.
    bool CheckFields();
    // The texts of the active language, and the screen readers' names built from them.
    void SetCaptions();
    // The panel's fields and buttons in the window's Tab order (the totals take no focus).
    QList<QWidget*> TabChain() const;
    // The row caption of the supply and exhaust totals, as the panel shows it.
    QString KindCaption(bool supply) const;

signals:
    void OpenClicked();
    void PrintClicked();
    void ExcelClicked();
    // The print button's menu: the balancing sheet and the spreadsheet for LibreOffice.
    void BalancingSheetChosen();
    void OdsChosen();

private:
    void BuildTopRow(QVBoxLayout* panel);
    void BuildFans(QHBoxLayout* details);
    void BuildTotals(QHBoxLayout* details);
    void BuildRemarks(QHBoxLayout* details);
    void Connect();
    // "Total supply, Design [m³/h]": screen readers read a total with its row and its column.
    void NameTotalBoxes();
    // The "Deviation [%]" label on one line in the active language.
    void FitDeviationLabel();
    // The fields' change handlers: each edit is stored in the building at once.
    void BldEditChange();
    void FanTypeEditChange();
    void FanPosInEditChange();
    void FanPosOutEditChange();
    // A fan position chosen (`in`: the supply fan's).
    void StoreFanPosition(bool in);
    void BldRemarksMemoChange();

    TOpenProject& Open;
    QLabel* BldLab = nullptr;
    QLineEdit* BldEdit = nullptr;
    QPushButton* BldOpenBtn = nullptr;
    QPushButton* BldPrnBtn = nullptr;
    QPushButton* BldExcelBtn = nullptr;
    QWidget* BldDetails = nullptr;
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
    QLabel* CompletenessLab = nullptr;
    QLabel* BalancingLab = nullptr;
};
