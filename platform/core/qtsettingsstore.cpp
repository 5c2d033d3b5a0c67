#include "platform/core/qtsettingsstore.h"

#include <QLocale>

#include <limits>

TQtSettingsStore::TQtSettingsStore() = default;

TQtSettingsStore::TQtSettingsStore(const QString& iniFile)
    : IniFile(iniFile) {}

std::unique_ptr<QSettings> TQtSettingsStore::Open() const {
    if (IniFile.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("Quendal"), QStringLiteral("Vornix"));
    return std::make_unique<QSettings>(IniFile, QSettings::IniFormat);
}

TTextSetting TQtSettingsStore::ReadText(const QString& name) const {
    const auto settings = Open();
    if (settings->status() != QSettings::NoError || !settings->contains(name))
        return {TSettingState::Missing, {}};
    const QVariant value = settings->value(name);
    // Everything read from an INI file is text, except stored variants and lists: an unquoted
    // value with commas (Technician=a, b, c, as typed into the file by hand) reads as a list of
    // its parts, which are joined again, with ", " between them, so that the text is read whole.
    if (value.typeId() == QMetaType::QStringList)
        return {TSettingState::Present, value.toStringList().join(QStringLiteral(", ")), true};
    if (value.typeId() != QMetaType::QString)
        return {TSettingState::WrongType, {}};
    return {TSettingState::Present, value.toString()};
}

TIntegerSetting TQtSettingsStore::ReadInteger(const QString& name) const {
    const auto settings = Open();
    if (settings->status() != QSettings::NoError || !settings->contains(name))
        return {TSettingState::Missing, 0};
    const QVariant value = settings->value(name);
    bool ok = false;
    qlonglong number = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
        // Decimal digits with an optional sign, in the C locale whatever the user's locale.
        number = value.toString().trimmed().toLongLong(&ok, 10);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toLongLong(&ok);
        break;
    default:
        break;
    }
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return {TSettingState::WrongType, 0};
    return {TSettingState::Present, static_cast<int>(number)};
}

bool TQtSettingsStore::Write(const QString& name, const QVariant& value) {
    const auto settings = Open();
    if (!settings->isWritable())
        return false;
    settings->setValue(name, value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool TQtSettingsStore::WriteText(const QString& name, const QString& value) {
    return Write(name, value);
}

bool TQtSettingsStore::WriteInteger(const QString& name, int value) {
    return Write(name, value);
}

QStringList TQtSettingsStore::DesktopLanguages() const {
    return QLocale::system().uiLanguages();
}
