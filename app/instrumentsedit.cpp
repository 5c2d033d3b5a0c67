/*
 * Edits the instrument list as a table. SetInstruments writes one text row per entry, the user
 * edits the cells, and Instruments reads the rows back, stopping at the first cell it cannot
 * store. The Headers order, the Column enum and the cells written and read must all agree on the
 * column positions.
 */
#include "app/instrumentsedit.h"

#include "dialogs/catalogue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Catalogue ids of the column captions. Their order must match the Column enum, since a caption's
// place is its column index.
const char* const Headers[] = {
    "SERIAL", "MODEL", "CALIBRATION_DATE", "CALIBRATION_VALID_MONTHS", "ACCURACY_PERCENT", "ACCURACY_FLOW"};

// A cell that was never given an item reads as empty. Trimming makes a blank-only cell empty and
// strips spaces around a serial.
QString CellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

TInstrumentsEdit::TInstrumentsEdit(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("InstrumentsEdit"));
    InstrumentGrid = new QTableWidget(0, int(std::size(Headers)), this);
    InstrumentGrid->setObjectName(QStringLiteral("InstrumentGrid"));
    InstrumentGrid->setAccessibleName(CatalogueText("INSTRUMENTS"));
    QStringList headers;
    for (const char* id : Headers)
        headers << CatalogueText(id);
    InstrumentGrid->setHorizontalHeaderLabels(headers);
    InstrumentGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    InstrumentGrid->horizontalHeader()->setStretchLastSection(true);
    InstrumentGrid->verticalHeader()->hide();
    InstrumentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    InstrumentGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of walking its cells, so the dialog's Tab order goes on past
    // it.
    InstrumentGrid->setTabKeyNavigation(false);
    InstrumentGrid->setFixedHeight(InstrumentGrid->fontMetrics().lineSpacing() * 7);
    AddInstrumentBtn = new QPushButton(CatalogueText("NEW"), this);
    AddInstrumentBtn->setObjectName(QStringLiteral("AddInstrumentBtn"));
    DelInstrumentBtn = new QPushButton(CatalogueText("DELETE"), this);
    DelInstrumentBtn->setObjectName(QStringLiteral("DelInstrumentBtn"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddInstrumentBtn);
    buttons->addWidget(DelInstrumentBtn);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(InstrumentGrid, 1);
    layout->addLayout(buttons);

    // The new row gets the default months at once and an item in the serial cell, so that editItem
    // has something to open.
    connect(AddInstrumentBtn, &QPushButton::clicked, this, [this] {
        const int row = InstrumentGrid->rowCount();
        InstrumentGrid->insertRow(row);
        InstrumentGrid->setItem(row, ValidMonthsCol,
                                new QTableWidgetItem(QString::number(DefaultCalibrationValidMonths)));
        auto* serial = new QTableWidgetItem;
        InstrumentGrid->setItem(row, SerialCol, serial);
        InstrumentGrid->setCurrentCell(row, SerialCol);
        InstrumentGrid->setFocus();
        InstrumentGrid->editItem(serial);
    });
    // currentRow is -1 when no row is current, and then nothing is removed.
    connect(DelInstrumentBtn, &QPushButton::clicked, this, [this] {
        if (InstrumentGrid->currentRow() >= 0)
            InstrumentGrid->removeRow(InstrumentGrid->currentRow());
    });
}

