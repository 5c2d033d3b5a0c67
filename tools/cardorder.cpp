#include "tools/cardorder.h"
#include "tools/quietopen.h"

#include "model/cardnumbers.h"
#include "model/cardtext.h"
#include "model/grilleorder.h"
#include "model/vorn.h"
#include "model/vorngrille.h"
#include "platform/core/filetimes.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TFolderEntry {
    QString Name;
    bool Folder = false; // a real folder, not a symbolic link to one
};

// The entries of the folder whose names are valid UTF-8, names sorted; empty when it cannot be
// listed.
std::vector<TFolderEntry> ListQuietly(const QString& folder) {
    std::vector<TFolderEntry> entries;
    const int fd = OpenQuietly(QFile::encodeName(folder), O_DIRECTORY);
    if (fd < 0)
        return entries;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return entries;
    }
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray raw(e->d_name);
        const QString name = QString::fromUtf8(raw);
        if (raw == "." || raw == ".." || name.toUtf8() != raw)
            continue;
        struct stat st {};
        const bool folderEntry =
            ::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        entries.push_back(TFolderEntry{name, folderEntry});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
    return entries;
}

// The child records of a folder as the program reads them: real folders without "." in the name.
QStringList ChildFolders(const QString& folder) {
    QStringList children;
    for (const TFolderEntry& e : ListQuietly(folder)) {
        if (e.Folder && !e.Name.contains(u'.'))
            children << e.Name;
    }
    return children;
}

// The design flow line of a grille's data file, read quietly; empty when there is none.
QString DesignFlowLine(const QString& path) {
    const int fd = OpenQuietly(QFile::encodeName(path), 0);
    if (fd < 0)
        return QString();
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QString();
    }
    // A grille's lines are short: the first lines are all that is needed.
    return SplitCardLines(file.read(64 * 1024)).value(3);
}

struct TTimedGrille {
    QString Key; // the order key of the load: data file time, "=", name
    TLoadedGrille Grille;
};

// True when the order the program reads differs from the order of the files' times.
bool OrderTakenFromNames(const QString& roomFolder) {
    std::vector<TTimedGrille> grilles;
    for (const QString& name : ChildFolders(roomFolder)) {
        const QString folder = roomFolder + name + u'/';
        // The data file: NAME.DAT, else one that differs in case only.
        QString dataFile;
        for (const TFolderEntry& e : ListQuietly(folder)) {
            if (e.Folder || e.Name.compare(name + QLatin1String(".DAT"), Qt::CaseInsensitive) != 0)
                continue;
            if (dataFile.isEmpty() || e.Name == name + QLatin1String(".DAT"))
                dataFile = e.Name;
        }
        qint64 instant = 0;
        const bool dated =
            !dataFile.isEmpty() && SystemFileTimes().LastWriteInstant(folder + dataFile, instant);
        // The kind as the grille reads it: its name's, then the sign of its design flow.
        TVornGrille kind(name, nullptr);
        const QString flow = dataFile.isEmpty() ? QString() : DesignFlowLine(folder + dataFile);
        if (!flow.isNull())
            kind.Supply = TVornGrille::SupplyByFlow(ReadStoredFlow(flow), kind.Supply);
        grilles.push_back(
            TTimedGrille{ChildOrderKey(dated ? DosDateTimeOfInstant(instant) : 0xFFFFFFFFu, name),
                         TLoadedGrille{name, kind.Supply}});
    }
    std::stable_sort(grilles.begin(), grilles.end(), [](const TTimedGrille& a, const TTimedGrille& b) {
        return a.Key.compare(b.Key, Qt::CaseInsensitive) < 0;
    });
    std::vector<TLoadedGrille> byTime;
    for (const TTimedGrille& g : grilles)
        byTime.push_back(g.Grille);
    // By the times alone the room would keep each kind in the order of the times.
    std::vector<int> timeOrder;
    for (const bool supply : {true, false}) {
        for (size_t i = 0; i < byTime.size(); ++i) {
            if (byTime[i].Supply == supply)
                timeOrder.push_back(int(i));
        }
    }
    return GrilleOrder(byTime) != timeOrder;
}

} // namespace

QStringList RoomsOrderedByNames(const QString& storageFolder) {
    QStringList rooms;
    const QString storage = storageFolder + u'/';
    for (const QString& project : ChildFolders(storage)) {
        for (const QString& building : ChildFolders(storage + project + u'/')) {
            const QString buildingFolder = storage + project + u'/' + building + u'/';
            for (const QString& room : ChildFolders(buildingFolder)) {
                if (OrderTakenFromNames(buildingFolder + room + u'/'))
                    rooms << storageFolder + u'/' + project + u'/' + building + u'/' + room;
            }
        }
    }
    return rooms;
}
