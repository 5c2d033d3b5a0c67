#pragma once

// A small card for the journal's tests, and the instrument's part: writing a grille's measured
// line and file time as the flow hood does.

#include "model/cardtimes.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QDateTime>
#include <QFile>
#include <QString>

namespace journaltest {

// A fixed instant a measurement was written at, seconds apart.
inline qint64 At(int second) {
    return QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)).toMSecsSinceEpoch() + qint64(second) * 2000;
}

// Project NAME with building MAIN, room OFFICE1 (SUPPLY1 +60, SUPPLY2 +50, EXHAUST1 -40) and
// room HALL1 (SUPPLY1 +30), saved into ROOT/VORNDATA at the instant. Nothing is measured.
inline void MakeCard(const QString& root, const QString& name = QStringLiteral("OFFICES"),
                     qint64 savedAt = At(0) - 3600 * 1000) {
    TVornApp app(root + QLatin1String("/VORNDATA"));
    app.Load();
    auto* p = static_cast<TVornProject*>(app.CreateChild(name));
    p->Client = QStringLiteral("Hoogveld");
    TVorn* b = p->CreateChild(QStringLiteral("MAIN"));
    TVorn* r1 = b->CreateChild(QStringLiteral("OFFICE1"));
    static_cast<TVornGrille*>(r1->CreateChild(QStringLiteral("SUPPLY1")))->DesignFlow = 60.0;
    static_cast<TVornGrille*>(r1->CreateChild(QStringLiteral("SUPPLY2")))->DesignFlow = 50.0;
    static_cast<TVornGrille*>(r1->CreateChild(QStringLiteral("EXHAUST1")))->DesignFlow = -40.0;
    TVorn* r2 = b->CreateChild(QStringLiteral("HALL1"));
    static_cast<TVornGrille*>(r2->CreateChild(QStringLiteral("SUPPLY1")))->DesignFlow = 30.0;
    p->SaveAtInstant(savedAt);
}

// The instrument measures a grille: its file keeps its other lines and gets the measured flow and
// temperature (an empty text leaves a line empty) and the time it was written.
inline bool Measure(const QString& root, const QString& path, const QString& flow, const QString& temp,
                    qint64 written) {
    const QString name = path.section(u'/', -1);
    const QString file = root + QLatin1String("/VORNDATA/") + path + u'/' + name + QLatin1String(".DAT");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    for (QByteArray& line : lines)
        line = line.trimmed();
    while (lines.size() < 6)
        lines.append(QByteArray());
    lines[4] = flow.toLatin1();
    lines[5] = temp.toLatin1();
    lines = lines.mid(0, 6);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(lines.join("\r\n") + "\r\n");
    f.close();
    return CardFileTimes().SetLastWriteInstant(file, written);
}

} // namespace journaltest
