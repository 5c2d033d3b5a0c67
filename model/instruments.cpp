/*
 * Reads and writes the instrument list through the settings store as one QSettings-style array. It
 * also answers which entry a project's instrument number names and whether that entry's
 * calibration covers a measurement date. Each value is read as trimmed text, or else as an
 * integer. Unusable values are dropped and their keys reported. Accuracies travel as decimal text
 * in tenths, read by ReadTenthsText and written by DecimalTenthsText.
 */
#include "model/instruments.h"

#include "platform/settingsstore.h"

#include <QRegularExpression>

namespace {

const QLatin1String ArrayKey("Report/Instruments");
const QLatin1String DateFormat("yyyy-MM-dd");

// Builds the key for a zero-based index: index 0 with Serial gives Report/Instruments/1/Serial.
QString EntryKey(int index, const char* key) {
    // QSettings numbers array entries from 1.
    return ArrayKey + u'/' + QString::number(index + 1) + u'/' + QLatin1String(key);
}

// Text is read first and trimmed; failing that, a stored integer is turned into text; empty when
// neither is present.
QString StoredText(const TSettingsStore& store, const QString& key) {
    const TTextSetting value = store.ReadText(key);
    if (value.State == TSettingState::Present)
        return value.Value.trimmed();
    const TIntegerSetting number = store.ReadInteger(key);
    return number.State == TSettingState::Present ? QString::number(number.Value) : QString();
}

} // namespace

bool ReadTenthsText(const QString& text, qint64& tenths) {
    // One to six whole digits and at most one decimal digit: 2,5 gives 25 tenths, while 12.34 and
    // an empty text fail.
    static const QRegularExpression decimal(QStringLiteral("^([0-9]{1,6})(?:[.,]([0-9]))?$"));
    const QRegularExpressionMatch match = decimal.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    tenths =
        match.captured(1).toLongLong() * 10 + (match.captured(2).isEmpty() ? 0 : match.captured(2).toInt());
    return true;
}

QString DecimalTenthsText(qint64 tenths, QChar decimalMark) {
    const QString whole = QString::number(tenths / 10);
    return tenths % 10 == 0 ? whole : whole + decimalMark + QString::number(tenths % 10);
}

