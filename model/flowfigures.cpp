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

qint64 FlowTenths(double flow) {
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

qint64 UnitTenths(qint64 tenths, TFlowUnit unit) {
    const TUnitRatio ratio = RatioOf(unit);
    return RoundedQuotient(__int128(tenths) * ratio.Denominator, ratio.Numerator);
}

qint64 UnitTenthsOfQuotient(__int128 numerator, __int128 denominator, TFlowUnit unit) {
    const TUnitRatio ratio = RatioOf(unit);
    return RoundedQuotient(numerator * ratio.Denominator, denominator * ratio.Numerator);
}

qint64 DeviationTenths(qint64 design, qint64 measured, bool reversed) {
    const __int128 d = design < 0 ? -__int128(design) : __int128(design);
    const __int128 m = measured < 0 ? -__int128(measured) : __int128(measured);
    const __int128 difference = reversed ? -(m + d) : m - d;
    return RoundedQuotient(difference * 1000, d);
}

QString TenthsDigits(qint64 tenths) {
    const qint64 amount = tenths < 0 ? -tenths : tenths;
    QString text = QString::number(amount / 10) + u'.' + QChar(u'0' + int(amount % 10));
    return tenths < 0 ? u'-' + text : text;
}

QString SignedTenths(qint64 tenths) {
    return tenths < 0 ? TenthsDigits(tenths) : u'+' + TenthsDigits(tenths);
}

QString ShownFlow(double flow, TFlowUnit unit) {
    return SignedTenths(UnitTenths(FlowTenths(flow), unit));
}

QString ShownAmount(double flow, TFlowUnit unit, QChar decimalSeparator) {
    const qint64 tenths = UnitTenths(FlowTenths(flow), unit);
    QString text = TenthsDigits(tenths < 0 ? -tenths : tenths);
    if (decimalSeparator != u'.')
        text.replace(u'.', decimalSeparator);
    return text;
}

QString ShownFlowWithSign(bool negative, double flow, TFlowUnit unit, QChar decimalSeparator) {
    const QString amount = ShownAmount(flow, unit, decimalSeparator);
    const bool zero = UnitTenths(FlowTenths(flow), unit) == 0;
    return (negative && !zero ? u'-' : u'+') + amount;
}

qint64 TemperatureTenths(double celsius, bool fahrenheit) {
    const qint64 tenths = FlowTenths(celsius);
    return fahrenheit ? RoundedQuotient(__int128(tenths) * 18 + 3200, 10) : tenths;
}

QString ShownTemperature(double celsius, bool fahrenheit, QChar decimalSeparator) {
    QString text = SignedTenths(TemperatureTenths(celsius, fahrenheit));
    if (decimalSeparator != u'.')
        text.replace(u'.', decimalSeparator);
    return text;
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
