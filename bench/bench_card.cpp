// Benchmarks of a whole card and of the exchange format, each against a raw baseline that does
// the same file work without the records:
//
//   1. A card of 20 projects x 10 buildings x 50 rooms x 4 grilles: the root's Load of the whole
//      card against walking the same folders and reading the same files with plain POSIX calls;
//      one project's Save against removing and writing the same folders and files directly.
//   2. Export and import of one such project against libxml2 parsing the same document alone.
//   3. The root's Load with the measurement journal against the same Load without it: a first
//      read into an empty journal (every measured grille a new reading, every project a
//      snapshot) and a read again (no new reading), and the journal's size per reading.
//
// Usage: vornix_bench_card [FOLDER] [REPEATS] [journal]   (FOLDER: where the card is built,
// default a temporary folder; REPEATS: runs per measurement, the best run counts, default 5;
// journal: measure 3 only). Each measurement and its baseline take turns, so a busy machine
// slows both alike.

#include "journal/vornjournal.h"
#include "model/exchange.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Projects = 20;
constexpr int Buildings = 10;
constexpr int Rooms = 50;
constexpr int Grilles = 4;

double Time(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The best run of each, the two taking turns so that both meet the same load of the machine.
std::pair<double, double> BestPair(int repeats, const std::function<void()>& run,
                                   const std::function<void()>& baseline) {
    double best = 1e300;
    double bestBaseline = 1e300;
    for (int i = 0; i < repeats; ++i) {
        best = std::min(best, Time(run));
        bestBaseline = std::min(bestBaseline, Time(baseline));
    }
    return {best, bestBaseline};
}

void FillProject(TVornProject& p, int index) {
    p.Client = QStringLiteral("Client %1").arg(index);
    p.RoomTypes = QStringList{QStringLiteral("OFFICE"), QStringLiteral("KITCHEN"), QStringLiteral("TOILET")};
    for (int b = 0; b < Buildings; ++b) {
        auto* building = static_cast<TVornBuilding*>(p.CreateChild(QStringLiteral("BUILDING_%1").arg(b + 1)));
        building->FanPositionIn = QStringLiteral("ROOF");
        building->DesignIn = 1000.0;
        building->DesignOut = -1000.0;
        for (int r = 0; r < Rooms; ++r) {
            auto* room =
                static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("OFFICE%1").arg(r + 1)));
            room->RoomType = QStringLiteral("OFFICE");
            for (int g = 0; g < Grilles; ++g) {
                const bool supply = g < Grilles / 2;
                auto* grille = static_cast<TVornGrille*>(room->CreateChild(
                    QStringLiteral("%1%2").arg(supply ? "SUPPLY" : "EXHAUST").arg(g % (Grilles / 2) + 1)));
                grille->GrilleType = QStringLiteral("DISC");
                grille->Position = QStringLiteral("CEILING");
                grille->Situation = QStringLiteral("FREE");
                grille->DesignFlow = supply ? 45.0 + g : -45.0 - g;
                if (g % 2 == 0) {
                    grille->HasMeasuredFlow = true;
                    grille->MeasuredFlow = grille->DesignFlow * 0.97;
                    grille->HasMeasuredTemp = true;
                    grille->MeasuredTemp = 20.5;
                }
            }
        }
    }
}

// --- raw baselines -------------------------------------------------------------------------

size_t ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buffer[4096];
    size_t total = 0;
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        total += size_t(n);
    ::close(fd);
    return total;
}

