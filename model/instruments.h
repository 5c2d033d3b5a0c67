#pragma once

// The firm's measuring instruments, stored per user with the report settings as the array
// Report/Instruments (QSettings' array layout: Report/Instruments/size, then
// Report/Instruments/<n>/<key> for n = 1..size):
//
//   Serial                  text: the number the project names its instrument by
//   Model                   text
//   CalibrationDate         text, yyyy-MM-dd: the last calibration
//   CalibrationValidMonths  integer, 1-120, default 12
//   AccuracyPercent         decimal with at most one decimal ("3", "2.5"): a per cent of reading
//   AccuracyFlow            decimal with at most one decimal: m3/h added to it
//
// A project picks its entry by its instrument number; the report prints that entry's model,
// serial and calibration, warns when the calibration does not cover the measurement date, and
// judges with its accuracy.

#include "model/flowverdict.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TSettingsStore;

inline constexpr int DefaultCalibrationValidMonths = 12;
inline constexpr int MaxCalibrationValidMonths = 120;
// Accuracies above these are no flow hood's: refused as typing errors.
inline constexpr qint64 MaxAccuracyPercentTenths = 500; // 50 %
inline constexpr qint64 MaxAccuracyFlowTenths = 10000;  // 1000 m3/h

struct TInstrument {
    QString Serial;
    QString Model;
    QDate CalibrationDate; // null when none is on record
    int CalibrationValidMonths = DefaultCalibrationValidMonths;
    TAccuracy Accuracy;

    bool operator==(const TInstrument&) const = default;
};

using TInstruments = QList<TInstrument>;

// A decimal text with "." or "," and at most one decimal, 0 or more, in tenths; false otherwise.
bool ReadTenthsText(const QString& text, qint64& tenths);
// Tenths as the shortest decimal text: 30 -> "3", 25 -> "2.5".
QString DecimalTenthsText(qint64 tenths, QChar decimalMark = u'.');

// The entry whose serial equals the number (trimmed, ignoring case), or nullptr; an empty
// number picks none.
const TInstrument* FindInstrument(const TInstruments& instruments, const QString& number);

enum class TCalibrationWarning {
    None,
    NoCalibration,    // no entry, or an entry without a calibration date
    AfterMeasurement, // calibrated after the measurement date
    Expired,          // the measurement date is on or after the calibration date plus its months
};

// The warning for a measurement on the date (a null date checks only that a calibration is on
// record).
TCalibrationWarning CalibrationWarning(const TInstrument* instrument, const QDate& measured);
// Its catalogue text id: NO_CALIBRATION, CALIBRATION_AFTER_MEASUREMENT, CALIBRATION_EXPIRED;
// empty for None.
QLatin1String CalibrationWarningTextId(TCalibrationWarning warning);

// The entries as stored. Entries without a serial are left out; a value that cannot be used (a
// date that is not yyyy-MM-dd, months outside 1-120, an accuracy that is not a decimal of at
// most one decimal or is too large) reads as none (date, accuracy) or the default (months), and
// its key is added to refused.
TInstruments ReadInstruments(const TSettingsStore& store, QStringList* refused = nullptr);
// Stores the entries (the size last, so a failed write leaves the old count); false when a value
// could not be written.
bool WriteInstruments(TSettingsStore& store, const TInstruments& instruments);
