// Load and Save of a large card tree against a raw baseline that walks the same folders and
// reads (or writes and stamps) the same files with plain system calls.
//
//   vornix_bench [BUILDINGS ROOMS GRILLES [FOLDER]]     (default 200 50 4, a temporary folder)
//
// Prints the best of three runs of each, their ratios and the peak memory per record.

#include "model/cardfolder.h"
#include "model/vorn.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class BenchProject : public TVorn {
public:
    using TVorn::TVorn;
    TVorn* CreateChild(const QString& name) override {
        return AppendChild(name, std::make_unique<TVornBuilding>(name, this));
    }
    bool ReadXml(const DomNode&) override { return false; }
};

class BenchRoot : public TVorn {
public:
    using TVorn::TVorn;
    TVorn* CreateChild(const QString& name) override {
        return AppendChild(name, std::make_unique<BenchProject>(name, this));
    }
    bool ReadXml(const DomNode&) override { return false; }
};

long StatusKb(const char* field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts a new peak: the kernel resets the peak resident size to the present one.
void ResetPeak() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

int CountRecords(const TVorn& r) {
    int n = 1;
    for (int i = 0; i < r.ChildCount(); ++i)
        n += CountRecords(*r.ChildAt(i));
    return n;
}

// --- the raw baseline --------------------------------------------------------------------------

// Walks a record folder as the tree does: lists it, stats each child folder's data file (the
// order key), walks the child folders, reads the folder's own data file.
long RawLoad(const std::string& folder, const std::string& name) {
    long files = 0;
    std::vector<std::string> children;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (e->d_type != DT_DIR || std::strchr(e->d_name, '.'))
                continue;
            children.emplace_back(e->d_name);
            struct stat st {};
            const std::string dat = folder + "/" + e->d_name + "/" + e->d_name + ".DAT";
            ::stat(dat.c_str(), &st);
        }
        ::closedir(d);
    }
    for (const std::string& c : children)
        files += RawLoad(folder + "/" + c, c);
    const std::string dat = folder + "/" + name + ".DAT";
    const int fd = ::open(dat.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char buffer[4096];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
        ++files;
    }
    return files;
}

struct RawRecord {
    std::string Folder;
    std::string File;
    QByteArray Bytes;
    struct timespec Stamp[2];
};

// The same folders and files as a save writes, in the same order (children before their
// parent's data file), with their bytes ready.
void Plan(const TVorn& r, double stamp, std::vector<RawRecord>& plan) {
    const size_t n = r.Children.size();
    for (size_t i = 0; i < n; ++i)
        Plan(*r.Children[i].Record, stamp - double(n - i) * 2.0 / 86400.0, plan);
    RawRecord rec;
    rec.Folder = QFile::encodeName(r.FolderPath()).toStdString();
    rec.File = QFile::encodeName(r.DataFilePath()).toStdString();
    QFile f(r.DataFilePath());
    if (f.open(QIODevice::ReadOnly))
        rec.Bytes = f.readAll();
    struct stat st {};
    ::stat(rec.File.c_str(), &st);
    rec.Stamp[0] = rec.Stamp[1] = st.st_mtim;
    plan.push_back(std::move(rec));
}

