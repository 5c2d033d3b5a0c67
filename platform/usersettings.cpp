#include "platform/usersettings.h"

TUserSettings ReadUserSettings(const TSettingsStore& store) {
    const TTextSetting language = store.ReadText(QString::fromLatin1(SettingLanguageId));
    const TIntegerSetting showTemp = store.ReadInteger(QString::fromLatin1(SettingShowTemp));
    const TIntegerSetting showDeviation = store.ReadInteger(QString::fromLatin1(SettingShowDeviation));
    TUserSettings settings{language.Value, showTemp.Value > 0, false};
    if (language.State == TSettingState::WrongType || showTemp.State != TSettingState::Present)
        settings = {QStringLiteral("ENG"), true, true};
    settings.ShowDeviation = showDeviation.State == TSettingState::Present && showDeviation.Value > 0;
    return settings;
}
