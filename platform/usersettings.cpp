/*
 * Turns the stored values into the start-up switches, putting defaults in place of values that are
 * missing or have the wrong type. It also picks the language of a first start by matching the
 * desktop's locale names against the catalogue's three-letter ids.
 */
#include "platform/usersettings.h"

#include <QLocale>

TUserSettings ReadUserSettings(const TSettingsStore& store) {
    TTextSetting language = store.ReadText(QString::fromLatin1(SettingLanguageId));
    if (language.FromList) // "ENG, DEU" names no language
        language = {TSettingState::WrongType, {}};
    const TIntegerSetting showTemp = store.ReadInteger(QString::fromLatin1(SettingShowTemp));
    const TIntegerSetting showDeviation = store.ReadInteger(QString::fromLatin1(SettingShowDeviation));
    const QString languageId = language.State == TSettingState::Present ? language.Value : QString();
    TUserSettings settings{languageId, showTemp.Value > 0, false};
    // A language of the wrong type, or a SHOWTEMP that cannot be used, turns ShowTemp on and sets
    // Defaulted; the language id read above is kept. For example, SHOWTEMP missing with language
    // "DEU" gives {"DEU", true, true}.
    if (language.State == TSettingState::WrongType || showTemp.State != TSettingState::Present)
        settings = {languageId, true, true};
    settings.ShowDeviation = showDeviation.State == TSettingState::Present && showDeviation.Value > 0;
    const TIntegerSetting showBalancing = store.ReadInteger(QString::fromLatin1(SettingShowBalancing));
    settings.ShowBalancing = showBalancing.State == TSettingState::Present && showBalancing.Value > 0;
    const TIntegerSetting byRoom = store.ReadInteger(QString::fromLatin1(SettingBalanceByRoom));
    settings.BalanceByRoom = byRoom.State == TSettingState::Present && byRoom.Value > 0;
    return settings;
}

QString FirstStartLanguageId(const QStringList& desktopLanguages, const QStringList& catalogueIds) {
    for (const QString& name : desktopLanguages) {
        // A name Qt cannot map to a language gives C or AnyLanguage and is passed over; "de-DE"
        // gives German, code "deu", upper-cased "DEU".
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::AnyLanguage || language == QLocale::C)
            continue;
        // The catalogue's ids are the ISO 639-2 terminology codes in upper case (DEU, not GER).
        const QString id = QLocale::languageToCode(language, QLocale::ISO639Part2T).toUpper();
        if (catalogueIds.contains(id))
            return id;
    }
    // English is the fallback when no desktop language is in the catalogue, and also when the
    // desktop lists none.
    return QStringLiteral("ENG");
}
