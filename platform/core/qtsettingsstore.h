#pragma once

#include "platform/settingsstore.h"

#include <QSettings>
#include <memory>

// The settings store of the user: QSettings of organization "Quendal", application "Vornix".
// Each read and write opens the store afresh, so a change made by another running copy of the
// program is seen.
class TQtSettingsStore : public TSettingsStore {
public:
    TQtSettingsStore();
    // A store in the given INI file instead of the user's settings (for tests).
    explicit TQtSettingsStore(const QString& iniFile);

    TTextSetting ReadText(const QString& name) const override;
    TIntegerSetting ReadInteger(const QString& name) const override;
    bool WriteText(const QString& name, const QString& value) override;
    bool WriteInteger(const QString& name, int value) override;
    // The system locale's interface languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on Linux).
    QStringList DesktopLanguages() const override;

private:
    std::unique_ptr<QSettings> Open() const;
    bool Write(const QString& name, const QVariant& value);

    QString IniFile;
};
