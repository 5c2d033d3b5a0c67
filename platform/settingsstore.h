#pragma once

#include <QString>
#include <QStringList>

// The per-user settings of the program: the chosen language and the switches of the temperature
// and the deviation columns.
// A value can be missing, or present with a type the program cannot use; start-up falls back
// to its defaults in both cases, so the store reports them apart from a present value.

inline constexpr char SettingLanguageId[] = "LANGUAGEID";       // text: id of the chosen language
inline constexpr char SettingShowTemp[] = "SHOWTEMP";           // integer: 1 shows the temperature column
inline constexpr char SettingShowDeviation[] = "SHOWDEVIATION"; // integer: 1 shows the deviation column
inline constexpr char SettingShowBalancing[] = "SHOWBALANCING"; // integer: 1 shows the balancing figures
inline constexpr char SettingBalanceByRoom[] = "BALANCEBYROOM"; // integer: 1 balances each room on its own

enum class TSettingState { Present, Missing, WrongType };

struct TTextSetting {
    TSettingState State = TSettingState::Missing;
    QString Value;
    // The stored value was a list (an INI value with unquoted commas): Value holds its parts
    // joined with ", ", the text as typed. A language id never holds a comma.
    bool FromList = false;
};

struct TIntegerSetting {
    TSettingState State = TSettingState::Missing;
    int Value = 0;
};

class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;

    virtual TTextSetting ReadText(const QString& name) const = 0;
    // Present only for a whole number that fits 32 bits.
    virtual TIntegerSetting ReadInteger(const QString& name) const = 0;
    // Store a value, creating the store when it is missing; false when it could not be stored.
    virtual bool WriteText(const QString& name, const QString& value) = 0;
    virtual bool WriteInteger(const QString& name, int value) = 0;

    // The languages the user's desktop asks for, most wanted first, as locale names ("de-DE",
    // "nl"). A first start without a stored language follows them.
    virtual QStringList DesktopLanguages() const = 0;
};
