#pragma once

// Small stand-ins for the levels above a building, so the storage of buildings, rooms and grilles
// can be tested on its own: a root over a storage folder and a project-like folder of buildings.

#include "model/cardtext.h"
#include "model/vorn.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "platform/core/filetimes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

class TestProject : public TVorn {
public:
    using TVorn::TVorn;
    TVorn* CreateChild(const QString& name) override {
        return AppendChild(name, std::make_unique<TVornBuilding>(name, this));
    }
    bool ReadXml(const DomNode&) override { return false; }
};

class TestRoot : public TVorn {
public:
    using TVorn::TVorn;
    TVorn* CreateChild(const QString& name) override {
        return AppendChild(name, std::make_unique<TestProject>(name, this));
    }
    bool ReadXml(const DomNode&) override { return false; }
};

// Writes a data file with CR LF line ends and, when given, its last-write time.
inline void WriteDataFile(const QString& path, const QStringList& lines, double stamp = -1) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteCardLines(path, lines);
    if (stamp >= 0)
        SystemFileTimes().SetLastWriteTime(path, LocalTimeOfNumber(stamp));
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The last-write time of a file as a date-time number, or -1.
inline double FileStamp(const QString& path) {
    TLocalTime t;
    return SystemFileTimes().LastWriteTime(path, t) ? NumberOfLocalTime(t) : -1.0;
}

inline QStringList EntryTexts(const TVorn& record) {
    QStringList texts;
    for (int i = 0; i < record.ChildCount(); ++i)
        texts << record.EntryText(i);
    return texts;
}
