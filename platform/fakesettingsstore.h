#pragma once

#include "platform/settingsstore.h"

#include <QMap>
#include <QVariant>

// Settings held in memory. A value of another type than the one read (an integer read as
// text, a text read as an integer) reads as WrongType. With Writable false every write fails.
class TFakeSettingsStore : public TSettingsStore {
public:
    TTextSetting ReadText(const QString& name) const override;
    TIntegerSetting ReadInteger(const QString& name) const override;
    bool WriteText(const QString& name, const QString& value) override;
    bool WriteInteger(const QString& name, int value) override;
    QStringList DesktopLanguages() const override { return Desktop; }

    QMap<QString, QVariant> Values;
    bool Writable = true;
    int Writes = 0;                                  // successful writes
    QStringList Desktop = {QStringLiteral("en-US")}; // the desktop's languages
};
