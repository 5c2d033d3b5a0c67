#include "tools/cardcheck.h"
#include "tools/quietopen.h"

#include "model/cardnumbers.h"
#include "model/cardtext.h"
#include "model/dts2d.h"
#include "model/exchange.h"
#include "model/grilleorder.h"
#include "model/vorn.h"
#include "platform/core/filetimes.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

const char* const CardProblemTextIds[] = {
    "CHECK_NAME_NOT_FOLDER",   "CHECK_NAME_NOT_UTF8", "CHECK_CASE_TWIN",      "CHECK_DATA_FILE_MISSING",
    "CHECK_TOO_MANY_CHILDREN", "CHECK_FEW_LINES",     "CHECK_NOT_A_NUMBER",   "CHECK_LINE_TOO_LONG",
    "CHECK_SAME_TIME",         "CHECK_LIST_REPEAT",   "CHECK_ROOM_NAME",      "CHECK_NAME_NOT_SAVED",
    "CHECK_NAME_TOO_LONG",     "CHECK_LINE_NOT_XML",  "CHECK_FILE_TOO_LARGE", "CHECK_UNREADABLE",
};
const int CardProblemKindCount = int(sizeof CardProblemTextIds / sizeof CardProblemTextIds[0]);

namespace {

enum Level { RootLevel, ProjectLevel, BuildingLevel, RoomLevel, GrilleLevel };

// ---- Reading without a trace ----------------------------------------------------------------

struct RawEntry {
    QByteArray Name;
    bool Folder = false; // a real folder, not a symbolic link to one
    bool File = false;   // a regular file, not a symbolic link to one
};

bool ListQuietly(const QByteArray& folder, std::vector<RawEntry>& entries, int& error) {
    entries.clear();
    const int fd = OpenQuietly(folder, O_DIRECTORY);
    if (fd < 0) {
        error = errno;
        return false;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        error = errno;
        ::close(fd);
        return false;
    }
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            error = errno;
            break;
        }
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        RawEntry entry;
        entry.Name = QByteArray(n);
        struct stat st {};
        if (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            entry.Folder = S_ISDIR(st.st_mode);
            entry.File = S_ISREG(st.st_mode);
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const RawEntry& a, const RawEntry& b) { return a.Name < b.Name; });
    return error == 0;
}

// Reads the whole file. False with the error, or with tooLarge set (and the size known so far)
// for a file larger than any the program reads.
bool ReadQuietly(const QByteArray& path, QByteArray& content, int& error, bool& tooLarge, qint64& size) {
    content.clear();
    tooLarge = false;
    const int fd = OpenQuietly(path, 0);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > MaxCardFileBytes) {
        ::close(fd);
        tooLarge = true;
        size = st.st_size;
        return false;
    }
    char buffer[65536];
    for (;;) {
        if (content.size() > MaxCardFileBytes) {
            ::close(fd);
            tooLarge = true;
            size = content.size();
            return false;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        content.append(buffer, got);
    }
    ::close(fd);
    return true;
}

// Valid UTF-8 comes back unchanged from a round trip; anything else has had its invalid bytes
// replaced.
bool IsUtf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A name as it can be shown: valid UTF-8 as it is, anything else with its bytes above 0x7F
// written as \xNN.
QString ShownName(const QByteArray& bytes) {
    if (IsUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString shown;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        shown += b < 0x80 ? QString(QLatin1Char(c)) : QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return shown;
}

// ---- What the program reads ----------------------------------------------------------------

// A line the program reads as a flow or measured value holds one number and nothing else
// (the program takes the longest numeric prefix: "12,5" would read as 12.0).
bool IsWholeNumber(const QString& line) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[ \t\n\v\f\r]*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?[ \t\n\v\f\r]*$)"));
    if (!number.match(line).hasMatch())
        return false;
    bool ok = false;
    const double value = line.trimmed().toDouble(&ok);
    return ok && IsStorableFlow(value);
}

bool IsUnitId(const QString& line, int count) {
    static const QRegularExpression integer(QStringLiteral(R"(^[ \t\n\v\f\r]*\+?0*(\d+)[ \t\n\v\f\r]*$)"));
    const QRegularExpressionMatch m = integer.match(line);
    if (!m.hasMatch())
        return false;
    const QString digits = m.captured(1);
    return digits.size() == 1 && digits.toInt() >= 1 && digits.toInt() <= count;
}