void TInstrumentsEdit::SetInstruments(const TInstruments& instruments) {
    // Drops the rows shown before, so a second call replaces them instead of appending.
    InstrumentGrid->setRowCount(0);
    for (const TInstrument& instrument : instruments) {
        const int row = InstrumentGrid->rowCount();
        InstrumentGrid->insertRow(row);
        const QString cells[] = {
            instrument.Serial,
            instrument.Model,
            instrument.CalibrationDate.toString(QStringLiteral("yyyy-MM-dd")),
            QString::number(instrument.CalibrationValidMonths),
            instrument.Accuracy.PercentTenths > 0 ? DecimalTenthsText(instrument.Accuracy.PercentTenths)
                                                  : QString(),
            instrument.Accuracy.FlowTenths > 0 ? DecimalTenthsText(instrument.Accuracy.FlowTenths)
                                               : QString(),
        };
        // The cells follow the column order. A zero accuracy is written as an empty cell, which
        // Instruments leaves unread.
        for (int column = 0; column < int(std::size(cells)); ++column)
            InstrumentGrid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

bool TInstrumentsEdit::Instruments(TInstruments& instruments, int& row, int& column, QString& text) const {
    // Cleared first, so that after a refusal the list holds only the rows accepted before the
    // refused one.
    instruments.clear();
    // Reports the refused cell and its trimmed text and returns false, so each check below ends
    // the read at the first bad cell.
    const auto refuse = [&](int r, int c) {
        row = r;
        column = c;
        text = CellText(InstrumentGrid, r, c);
        return false;
    };
    // The months column is left out of the emptiness test. A row added with the Add button and
    // never filled holds only the default months, so it is skipped instead of refused for its
    // missing serial.
    for (int r = 0; r < InstrumentGrid->rowCount(); ++r) {
        bool empty = true;
        for (int c = 0; c < InstrumentGrid->columnCount(); ++c)
            empty = empty && (c == ValidMonthsCol || CellText(InstrumentGrid, r, c).isEmpty());
        if (empty)
            continue;
        TInstrument instrument;
        instrument.Serial = CellText(InstrumentGrid, r, SerialCol);
        // The repeat check looks only at entries already accepted, so of two rows with one serial
        // the later one is refused.
        if (instrument.Serial.isEmpty() || FindInstrument(instruments, instrument.Serial))
            return refuse(r, SerialCol);
        instrument.Model = CellText(InstrumentGrid, r, ModelCol);
        const QString date = CellText(InstrumentGrid, r, CalibrationCol);
        // An empty date gives an invalid date that is still kept; only text that does not parse as
        // yyyy-MM-dd is refused.
        instrument.CalibrationDate = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
        if (!date.isEmpty() && !instrument.CalibrationDate.isValid())
            return refuse(r, CalibrationCol);
        const QString months = CellText(InstrumentGrid, r, ValidMonthsCol);
        // Empty months keep the value TInstrument starts with. Text that is not a whole number, or
        // lies outside 1 to MaxCalibrationValidMonths, is refused.
        if (!months.isEmpty()) {
            bool ok = false;
            instrument.CalibrationValidMonths = months.toInt(&ok);
            if (!ok || instrument.CalibrationValidMonths < 1 ||
                instrument.CalibrationValidMonths > MaxCalibrationValidMonths)
                return refuse(r, ValidMonthsCol);
        }
        const QString percent = CellText(InstrumentGrid, r, AccuracyPercentCol);
        // Each accuracy must pass ReadTenthsText and then its own upper bound; an empty cell
        // leaves the starting value.
        if (!percent.isEmpty() && (!ReadTenthsText(percent, instrument.Accuracy.PercentTenths) ||
                                   instrument.Accuracy.PercentTenths > MaxAccuracyPercentTenths))
            return refuse(r, AccuracyPercentCol);
        const QString flow = CellText(InstrumentGrid, r, AccuracyFlowCol);
        if (!flow.isEmpty() && (!ReadTenthsText(flow, instrument.Accuracy.FlowTenths) ||
                                instrument.Accuracy.FlowTenths > MaxAccuracyFlowTenths))
            return refuse(r, AccuracyFlowCol);
        instruments << instrument;
    }
    return true;
}

void TInstrumentsEdit::SetBuddyOf(QLabel* label) {
    label->setBuddy(InstrumentGrid);
}

void TInstrumentsEdit::ShowCell(int row, int column) {
    InstrumentGrid->setCurrentCell(row, column);
    InstrumentGrid->setFocus();
}
