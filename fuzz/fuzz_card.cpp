// Fuzzes the card tree: the input becomes a small storage folder such as a card could carry
// (projects, buildings, rooms and grilles as folders; their data files and list files with any
// bytes of the code page, every kind of line end and any last-write time; stray files and
// folders the loader must pass over). The tree is loaded, every project saved, and the tree
// loaded again: the second load must hold the same records, fields and order as the first, up
// to what the card format itself changes (labels upper-cased and cut). A project whose save
// fails must load exactly as before. A second save and load must change nothing more.

#include "fuzztempdir.h"
#include "recordsnapshot.h"

#include "model/cardtext.h"
#include "model/cardtimes.h"
#include "model/vornapp.h"
#include "model/vorndate.h"
#include "model/vornproject.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

namespace {

// The time every project is saved at (a FAT card keeps even seconds only).
const double SaveStamp = DateNumber(2021, 3, 14) + (10 * 3600 + 1) / 86400.0;

enum Level { ProjectLevel, BuildingLevel, RoomLevel, GrilleLevel };

const char* const TypicalNames[4][5] = {
    {"P1", "PROJECT_2", "Test", "KLANT 7", "ÄRGER"},
    {"B1", "BUILDING_2", "west", "Hal A", "B1 "},
    {"KITCHEN", "ROOM_1", "hall", "Büro", "ROOM_1234567890123"},
    {"SUPPLY 1", "EXHAUST 1", "SUPPLY2", "exhaust 3", "G"},
};

// Lines a data file typically holds: numbers in every form the reader meets, dates, unit ids.
const char* const TypicalLines[] = {
    "",          "+12.3",
    "-45.0",     "0",
    "-0.05",     "0.05",
    "12,5",      "abc",
    "  7",       "1e400",
    "-1e-400",   "1e300",
    "+.5",       "5.",
    "1e",        "14032021",
    "31022021",  "00000000",
    "2",         "3",
    "-1",        "99999999999",
    "SUPPLY",    "POSITION1",
    "\xe9t\xe9", "\x80\x81\x8d\x9f",
    " lead",     "trail ",
    "\t",        "+0.1",
    "-0.1",      "0.0999",
};

const char* const LineEnds[] = {"\r\n", "\n", "\r"};

// Characters a FAT card cannot hold in a name; "/" and NUL no file system can.
bool FatNameChar(QChar c) {
    return c.unicode() >= 0x20 && !QStringView(u"\"*/:<>?\\|").contains(c);
}

class TreeWriter {
public:
    explicit TreeWriter(FuzzedDataProvider& data)
        : data_(data) {}

    void Folder(const QString& path, Level level) {
        if (++folders_ > 24)
            return;
        if (!QDir().mkpath(path))
            return;
        const QString name = QDir(path).dirName();
        if (data_.ConsumeBool())
            DataFile(path, name, level);
        if (level == ProjectLevel) {
            static const char* const lists[] = {"FANPOSITION.DAT", "ROOMTYPE.DAT", "GRILLETYPE.DAT",
                                                "GRILLEPOSITION.DAT", "GRILLESITUATION.DAT"};
            for (const char* list : lists) {
                if (data_.ConsumeBool())
                    WriteFile(path + (data_.ConsumeBool() ? QString::fromLatin1(list)
                                                          : QString::fromLatin1(list).toLower()),
                              Lines(6));
            }
        }
        // Entries the loader passes over: a file without "." and a folder with one.
        if (data_.ConsumeProbability<float>() < 0.05f)
            WriteFile(path + QStringLiteral("NOTES"), Lines(2));
        if (data_.ConsumeProbability<float>() < 0.05f)
            QDir().mkpath(path + QStringLiteral("OLD.1/SUB"));
        if (level == GrilleLevel)
            return;
        const int children = data_.ConsumeIntegralInRange(0, 3);
        QSet<QString> taken;
        for (int i = 0; i < children; ++i) {
            const QString child = Name(Level(level + 1));
            // A card's file system holds one entry per name ignoring case.
            if (child.isEmpty() || taken.contains(child.toCaseFolded()))
                continue;
            taken.insert(child.toCaseFolded());
            Folder(path + child + u'/', Level(level + 1));
        }
    }

    QString Name(Level level) {
        if (data_.ConsumeBool())
            return QString::fromUtf8(TypicalNames[level][data_.ConsumeIntegralInRange(0, 4)]);
        QString name = DecodeCardText(QByteArray::fromStdString(data_.ConsumeRandomLengthString(16)));
        name.removeIf([](QChar c) { return !FatNameChar(c); });
        return name == QLatin1String(".") || name == QLatin1String("..") ? QString() : name;
    }

    QByteArray Line() {
        if (data_.ConsumeBool())
            return TypicalLines[data_.ConsumeIntegralInRange<size_t>(0, std::size(TypicalLines) - 1)];
        QByteArray line = QByteArray::fromStdString(data_.ConsumeRandomLengthString(24));
        line.replace('\r', ' ').replace('\n', ' ');
        return line;
    }

    QByteArray Lines(int most) {
        QByteArray bytes;
        const int n = data_.ConsumeIntegralInRange(0, most);
        for (int i = 0; i < n; ++i) {
            bytes += Line();
            if (i + 1 < n || data_.ConsumeBool())
                bytes += LineEnds[data_.ConsumeIntegralInRange(0, 2)];
        }
        return bytes;
    }