bool IsCardDate(const QString& line) {
    DateTimeStr2Double converter;
    converter.SetFormat(QStringLiteral("DDMMYYYY"));
    double value = 0.0;
    return converter.Convert(line, value);
}

// Lines each level reads as text, which exports and reports carry (a room's name line only when
// it names the room, which a control character keeps it from doing).
const std::vector<int>& TextLinesOf(Level level) {
    static const std::vector<int> project{1, 2, 3, 4, 8};
    static const std::vector<int> building{1, 2, 3, 10};
    static const std::vector<int> room{0};
    static const std::vector<int> grille{0, 1, 2};
    static const std::vector<int> none;
    switch (level) {
    case ProjectLevel:
        return project;
    case BuildingLevel:
        return building;
    case RoomLevel:
        return room;
    case GrilleLevel:
        return grille;
    default:
        return none;
    }
}

enum class LineKind { Label, Flow, Measured, Unit, Date };

struct LineRule {
    int Index;
    LineKind Kind;
    int Limit; // Label: characters kept; Unit: number of units
};

struct LevelRules {
    int Lines; // how many lines the level reads
    std::vector<LineRule> Rules;
};

const LevelRules& RulesOf(Level level) {
    static const LevelRules project{9,
                                    {{5, LineKind::Date, 0}, {6, LineKind::Unit, 3}, {7, LineKind::Unit, 2}}};
    static const LevelRules building{11,
                                     {{4, LineKind::Flow, 0},
                                      {5, LineKind::Flow, 0},
                                      {6, LineKind::Flow, 0},
                                      {7, LineKind::Measured, 0},
                                      {8, LineKind::Measured, 0},
                                      {9, LineKind::Measured, 0}}};
    static const LevelRules room{2, {{0, LineKind::Label, 12}, {1, LineKind::Label, 14}}};
    static const LevelRules grille{6,
                                   {{0, LineKind::Label, 14},
                                    {1, LineKind::Label, 14},
                                    {2, LineKind::Label, 14},
                                    {3, LineKind::Flow, 0},
                                    {4, LineKind::Measured, 0},
                                    {5, LineKind::Measured, 0}}};
    static const LevelRules none{0, {}};
    switch (level) {
    case ProjectLevel:
        return project;
    case BuildingLevel:
        return building;
    case RoomLevel:
        return room;
    case GrilleLevel:
        return grille;
    default:
        return none;
    }
}

// The five list files of a project and how many characters the records keep of an entry
// (0: the whole entry, for the fan positions, which buildings store as free text).
struct ListFile {
    const char* Name;
    int Limit;
};
const ListFile ListFiles[] = {
    {"FANPOSITION.DAT", 0},     {"ROOMTYPE.DAT", 12},        {"GRILLETYPE.DAT", 14},
    {"GRILLEPOSITION.DAT", 14}, {"GRILLESITUATION.DAT", 14},
};

// ---- The walk ------------------------------------------------------------------------------

// The names a line about children sharing a time (or a spelling) shows at most.
constexpr int SharedTimeNamesShown = 5;

class Checker {
public:
    std::vector<TCardProblem> Problems;

    void Add(const QString& path, const char* id, const QString& argument = QString()) {
        Problems.push_back(TCardProblem{path, id, argument});
    }

