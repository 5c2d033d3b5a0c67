#include "platform/usersettings.h"

TUserSettings ReadUserSettings(const TSettingsStore& store) {
    const TTextSetting language = store.ReadText(QString::fromLatin1(SettingLanguageId));
    const TIntegerSetting showTemp = store.ReadInteger(QString::fromLatin1(SettingShowTemp));
    if (language.State == TSettingState::WrongType || showTemp.State != TSettingState::Present)
        return {QStringLiteral("ENG"), true, true};
    return {language.Value, showTemp.Value > 0, false};
}
