#include "model/writtencheck.h"

#include "model/cardsign.h"
#include "model/cardtext.h"
#include "model/cardtimes.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"

namespace {

quint32 DosTimeOfSign(const TCardSign& sign) {
    return DosDateTimeOfInstant(sign.TimeNs / 1000000);
}

// Checks one written file: its lines and its time. False when the card does not hold them.
bool CheckFile(const QString& path, const QStringList& asWritten, qint64 instant, TCardSign& sign,
               TVornGrille* grille) {
    // As the card holds them: a character the code page lacks was written as "?".
    const QStringList written = SplitCardLines(JoinCardLines(asWritten));
    QStringList lines;
    if (ReadCardLines(path, lines, &sign) != CardRead::Read)
        return false;
    if (lines != written) {
        // The instrument measured the grille since it was written: its lines are kept, and so is
        // the time it gave the file.
        if (grille && lines.mid(0, 4) == written.mid(0, 4)) {
            grille->TakeMeasuredLines(lines);
            grille->Lines = lines;
            return true;
        }
        return false;
    }
    if (DosTimeOfSign(sign) == DosDateTimeOfInstant(instant))
        return true;
    CardFileTimes().SetLastWriteInstant(path, instant);
    sign = CardSignOf(path);
    return sign.Known && DosTimeOfSign(sign) == DosDateTimeOfInstant(instant);
}

bool CheckRecord(TVorn& record, QString& wrong) {
    if (!record.WrittenPath.isEmpty()) {
        const QString path = record.DataFilePath();
        if (!CheckFile(path, record.Lines, record.WrittenInstant, record.DataSign,
                       dynamic_cast<TVornGrille*>(&record))) {
            wrong = path;
            return false;
        }
        record.WrittenPath.clear();
    } else {
        record.DataSign = TCardSign{};
    }
    record.OnCard = true;
    record.CardChildFolders.clear();
    int written = 0;
    for (int i = 0; i < record.ChildCount(); ++i) {
        TVorn* child = record.ChildAt(i);
        if (!child || child->Deleted || written >= TVorn::MaxStoredChildren)
            continue;
        ++written;
        record.CardChildFolders.append(child->Name);
        if (!CheckRecord(*child, wrong))
            return false;
    }
    return true;
}

} // namespace

QString CheckWrittenProject(TVornProject& project) {
    QString wrong;
    if (!CheckRecord(project, wrong))
        return wrong;
    const QString folder = project.FolderPath();
    for (int i = 0; i < 5; ++i) {
        const QString path = folder + QLatin1String(TVornProject::Lists[i].FileName);
        QStringList lines;
        const QStringList& list = project.*TVornProject::Lists[i].List;
        if (ReadCardLines(path, lines, &project.ListSigns[i]) != CardRead::Read ||
            lines != SplitCardLines(JoinCardLines(list)))
            return path;
    }
    return QString();
}