    // Checks a record's folder and everything below it. `dosTime` receives the DOS time of the
    // record's data file; false when it has none.
    bool CheckFolder(const QByteArray& native, const QString& shown, const QString& name, Level level,
                     quint32& dosTime) {
        std::vector<RawEntry> entries;
        int error = 0;
        if (!ListQuietly(native, entries, error)) {
            Add(shown, "CHECK_UNREADABLE", QString::fromLocal8Bit(std::strerror(error)));
            return false;
        }
        CheckNames(entries, shown);

        std::vector<const RawEntry*> children;
        for (const RawEntry& e : entries) {
            if (!e.Folder || level == GrilleLevel || e.Name.startsWith('.') || !IsUtf8(e.Name))
                continue;
            const QString childName = QString::fromUtf8(e.Name);
            if (childName.contains(u'.')) {
                Add(shown + u'/' + childName, "CHECK_NAME_NOT_FOLDER", QStringLiteral("\".\""));
                continue;
            }
            CheckSavableName(shown + u'/' + childName, childName);
            children.push_back(&e);
        }
        if (int(children.size()) > TVorn::MaxStoredChildren)
            Add(shown, "CHECK_TOO_MANY_CHILDREN", QString::number(children.size()));

        std::map<quint32, QStringList> byTime;
        for (const RawEntry* child : children) {
            const QString childName = QString::fromUtf8(child->Name);
            quint32 time = 0;
            if (CheckFolder(native + '/' + child->Name, shown + u'/' + childName, childName, Level(level + 1),
                            time))
                byTime[time] << childName;
        }
        CheckSharedTimes(shown, level, byTime);

        if (level == ProjectLevel)
            CheckListFiles(native, shown, entries);
        if (level == RootLevel)
            return false;
        return CheckDataFile(native, shown, name, level, entries, dosTime);
    }

private:
    // One line for the folder, however many of its children share a time: how many do, and the
    // first few of their names. A line per child naming every other one would grow with the
    // square of their number (16,000 buildings of one time: gigabytes).
    void CheckSharedTimes(const QString& shown, Level level, const std::map<quint32, QStringList>& byTime) {
        QStringList sharing;
        for (auto [time, names] : byTime) {
            // A room keeps the grilles the program named in the order of their numbers, whatever
            // their times: the hood writing two of them within two seconds changes nothing.
            if (level == RoomLevel)
                names.removeIf([](const QString& n) {
                    return !ProgramGrilleNumber(n, true).isEmpty() ||
                           !ProgramGrilleNumber(n, false).isEmpty();
                });
            if (names.size() >= 2)
                sharing << names;
        }
        if (sharing.isEmpty())
            return;
        sharing.sort();
        QStringList named = sharing.mid(0, SharedTimeNamesShown);
        if (sharing.size() > SharedTimeNamesShown)
            named << QStringLiteral("...");
        Add(shown, "CHECK_SAME_TIME",
            QString::number(sharing.size()) + QStringLiteral(": ") + named.join(QStringLiteral(", ")));
    }

    // A record folder the program reads but whose name a save refuses to write again.
    void CheckSavableName(const QString& shown, const QString& name) {
        switch (StorableNameFault(name)) {
        case NameFault::Character: {
            QString held;
            for (const QChar c : name) {
                if (c == u'\\' || c.category() == QChar::Other_Control) {
                    held = c == u'\\' ? QStringLiteral("\"\\\"")
                                      : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                    break;
                }
            }
            Add(shown, "CHECK_NAME_NOT_SAVED", held);
            break;
        }
        case NameFault::TooLong:
            Add(shown, "CHECK_NAME_TOO_LONG", QString::number(QFile::encodeName(name).size()));
            break;
        case NameFault::None:
            break;
        }
    }

    // Names that are not valid UTF-8, and names that a card's file system cannot tell apart.
    void CheckNames(const std::vector<RawEntry>& entries, const QString& shown) {
        std::map<QString, QStringList> folded;
        for (const RawEntry& e : entries) {
            if (!IsUtf8(e.Name)) {
                Add(shown + u'/' + ShownName(e.Name), "CHECK_NAME_NOT_UTF8");
                continue;
            }
            const QString n = QString::fromUtf8(e.Name);
            folded[n.toCaseFolded()] << n;
        }
        for (const auto& [key, names] : folded) {
            if (names.size() < 2)
                continue;
            // Each names at most a few of its twins: a name of 14 letters has 16,384 spellings,
            // and every line naming every other one would grow with the square of their number.
            for (const QString& n : names) {
                QStringList others = names;
                others.removeOne(n);
                if (others.size() > SharedTimeNamesShown) {
                    others = others.mid(0, SharedTimeNamesShown);
                    others << QStringLiteral("...");
                }
                Add(shown + u'/' + n, "CHECK_CASE_TWIN", others.join(QStringLiteral(", ")));
            }
        }
    }

    // The entry that the program opens for a file name: the exact name, else one that differs
    // in case only; only regular files count.
    static const RawEntry* FindFile(const std::vector<RawEntry>& entries, const QString& name) {
        const RawEntry* ignoringCase = nullptr;
        for (const RawEntry& e : entries) {
            if (!e.File || !IsUtf8(e.Name))
                continue;
            const QString n = QString::fromUtf8(e.Name);
            if (n == name)
                return &e;
            if (!ignoringCase && n.compare(name, Qt::CaseInsensitive) == 0)
                ignoringCase = &e;
        }
        return ignoringCase;
    }

    bool ReadLines(const QByteArray& native, const QString& shown, QStringList& lines) {
        QByteArray content;
        int error = 0;
        bool tooLarge = false;
        qint64 size = 0;
        if (!ReadQuietly(native, content, error, tooLarge, size)) {
            if (tooLarge)
                Add(shown, "CHECK_FILE_TOO_LARGE", QString::number(size));
            else
                Add(shown, "CHECK_UNREADABLE", QString::fromLocal8Bit(std::strerror(error)));
            return false;
        }
        lines = SplitCardLines(content);
        return true;
    }