    void DataFile(const QString& folder, const QString& name, Level level) {
        static const int lineCounts[4] = {9, 11, 2, 6};
        // The name as the program writes it, or in another letter case (the card ignores case).
        const QString file = folder + (data_.ConsumeBool() ? name : name.toLower()) + QStringLiteral(".DAT");
        WriteFile(file, Lines(lineCounts[level] + 1));
        TLocalTime time;
        static const int years[] = {2021, 2021, 2021, 1980, 1979, 2107, 2108, 2200};
        time.Year = years[data_.ConsumeIntegralInRange(0, 7)];
        time.Month = data_.ConsumeIntegralInRange(1, 12);
        time.Day = data_.ConsumeIntegralInRange(1, 28);
        time.Hour = data_.ConsumeIntegralInRange(0, 23);
        time.Minute = data_.ConsumeIntegralInRange(0, 3);
        time.Second = data_.ConsumeIntegralInRange(0, 5);
        time.Millisecond = data_.ConsumeBool() ? 0 : 500;
        SystemFileTimes().SetLastWriteTime(file, time);
    }

    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

private:
    FuzzedDataProvider& data_;
    int folders_ = 0;
};

// With VORNIX_FUZZ_TREE set (when a finding's input is run again by hand), the generated tree
// is printed to stderr: every folder and file, the files' times and contents.
void PrintTree(const QString& storage) {
    QDirIterator it(storage, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        QByteArray line = path.mid(storage.size()).toUtf8();
        if (info.isFile()) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            line += "  " + info.lastModified().toString(Qt::ISODateWithMs).toUtf8() + "  \"" +
                    file.readAll().toPercentEncoding(" +-.,_") + '"';
        } else {
            line += '/';
        }
        std::fprintf(stderr, "%s\n", line.constData());
    }
}

// Two live children of one record that bear one name (ignoring case, as the card does) would be
// saved into one folder.
void RequireDistinctNames(const TVorn& record) {
    QSet<QString> names;
    for (int i = 0; i < record.ChildCount(); ++i) {
        const TVorn* child = record.ChildAt(i);
        if (!child || child->Deleted)
            continue;
        const QString key = child->Name.toCaseFolded();
        if (names.contains(key)) {
            std::fprintf(stderr, "two records below %s are named %s\n", qPrintable(record.Name),
                         qPrintable(child->Name));
            FuzzFinding("a load gives two records of one parent the same name");
        }
        names.insert(key);
        RequireDistinctNames(*child);
    }
}

// The projects of the storage folder by name (the root's order is that of the last saves).
std::map<QString, RecordSnapshot> LoadProjects(const QString& storage) {
    TVornApp app(storage);
    app.Load();
    std::map<QString, RecordSnapshot> projects;
    for (int i = 0; i < app.ChildCount(); ++i) {
        if (const auto* project = dynamic_cast<const TVornProject*>(app.ChildAt(i))) {
            RequireDistinctNames(*project);
            projects[project->Name] = ProjectSnapshot(*project);
        }
    }
    return projects;
}

// Loads the tree, saves every project and returns the names of those whose save failed.
QSet<QString> SaveAll(const QString& storage) {
    TVornApp app(storage);
    app.Load();
    QSet<QString> failed;
    for (int i = 0; i < app.ChildCount(); ++i) {
        TVorn* project = app.ChildAt(i);
        const QString name = project->Name;
        if (!project->Save(SaveStamp))
            failed.insert(name);
    }
    return failed;
}

void Compare(const char* what, const std::map<QString, RecordSnapshot>& expected,
             const std::map<QString, RecordSnapshot>& found, bool roundTrip, const QSet<QString>& failed) {
    for (const auto& [name, before] : expected) {
        const auto after = found.find(name);
        const bool saved = !failed.contains(name);
        const bool roundTripped = saved && roundTrip;
        const RecordSnapshot wanted = roundTripped ? AfterCardRoundTrip(before) : before;
        if (after == found.end()) {
            PrintDifference(what, wanted, {});
            FuzzFinding(saved ? "a saved project is missing at the next load"
                              : "a project whose save failed is missing at the next load");
        }
        if (roundTripped ? !MatchesAfterCardRoundTrip(before, after->second) : after->second != wanted) {
            PrintDifference(what, wanted, after->second);
            FuzzFinding(saved ? "a saved project loads with other records"
                              : "a project whose save failed loads with other records");
        }
    }
    if (found.size() != expected.size()) {
        for (const auto& [name, records] : found) {
            if (!expected.count(name))
                PrintDifference(what, {}, records);
        }
        FuzzFinding("the next load holds a project that was not there before");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Times as a FAT card keeps them: even seconds, no fraction.
    static TFatFileTimes fatTimes;
    SetCardFileTimes(&fatTimes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    ClearFuzzTempDir();
    const QString storage = FuzzTempDir() + QStringLiteral("VORNDATA");
    FuzzedDataProvider data(bytes, size);
    TreeWriter writer(data);
    QDir().mkpath(storage);
    const int projects = data.ConsumeIntegralInRange(0, 2);
    QSet<QString> taken;
    for (int i = 0; i < projects; ++i) {
        const QString name = writer.Name(ProjectLevel);
        if (name.isEmpty() || taken.contains(name.toCaseFolded()))
            continue;
        taken.insert(name.toCaseFolded());
        writer.Folder(storage + u'/' + name + u'/', ProjectLevel);
    }

    if (std::getenv("VORNIX_FUZZ_TREE"))
        PrintTree(storage);
    const auto first = LoadProjects(storage);
    const QSet<QString> failed = SaveAll(storage);
    const auto second = LoadProjects(storage);
    Compare("first save", first, second, true, failed);
    const QSet<QString> failedAgain = SaveAll(storage);
    const auto third = LoadProjects(storage);
    Compare("second save", second, third, false, failedAgain);
    return 0;
}
