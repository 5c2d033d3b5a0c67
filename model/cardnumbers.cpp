#include "model/cardnumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsCardSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool IsDigit(char16_t c) {
    return c >= '0' && c <= '9';
}

// Steps over leading white space and one optional sign; true when the sign is "-".
bool SkipBlanksAndSign(const QString& text, qsizetype& i) {
    while (i < text.size() && IsCardSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        return text[i++] == u'-';
    return false;
}

} // namespace

double RoundCardFlowExactly(double value) {
    if (!std::isfinite(value))
        return value;
    const double amount = std::abs(value);
    if (amount < LargestStorableFlow) {
        const double scaled = amount * 10.0;
        // Ten times the amount, exactly: the product rounded plus what the rounding dropped.
        const double dropped = std::fma(amount, 10.0, -scaled);
        // Whether the exact ten times the amount lies below, above or on the half between two
        // whole tenths: scaled - floor is exact (both are positive and within a factor of two,
        // or the floor is 0), so is its distance from the half when it is near the half, and
        // adding the dropped part then gives the sign of the exact distance.
        const double below = std::floor(scaled);
        const double fromHalf = (scaled - below - 0.5) + dropped;
        double tenths = below;
        if (fromHalf > 0.0 || (fromHalf == 0.0 && std::fmod(below, 2.0) != 0.0))
            tenths = below + 1.0; // above the half, or on it with the even tenth above
        // The division rounds correctly: the double nearest to the tenth, as reading its text
        // back gives; a value rounded to nothing keeps its sign ("-0.0").
        return std::copysign(tenths / 10.0, value);
    }
    // Beyond any flow a card stores: the shortest correct "%.1f" text read back.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    double kept = value;
    std::from_chars(buffer, written.ptr, kept);
    return kept;
}

QString FormatCardFlow(double value) {
    char buffer[400];
    buffer[0] = '+';
    // A value that rounds to nothing is written "+0.0", never "-0.0".
    const double rounded = RoundCardFlow(value) == 0.0 ? 0.0 : RoundCardFlow(value);
    const auto result =
        std::to_chars(buffer + 1, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    const char* begin = buffer[1] == '-' ? buffer + 1 : buffer;
    return QString::fromLatin1(begin, result.ptr - begin);
}

QString CardFlowDigits(double value) {
    char buffer[400];
    const double rounded = RoundCardFlow(value) == 0.0 ? 0.0 : RoundCardFlow(value);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

double ReadCardFlow(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    std::string number;
    qsizetype digits = 0;
    for (; i < n && IsDigit(text[i].unicode()); ++i, ++digits)
        number += char(text[i].unicode());
    if (i < n && text[i] == u'.') {
        number += '.';
        for (++i; i < n && IsDigit(text[i].unicode()); ++i, ++digits)
            number += char(text[i].unicode());
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        const qsizetype firstDigit = j;
        for (; j < n && IsDigit(text[j].unicode()); ++j)
            exponent += char(text[j].unicode());
        if (j > firstDigit)
            number += exponent;
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero, as the C library reads it.
        const auto e = number.find('e');
        const bool tiny = e != std::string::npos && number[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

bool IsStorableFlow(double value) {
    return std::isfinite(value) && std::fabs(value) < LargestStorableFlow;
}

double ReadStoredFlow(const QString& text) {
    const double value = ReadCardFlow(text);
    return IsStorableFlow(value) ? value : 0.0;
}

int ReadCardInteger(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    long long value = 0;
    for (; i < n && IsDigit(text[i].unicode()); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > (1LL << 32))
            value = 1LL << 32;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}