    bool CheckDataFile(const QByteArray& native, const QString& shown, const QString& name, Level level,
                       const std::vector<RawEntry>& entries, quint32& dosTime) {
        const QString dataName = name + QLatin1String(".DAT");
        const RawEntry* file = FindFile(entries, dataName);
        if (!file) {
            Add(shown, "CHECK_DATA_FILE_MISSING", dataName);
            return false;
        }
        const QByteArray nativeFile = native + '/' + file->Name;
        const QString shownFile = shown + u'/' + QString::fromUtf8(file->Name);
        TLocalTime time;
        const bool dated = SystemFileTimes().LastWriteTime(QFile::decodeName(nativeFile), time);
        if (dated)
            dosTime = DosDateTime(time);

        QStringList lines;
        if (!ReadLines(nativeFile, shownFile, lines))
            return dated;
        const LevelRules& rules = RulesOf(level);
        if (lines.size() < rules.Lines)
            Add(shownFile, "CHECK_FEW_LINES", QStringLiteral("%1/%2").arg(lines.size()).arg(rules.Lines));
        // A building without a measured result does not read its other two measured lines.
        const bool buildingMeasured = level != BuildingLevel || !lines.value(9).isEmpty();
        for (const LineRule& rule : rules.Rules) {
            if (rule.Index >= lines.size())
                continue;
            const QString& line = lines[rule.Index];
            const QString lineNumber = QString::number(rule.Index + 1);
            bool fine = true;
            switch (rule.Kind) {
            case LineKind::Label:
                if (line.size() > rule.Limit)
                    Add(shownFile, "CHECK_LINE_TOO_LONG", lineNumber);
                break;
            case LineKind::Flow:
                fine = line.trimmed().isEmpty() || IsWholeNumber(line);
                break;
            case LineKind::Measured:
                fine = !buildingMeasured || line.isEmpty() || IsWholeNumber(line);
                break;
            case LineKind::Unit:
                fine = IsUnitId(line, rule.Limit);
                break;
            case LineKind::Date:
                fine = IsCardDate(line);
                break;
            }
            if (!fine)
                Add(shownFile, "CHECK_NOT_A_NUMBER", lineNumber);
        }
        for (const int index : TextLinesOf(level)) {
            if (index < lines.size() && !IsExchangeText(lines[index]))
                Add(shownFile, "CHECK_LINE_NOT_XML", QString::number(index + 1));
        }
        if (level == RoomLevel && lines.size() >= 2) {
            // The room takes the name its data file gives it as written, when that name can be a
            // folder, and the next save moves it there.
            const QString& named = lines[1];
            if (IsStorableName(named) && named != name)
                Add(shown, "CHECK_ROOM_NAME", named);
        }
        return dated;
    }

    void CheckListFiles(const QByteArray& native, const QString& shown,
                        const std::vector<RawEntry>& entries) {
        for (const ListFile& list : ListFiles) {
            const RawEntry* file = FindFile(entries, QLatin1String(list.Name));
            if (!file)
                continue;
            const QString shownFile = shown + u'/' + QString::fromUtf8(file->Name);
            QStringList lines;
            if (!ReadLines(native + '/' + file->Name, shownFile, lines))
                continue;
            QSet<QString> seen;
            QSet<QString> reported;
            for (int i = 0; i < lines.size(); ++i) {
                const QString& entry = lines[i];
                if (list.Limit > 0 && entry.size() > list.Limit)
                    Add(shownFile, "CHECK_LINE_TOO_LONG", QString::number(i + 1));
                if (!IsExchangeText(entry))
                    Add(shownFile, "CHECK_LINE_NOT_XML", QString::number(i + 1));
                const QString key = entry.toCaseFolded();
                if (seen.contains(key) && !reported.contains(key)) {
                    Add(shownFile, "CHECK_LIST_REPEAT", entry);
                    reported.insert(key);
                }
                seen.insert(key);
            }
        }
    }
};

} // namespace

std::vector<TCardProblem> CheckCardStorage(const QString& storageFolder) {
    Checker checker;
    quint32 unused = 0;
    checker.CheckFolder(QFile::encodeName(storageFolder), storageFolder, QString(), RootLevel, unused);
    return std::move(checker.Problems);
}
