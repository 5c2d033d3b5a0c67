#include "model/flowfigures.h"

#include "model/cardnumbers.h"

#include <cmath>

namespace {

// m3/h per unit as a fraction: a figure in the unit times Numerator / Denominator is m3/h.
struct TUnitRatio {
    qint64 Numerator;
    qint64 Denominator;
};

TUnitRatio RatioOf(TFlowUnit unit) {
    switch (unit) {
    case TFlowUnit::LitresPerSecond:
        return {36, 10}; // 1 l/s = 3.6 m3/h
    case TFlowUnit::CubicFeetPerMinute:
        return {169902, 100000}; // 1 CFM = 1.69902 m3/h
    case TFlowUnit::CubicMetresPerHour:
        break;
    }
    return {1, 1};
}

// The most digits a typed entry's mantissa keeps, and the largest power of ten of tenths of m3/h
// it may reach (far beyond any storable flow): every product below stays inside 128 bits.
constexpr int MaxEntryDigits = 24;
constexpr int MaxEntryPower = 16;

__int128 PowerOfTen(int exponent) {
    __int128 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

} // namespace

TFlowUnit FlowUnitOf(int flowUnitId) {
    switch (flowUnitId) {
    case 2:
        return TFlowUnit::LitresPerSecond;
    case 3:
        return TFlowUnit::CubicFeetPerMinute;
    default:
        return TFlowUnit::CubicMetresPerHour;
    }
}

qint64 FlowTenthsExactly(double flow) {
    if (!IsStorableFlow(flow))
        return 0;
    // RoundCardFlow gives the double nearest to a tenth; ten times it is within a rounding of
    // the whole number, which llround takes back exactly below 2^52.
    return std::llround(RoundCardFlow(flow) * 10.0);
}

double TenthsFlow(qint64 tenths) {
    return double(tenths) / 10.0;
}

qint64 RoundedQuotient(__int128 numerator, __int128 denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const __int128 amount = negative ? -numerator : numerator;
    const __int128 rounded = (2 * amount + denominator) / (2 * denominator);
    return qint64(negative ? -rounded : rounded);
}

namespace {

// Below this many tenths (of any unit) the products of the conversions and of a deviation fit
// in 64 bits, which spares the division of 128-bit numbers on every grille of a building.
constexpr qint64 SmallTenths = qint64(1) << 42;

// Rounded once, half away from zero, on 64 bits: both products stay below 2^62.
qint64 RoundedQuotient64(qint64 numerator, qint64 denominator) {
    const qint64 amount = numerator < 0 ? -numerator : numerator;
    const qint64 rounded = (2 * amount + denominator) / (2 * denominator);
    return numerator < 0 ? -rounded : rounded;
}

// The tenths as text: an optional leading sign, the digits, the decimal mark and one decimal.
QString TenthsText(qint64 tenths, bool plus, QChar decimalSeparator) {
    char buffer[32];
    int start = int(sizeof buffer);
    quint64 amount = tenths < 0 ? quint64(0) - quint64(tenths) : quint64(tenths);
    buffer[--start] = char('0' + amount % 10);
    buffer[--start] = '.';
    amount /= 10;
    do {
        buffer[--start] = char('0' + amount % 10);
        amount /= 10;
    } while (amount != 0);
    if (tenths < 0)
        buffer[--start] = '-';
    else if (plus)
        buffer[--start] = '+';
    QString text = QString::fromLatin1(buffer + start, qsizetype(sizeof buffer) - start);
    if (decimalSeparator != u'.')
        text[text.size() - 2] = decimalSeparator;
    return text;
}

} // namespace

qint64 UnitTenths(qint64 tenths, TFlowUnit unit) {
    if (unit == TFlowUnit::CubicMetresPerHour)
        return tenths;
    const TUnitRatio ratio = RatioOf(unit);
    if (tenths > -SmallTenths && tenths < SmallTenths)
        return RoundedQuotient64(tenths * ratio.Denominator, ratio.Numerator);
    return RoundedQuotient(__int128(tenths) * ratio.Denominator, ratio.Numerator);
}

qint64 UnitTenthsOfQuotient(__int128 numerator, __int128 denominator, TFlowUnit unit) {
    const TUnitRatio ratio = RatioOf(unit);
    return RoundedQuotient(numerator * ratio.Denominator, denominator * ratio.Numerator);
}

qint64 DeviationTenths(qint64 design, qint64 measured, bool reversed) {
    const qint64 d = design < 0 ? -design : design;
    const qint64 m = measured < 0 ? -measured : measured;
    if (d < SmallTenths && m < SmallTenths)
        return RoundedQuotient64((reversed ? -(m + d) : m - d) * 1000, d);
    const __int128 difference = reversed ? -(__int128(m) + d) : __int128(m) - d;
    return RoundedQuotient(difference * 1000, d);
}

QString TenthsDigits(qint64 tenths) {
    return TenthsText(tenths, false, u'.');
}

QString SignedTenths(qint64 tenths) {
    return TenthsText(tenths, true, u'.');
}

QString ShownFlow(double flow, TFlowUnit unit) {
    return TenthsText(UnitTenths(FlowTenths(flow), unit), true, u'.');
}

QString ShownAmount(double flow, TFlowUnit unit, QChar decimalSeparator) {
    const qint64 tenths = UnitTenths(FlowTenths(flow), unit);
    return TenthsText(tenths < 0 ? -tenths : tenths, false, decimalSeparator);
}

QString ShownFlowWithSign(bool negative, double flow, TFlowUnit unit, QChar decimalSeparator) {
    qint64 tenths = UnitTenths(FlowTenths(flow), unit);
    if (tenths < 0)
        tenths = -tenths;
    return TenthsText(negative ? -tenths : tenths, true, decimalSeparator);
}

qint64 TemperatureTenths(double celsius, bool fahrenheit) {
    const qint64 tenths = FlowTenths(celsius);
    return fahrenheit ? RoundedQuotient(__int128(tenths) * 18 + 3200, 10) : tenths;
}

QString ShownTemperature(double celsius, bool fahrenheit, QChar decimalSeparator) {
    return TenthsText(TemperatureTenths(celsius, fahrenheit), true, decimalSeparator);
}

bool ReadFlowEntryTenths(const QString& typed, TFlowUnit unit, qint64& tenths) {
    const QString text = typed.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    __int128 mantissa = 0;
    int digits = 0;   // significant digits kept in the mantissa
    int exponent = 0; // the value is mantissa x 10^exponent
    bool any = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' || c == u',') {
            if (point)
                return false;
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        any = true;
        if (mantissa == 0 && c == u'0') {
            if (point)
                --exponent;
            continue;
        }
        if (digits < MaxEntryDigits) {
            mantissa = mantissa * 10 + (c.unicode() - u'0');
            ++digits;
            if (point)
                --exponent;
        } else if (!point) {
            ++exponent; // digits beyond the kept ones only scale the value
        }
    }
    if (!any)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            negative = text[i++] == u'-';
        int power = 0;
        bool powerDigits = false;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            powerDigits = true;
            power = std::min(power * 10 + (text[i].unicode() - u'0'), 10000);
        }
        if (!powerDigits)
            return false;
        exponent += negative ? -power : power;
    }
    if (i != text.size())
        return false;
    const TUnitRatio ratio = RatioOf(unit);
    if (mantissa == 0) {
        tenths = 0;
        return true;
    }
    // Tenths of m3/h: mantissa x 10^exponent x 10 x Numerator / Denominator. The mantissa has
    // `digits` digits: beyond 10^16 tenths no flow is storable; below 10^-digits tens of it the
    // value is less than half a tenth whatever the unit.
    const int scale = exponent + 1;
    if (digits + scale > MaxEntryPower)
        return false;
    if (scale >= 0)
        tenths = RoundedQuotient(mantissa * PowerOfTen(scale) * ratio.Numerator, ratio.Denominator);
    else if (-scale > MaxEntryDigits + 1)
        tenths = 0;
    else
        tenths = RoundedQuotient(mantissa * ratio.Numerator, PowerOfTen(-scale) * ratio.Denominator);
    return true;
}