const TInstrument* FindInstrument(const TInstruments& instruments, const QString& number) {
    // Both the wanted number and each stored serial are trimmed before comparing, and the first
    // match wins.
    const QString wanted = number.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (const TInstrument& instrument : instruments)
        if (instrument.Serial.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &instrument;
    return nullptr;
}

TCalibrationWarning CalibrationWarning(const TInstrument* instrument, const QDate& measured) {
    // The checks run in order: a missing entry or date comes first, then a null measurement date
    // passes, then a calibration after the date, then expiry.
    if (!instrument || !instrument->CalibrationDate.isValid())
        return TCalibrationWarning::NoCalibration;
    if (!measured.isValid())
        return TCalibrationWarning::None;
    if (instrument->CalibrationDate > measured)
        return TCalibrationWarning::AfterMeasurement;
    // Valid for its months: calibrated 2024-03-14 for 12 months covers up to 2025-03-13.
    if (measured >= instrument->CalibrationDate.addMonths(instrument->CalibrationValidMonths))
        return TCalibrationWarning::Expired;
    return TCalibrationWarning::None;
}

QLatin1String CalibrationWarningTextId(TCalibrationWarning warning) {
    switch (warning) {
    case TCalibrationWarning::NoCalibration:
        return QLatin1String("NO_CALIBRATION");
    case TCalibrationWarning::AfterMeasurement:
        return QLatin1String("CALIBRATION_AFTER_MEASUREMENT");
    case TCalibrationWarning::Expired:
        return QLatin1String("CALIBRATION_EXPIRED");
    case TCalibrationWarning::None:
        break;
    }
    return QLatin1String();
}

TInstruments ReadInstruments(const TSettingsStore& store, QStringList* refused) {
    QStringList ignored;
    // When the caller passes no list, refused keys go into a local one, so the reading code never
    // checks for null.
    QStringList& notUsed = refused ? *refused : ignored;
    TInstruments instruments;
    const TIntegerSetting size = store.ReadInteger(ArrayKey + QLatin1String("/size"));
    // A missing, zero or negative size reads as no instruments.
    if (size.State != TSettingState::Present || size.Value <= 0)
        return instruments;
    // A size typed by hand far beyond any firm's instruments reads no more than 1000 entries.
    for (int i = 0; i < qMin(size.Value, 1000); ++i) {
        TInstrument instrument;
        instrument.Serial = StoredText(store, EntryKey(i, "Serial"));
        // An entry without a serial is skipped whole and reports nothing, even when its other keys
        // are bad.
        if (instrument.Serial.isEmpty())
            continue;
        instrument.Model = StoredText(store, EntryKey(i, "Model"));
        const QString date = StoredText(store, EntryKey(i, "CalibrationDate"));
        instrument.CalibrationDate = QDate::fromString(date, DateFormat);
        // A date that does not parse is null, the same as no date; only a nonempty text that fails
        // is refused.
        if (!date.isEmpty() && !instrument.CalibrationDate.isValid())
            notUsed << EntryKey(i, "CalibrationDate");
        const QString months = StoredText(store, EntryKey(i, "CalibrationValidMonths"));
        // An empty months value keeps the default of 12 and is not refused; 0, 121 or non-numeric
        // text is refused and also keeps it.
        if (!months.isEmpty()) {
            bool ok = false;
            const int value = months.toInt(&ok);
            if (ok && value >= 1 && value <= MaxCalibrationValidMonths)
                instrument.CalibrationValidMonths = value;
            else
                notUsed << EntryKey(i, "CalibrationValidMonths");
        }
        // Each key is paired with the accuracy field it fills through a pointer to member, so both
        // accuracies share one loop; the field also picks its limit.
        const std::pair<const char*, qint64 TAccuracy::*> accuracies[] = {
            {"AccuracyPercent", &TAccuracy::PercentTenths}, {"AccuracyFlow", &TAccuracy::FlowTenths}};
        for (const auto& [key, field] : accuracies) {
            const QString text = StoredText(store, EntryKey(i, key));
            qint64 tenths = 0;
            const qint64 largest =
                field == &TAccuracy::PercentTenths ? MaxAccuracyPercentTenths : MaxAccuracyFlowTenths;
            if (text.isEmpty())
                continue;
            // 2.5 for the percent reads as 25 tenths, within the 500 limit; 50.1 would be 501 and
            // is refused.
            if (ReadTenthsText(text, tenths) && tenths <= largest)
                instrument.Accuracy.*field = tenths;
            else
                notUsed << EntryKey(i, key);
        }
        instruments << instrument;
    }
    return instruments;
}

bool WriteInstruments(TSettingsStore& store, const TInstruments& instruments) {
    // The store call comes before && ok in each line, so every write is tried even after one has
    // failed.
    bool ok = true;
    for (int i = 0; i < instruments.size(); ++i) {
        const TInstrument& instrument = instruments[i];
        ok = store.WriteText(EntryKey(i, "Serial"), instrument.Serial) && ok;
        ok = store.WriteText(EntryKey(i, "Model"), instrument.Model) && ok;
        ok = store.WriteText(EntryKey(i, "CalibrationDate"),
                             instrument.CalibrationDate.toString(DateFormat)) &&
             ok;
        ok = store.WriteInteger(EntryKey(i, "CalibrationValidMonths"), instrument.CalibrationValidMonths) &&
             ok;
        // An accuracy of zero or less is written as empty text, which ReadInstruments reads back
        // as none.
        ok = store.WriteText(EntryKey(i, "AccuracyPercent"),
                             instrument.Accuracy.PercentTenths > 0
                                 ? DecimalTenthsText(instrument.Accuracy.PercentTenths)
                                 : QString()) &&
             ok;
        ok = store.WriteText(EntryKey(i, "AccuracyFlow"),
                             instrument.Accuracy.FlowTenths > 0
                                 ? DecimalTenthsText(instrument.Accuracy.FlowTenths)
                                 : QString()) &&
             ok;
    }
    // ReadInstruments reads only up to this size, so entries stored beyond it by a longer earlier
    // list are not read back.
    return store.WriteInteger(ArrayKey + QLatin1String("/size"), int(instruments.size())) && ok;
}