void RawSave(const std::vector<RawRecord>& plan) {
    // The plan lists children first; create folders top-down like the save does.
    for (auto it = plan.rbegin(); it != plan.rend(); ++it)
        ::mkdir(it->Folder.c_str(), 0777);
    for (const RawRecord& r : plan) {
        const int fd = ::open(r.File.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            continue;
        ssize_t w = ::write(fd, r.Bytes.constData(), size_t(r.Bytes.size()));
        (void)w;
        ::close(fd);
        ::utimensat(AT_FDCWD, r.File.c_str(), r.Stamp, 0);
    }
}

void RemoveAll(const QString& folder) {
    QDir(folder).removeRecursively();
}

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int buildings = args.size() > 3 ? args[1].toInt() : 200;
    const int rooms = args.size() > 3 ? args[2].toInt() : 50;
    const int grilles = args.size() > 3 ? args[3].toInt() : 4;
    QTemporaryDir temp(args.size() > 4 ? args[4] + "/vornbench-XXXXXX"
                                       : QDir::tempPath() + "/vornbench-XXXXXX");
    if (!temp.isValid()) {
        std::fprintf(stderr, "cannot create a working folder\n");
        return 1;
    }
    const QString storage = temp.path() + "/VORNDATA";
    const double stamp = NowDateTime();

    // The tree, written one building at a time so that the measurements start from a small heap.
    // A record stores at most 100 children: the buildings are spread over projects of 100.
    const int projects = (buildings + TVorn::MaxStoredChildren - 1) / TVorn::MaxStoredChildren;
    {
        BenchRoot root(storage, nullptr);
        for (int p = 0; p < projects; ++p) {
            TVorn* project = root.CreateChild(QStringLiteral("P%1").arg(p + 1));
            project->Lines = QStringList{project->Name};
            const int first = p * TVorn::MaxStoredChildren;
            const int count = std::min(buildings - first, int(TVorn::MaxStoredChildren));
            for (int b = 0; b < count; ++b) {
                auto* building = static_cast<TVornBuilding*>(
                    project->CreateChild(QStringLiteral("BUILDING_%1").arg(first + b + 1)));
                building->FanPositionIn = "ROOF";
                building->FanPositionOut = "CELLAR";
                building->FanType = "EC 400";
                building->Remarks = "north wing";
                for (int r = 0; r < rooms; ++r) {
                    auto* room = static_cast<TVornRoom*>(
                        building->CreateChild(QStringLiteral("KITCHEN%1").arg(r + 1)));
                    room->RoomType = "KITCHEN";
                    for (int g = 0; g < grilles; ++g) {
                        const bool supply = g % 2 == 0;
                        auto* grille = static_cast<TVornGrille*>(room->CreateChild(
                            QStringLiteral("%1%2").arg(supply ? "SUPPLY" : "EXHAUST").arg(g / 2 + 1)));
                        grille->GrilleType = "DISC";
                        grille->Position = "CEILING";
                        grille->Situation = "FREE";
                        grille->DesignFlow = supply ? 45.5 : -45.5;
                        grille->HasMeasuredFlow = true;
                        grille->MeasuredFlow = supply ? 44.1 : -46.3;
                        grille->HasMeasuredTemp = true;
                        grille->MeasuredTemp = 21.4;
                    }
                }
                building->Save(stamp - double(count - b) * 2.0 / 86400.0);
                project->ClearChildren();
            }
            project->Save(stamp);
        }
    }

    const std::string rootFolder = QFile::encodeName(storage).toStdString();
    double rawLoad = 1e300, load = 1e300, rawSave = 1e300, save = 1e300;
    long loadPeakKb = 0, savePeakKb = 0, treeKb = 0;
    size_t heapBytes = 0;
    int records = 0;
    long rawFiles = 0;

    for (int round = 0; round < 3; ++round) {
        // The model first in the first round, on a small heap: its memory figures come from there.
        QElapsedTimer t;
        BenchRoot root(storage, nullptr);
        const size_t heapBefore = mallinfo2().uordblks;
        ResetPeak();
        const long before = StatusKb("VmRSS:");
        t.start();
        root.Load();
        const double loaded = Ms(t);
        if (round == 0) {
            loadPeakKb = StatusKb("VmHWM:") - before;
            treeKb = StatusKb("VmRSS:") - before;
            heapBytes = mallinfo2().uordblks - heapBefore;
        }
        load = std::min(load, loaded);
        records = CountRecords(root) - 1;

        t.restart();
        rawFiles = 0;
        for (int p = 0; p < root.ChildCount(); ++p) {
            const std::string name = QFile::encodeName(root.ChildAt(p)->Name).toStdString();
            rawFiles += RawLoad(rootFolder + "/" + name, name);
        }
        rawLoad = std::min(rawLoad, Ms(t));

        // Saves, each of a folder removed beforehand (the removal is not timed).
        for (int p = 0; p < root.ChildCount(); ++p)
            RemoveAll(root.ChildAt(p)->FolderPath());
        if (round == 0)
            ResetPeak();
        const long beforeSave = StatusKb("VmRSS:");
        t.restart();
        for (int p = 0; p < root.ChildCount(); ++p)
            root.ChildAt(p)->Save(stamp);
        save = std::min(save, Ms(t));
        if (round == 0)
            savePeakKb = StatusKb("VmHWM:") - beforeSave;

        std::vector<RawRecord> plan;
        for (int p = 0; p < root.ChildCount(); ++p)
            Plan(*root.ChildAt(p), stamp, plan);
        for (int p = 0; p < root.ChildCount(); ++p)
            RemoveAll(root.ChildAt(p)->FolderPath());
        t.restart();
        RawSave(plan);
        rawSave = std::min(rawSave, Ms(t));
    }

    std::printf("tree: %d buildings x %d rooms x %d grilles in %d projects = %d records (%ld data files)\n",
                buildings, rooms, grilles, projects, records, rawFiles);
    std::printf("load: %9.1f ms   raw baseline %9.1f ms   ratio %.2f\n", load, rawLoad, load / rawLoad);
    std::printf("save: %9.1f ms   raw baseline %9.1f ms   ratio %.2f\n", save, rawSave, save / rawSave);
    std::printf("memory per record: heap of the loaded tree %.0f bytes; resident growth during load %.0f "
                "bytes at its peak, %.0f bytes after; peak growth during save %.0f bytes\n",
                double(heapBytes) / records, loadPeakKb * 1024.0 / records, treeKb * 1024.0 / records,
                savePeakKb * 1024.0 / records);
    return 0;
}
