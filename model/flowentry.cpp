#include "model/flowentry.h"

#include "model/cardnumbers.h"

#include <QLocale>

#include <cmath>

namespace {

QString WithSeparator(QString text, QChar decimalSeparator) {
    if (decimalSeparator != u'.')
        text.replace(u'.', decimalSeparator);
    return text;
}

} // namespace

bool ReadFlowText(const QString& text, double& value) {
    // Both decimal marks read as the decimal point; numbers in the C notation need no locale
    // (and none of its group separators gets in the way).
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    bool ok = false;
    const double read = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

TFlowEntry CheckFlowEntry(const QString& typed, bool supply, QChar decimalSeparator) {
    TFlowEntry entry;
    double value = 0.0;
    if (!ReadFlowText(typed, value))
        return entry;
    entry.Value = std::fabs(value);
    if (entry.Value > MaxFlowEntry) {
        entry.Status = TFlowEntryStatus::TooLarge;
        return entry;
    }
    entry.Status = TFlowEntryStatus::Accepted;
    entry.Text = (supply ? u'+' : u'-') + GeneralNumberText(entry.Value, decimalSeparator);
    return entry;
}

QString FixedNumberText(double value, QChar decimalSeparator) {
    // Rounded as the card rounds (not QString::number's half away from zero): the grid, the
    // panel and the card files show the same tenth.
    return WithSeparator(CardFlowDigits(value), decimalSeparator);
}

QString GeneralNumberText(double value, QChar decimalSeparator) {
    return WithSeparator(QString::number(value, 'g', 15), decimalSeparator);
}

QString SignedNumberText(double value, QChar decimalSeparator) {
    const QString digits = FixedNumberText(std::fabs(value), decimalSeparator);
    // A value that rounds to nothing has no sign to show: "+0.0", never "-0.0".
    const bool zero = RoundCardFlow(value) == 0.0;
    return (value >= 0.0 || zero ? u'+' : u'-') + digits;
}
