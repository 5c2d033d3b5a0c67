#pragma once

#include "model/instruments.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The firm's instruments as a table, one row each: serial, model, calibration date (yyyy-MM-dd),
// months the calibration holds, accuracy in per cent of reading and in m3/h. Add appends an
// empty row and starts editing its serial; Delete removes the current row.
class TInstrumentsEdit : public QWidget {
    Q_OBJECT
public:
    explicit TInstrumentsEdit(QWidget* parent);

    void SetInstruments(const TInstruments& instruments);
    // The rows as entries; false with the row and column of the first cell that cannot be
    // stored (an empty or repeated serial, a date that is not yyyy-MM-dd, months outside 1-120,
    // an accuracy that is not a decimal with at most one decimal or is too large) and its text.
    // Rows left wholly empty are dropped.
    bool Instruments(TInstruments& instruments, int& row, int& column, QString& text) const;
    // Makes the table the buddy of the label, so that the label's mnemonic moves the focus into it.
    void SetBuddyOf(QLabel* label);
    // Makes that cell the current one and gives the table the focus, as for a cell Instruments()
    // refused.
    void ShowCell(int row, int column);

    enum Column { SerialCol, ModelCol, CalibrationCol, ValidMonthsCol, AccuracyPercentCol, AccuracyFlowCol };

private:
    QTableWidget* InstrumentGrid = nullptr;
    QPushButton* AddInstrumentBtn = nullptr;
    QPushButton* DelInstrumentBtn = nullptr;
};