// What a load does with the file system, without records: list each folder, take the time of
// each child's data file, descend, read the data file.
size_t RawWalk(const std::string& folder, const std::string& name) {
    size_t bytes = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    std::vector<std::pair<long long, std::string>> children;
    while (dirent* e = ::readdir(dir)) {
        if (std::strchr(e->d_name, '.'))
            continue;
        struct stat st;
        const std::string child = folder + e->d_name;
        if (::lstat(child.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        struct stat dat;
        const std::string data = child + "/" + e->d_name + ".DAT";
        const long long t = ::stat(data.c_str(), &dat) == 0 ? dat.st_mtim.tv_sec : -1;
        children.emplace_back(t, e->d_name);
    }
    ::closedir(dir);
    std::sort(children.begin(), children.end());
    for (const auto& c : children)
        bytes += RawWalk(folder + c.second + "/", c.second);
    if (!name.empty())
        bytes += ReadWhole(folder + name + ".DAT");
    return bytes;
}

void RawRemove(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::pair<bool, std::string>> entries;
    while (dirent* e = ::readdir(dir)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
            continue;
        entries.emplace_back(e->d_type == DT_DIR, e->d_name);
    }
    ::closedir(dir);
    for (const auto& e : entries) {
        const std::string path = folder + e.second;
        if (e.first)
            RawRemove(path + "/");
        else
            ::unlink(path.c_str());
    }
    ::rmdir(folder.c_str());
}

struct RawFile {
    std::string Folder; // made before the file is written
    std::string Path;
    QByteArray Bytes;
};

// The folders and files a project's save writes, with the bytes it writes into them.
void CollectFiles(const QString& folder, std::vector<RawFile>& files) {
    DIR* dir = ::opendir(folder.toLocal8Bit().constData());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
            names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    for (const std::string& n : names) {
        const QString path = folder + QString::fromStdString(n);
        struct stat st;
        if (::lstat(path.toLocal8Bit().constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            CollectFiles(path + u'/', files);
        } else {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files.push_back({folder.toStdString(), path.toStdString(), f.readAll()});
        }
    }
}

void RawWrite(const std::vector<RawFile>& files) {
    const std::string* made = nullptr;
    for (const RawFile& f : files) {
        if (!made || *made != f.Folder) {
            ::mkdir(f.Folder.c_str(), 0777); // parents come first in the collected order
            made = &f.Folder;
        }
        const int fd = ::open(f.Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            continue;
        if (::write(fd, f.Bytes.constData(), size_t(f.Bytes.size())) < 0)
            std::perror("write");
        ::close(fd);
        const struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
        ::utimensat(AT_FDCWD, f.Path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

void Report(const char* what, double ms, double baseline) {
    std::printf("%-44s %10.1f ms   baseline %10.1f ms   ratio %.2f\n", what, ms, baseline, ms / baseline);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir temp(args.size() > 1 ? args[1] + QLatin1String("/vornix-bench-XXXXXX") : QString());
    const int repeats = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    const QString storage = temp.path() + QLatin1String("/VORNDATA");

    std::printf("card: %d projects x %d buildings x %d rooms x %d grilles in %s, best of %d runs\n", Projects,
                Buildings, Rooms, Grilles, qPrintable(temp.path()), repeats);
    {
        TVornApp root(storage);
        const double stamp = NowDateTime() - 1.0;
        for (int p = 0; p < Projects; ++p) {
            auto* project =
                static_cast<TVornProject*>(root.CreateChild(QStringLiteral("PROJECT_%1").arg(p + 1)));
            FillProject(*project, p);
            project->Save(stamp + p / 1440.0);
        }
    }

    const bool journalOnly = args.size() > 3 && args[3] == QLatin1String("journal");
    if (!journalOnly) {
        // 1a. The root's Load of the whole card.
        int records = 0;
        size_t bytes = 0;
        const auto [load, rawLoad] = BestPair(
            repeats,
            [&] {
                TVornApp root(storage);
                root.Load();
                records = root.ProgressSteps() / 2;
            },
            [&] { bytes = RawWalk(storage.toStdString() + "/", std::string()); });
        std::printf("records loaded: %d, data bytes read: %zu\n", records, bytes);
        Report("root Load, whole card", load, rawLoad);

        // 1b. One project's Save (remove the stored folder, write everything again).
        TVornApp root(storage);
        root.Load();
        auto* project = static_cast<TVornProject*>(root.FindChild(QStringLiteral("PROJECT_1")));
        project->Load();
        const QString projectFolder = project->StoredFolderPath();
        std::vector<RawFile> files;
        CollectFiles(projectFolder, files);
        const auto [save, rawSave] = BestPair(
            repeats, [&] { project->Save(NowDateTime()); },
            [&] {
                RawRemove(projectFolder.toStdString());
                ::mkdir(projectFolder.toLocal8Bit().constData(), 0777);
                RawWrite(files);
            });
        project->Save(NowDateTime());
        std::printf("files per project save: %zu\n", files.size());
        Report("project Save, one project", save, rawSave);

        // 2. Export and import of that project against libxml2 parsing the document alone.
        const QString file = temp.path() + QLatin1String("/project.vorn");
        ExportProject(project, file);
        const QByteArray path = file.toLocal8Bit();
        auto parse = [&] {
            xmlDoc* doc = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
            xmlFreeDoc(doc);
        };
        const auto [exportMs, parseForExport] = BestPair(
            repeats, [&] { ExportProject(project, file); }, parse);
        const auto [importMs, parseForImport] = BestPair(
            repeats,
            [&] {
                TVornProject target(QStringLiteral("PROJECT_X"), &root);
                ImportProject(&target, file);
            },
            parse);
        std::printf("exchange file: %lld bytes\n", static_cast<long long>(QFileInfo(file).size()));
        Report("ExportProject, one project", exportMs, parseForExport);
        Report("ImportProject, one project", importMs, parseForImport);
    }

    // 3. A read of the whole card with journaling, as the program does at start-up.
    const QString journalPath = temp.path() + QLatin1String("/journal/journal.sqlite");
    const auto removeJournal = [&] {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(journalPath + QLatin1String(suffix));
    };
    const auto loadAndRecord = [&](int& recorded) {
        TVornApp root(storage);
        root.Load();
        TVornJournal journal(journalPath);
        journal.Open();
        recorded = 0;
        for (int i = 0; i < root.ChildCount(); ++i)
            recorded += journal.RecordProject(*static_cast<TVornProject*>(root.ChildAt(i)));
    };
    const auto loadOnly = [&] {
        TVornApp root(storage);
        root.Load();
    };
    int recorded = 0;
    const auto [firstRead, firstBare] = BestPair(
        repeats,
        [&] {
            removeJournal();
            loadAndRecord(recorded);
        },
        loadOnly);
    const int firstReadings = recorded;
    // The journal as the first read left it, closed (its log written back).
    removeJournal();
    loadAndRecord(recorded);
    const qint64 journalBytes =
        QFileInfo(journalPath).size() + QFileInfo(journalPath + QLatin1String("-wal")).size();
    const auto [againRead, againBare] = BestPair(
        repeats, [&] { loadAndRecord(recorded); }, loadOnly);
    std::printf(
        "journal: %d readings on the first read, %d on a read again; %lld bytes, %.1f bytes per reading\n",
        firstReadings, recorded, static_cast<long long>(journalBytes),
        firstReadings > 0 ? double(journalBytes) / firstReadings : 0.0);
    Report("root Load + journal, first read", firstRead, firstBare);
    Report("root Load + journal, read again", againRead, againBare);
    return 0;
}
