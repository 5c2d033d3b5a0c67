// Fuzzes the reports: the report document and the shipped style sheets vornhtm.xsl and
// vornxls.xsl through the real transformation, under small time and output limits.
//
// The input's first byte chooses what the rest is:
// - even: the report settings (letterhead, tolerance profile) and a project, read from the
//   bytes field by field (unit choices, texts of any characters, up to four buildings of up to
//   four rooms of up to four grilles with their design and measured flows and temperatures,
//   some buildings deleted), reported as the print and spreadsheet buttons do. Both style
//   sheets must accept every document the program makes: a failure other than a limit is a
//   finding, and the workbook must be well-formed XML.
// - 3 modulo 4: a style sheet of the card's own (a changed vornhtm.xsl), up to the first NUL,
//   applied to the report document that follows (a small one when nothing follows), run as the
//   program runs it: in the card tool's helper process, under its memory cap and ended at the
//   time limit. Crafted sheets that copy a tree into itself, double a string in a loop or sit in
//   one long XPath call must stop at a limit. Any outcome but a crash or a sanitizer report of
//   this process is fine (the libraries may crash in the helper once its cap refuses memory:
//   that is the memory limit).
// - 1 modulo 4: a report document as text, as a damaged or hand-made vorn<k>.xml would be. Any
//   outcome but a crash or a sanitizer report is fine.
// A run stopped at a limit is no finding: a busy machine can make any run slow.

#include "fuzztempdir.h"

#include "model/report.h"
#include "model/reportsettings.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/dom.h"
#include "xml/languagexml.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Limits small enough for thousands of runs, large enough for any project the generator makes.
constexpr std::chrono::milliseconds TimeLimit{3000};
constexpr qint64 OutputLimit = 4 * 1024 * 1024;
constexpr qint64 MemoryLimit = 64 * 1024 * 1024;

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size)
        : data_(data)
        , size_(size) {}
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int Int(int count) { return Byte() % count; }
    bool Bit() { return Byte() & 1; }
    // A text of up to 15 characters from a set with XML's specials, letters of Latin-1 and
    // beyond, and a character XML cannot carry.
    QString Text() {
        static const char16_t Chars[] = u"AZaz09_ &<>\"'%;:/.-\u00E9\u00DF\u00B3\u20AC\u4E2D\u0001\t";
        const int length = Int(16);
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(Chars[Int(int(std::size(Chars)) - 1)]);
        return text;
    }
    // Flows as the card keeps them: one decimal, from small to large, either sign.
    double Flow() {
        const int magnitude = Int(4);
        const int value = int(Byte()) << 8 | Byte();
        const double flow = (value - 32768) / 10.0 * (magnitude == 3 ? 1000.0 : magnitude == 2 ? 10.0 : 1.0);
        return Bit() ? flow : double(int(flow));
    }
    const uint8_t* Rest() const { return data_ + pos_; }
    size_t RestSize() const { return size_ - pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The letterhead and a tolerance profile, custom tolerances anywhere in their range.
TReportSettings MakeSettings(ByteReader& in) {
    TReportSettings settings;
    if (!in.Bit())
        return settings;
    settings.Company = in.Text();
    settings.Address = in.Text() + u'\n' + in.Text();
    settings.Logo = in.Text();
    settings.Technician = in.Text();
    settings.Instrument = in.Text();
    settings.CalibrationDate = in.Text();
    const TToleranceProfile profiles[] = {TToleranceProfile::EN12599, TToleranceProfile::Tight,
                                          TToleranceProfile::Custom};
    settings.Profile = profiles[in.Int(3)];
    settings.Custom.Room = MinTolerance + in.Int(MaxTolerance);
    settings.Custom.Building = MinTolerance + in.Int(MaxTolerance);
    return settings;
}

std::unique_ptr<TVornProject> MakeProject(ByteReader& in) {
    auto project = std::make_unique<TVornProject>(QStringLiteral("FUZZ"), nullptr);
    project->SetFlowUnit(1 + in.Int(3));
    project->SetTempUnit(1 + in.Int(2));
    project->ProjectNumber = in.Text();
    project->Client = in.Text();
    project->Executer = in.Text();
    project->VornNumber = in.Text();
    project->Remarks = in.Text();
    project->Date = 40000 + in.Int(5000);
    const int buildings = in.Int(5);
    for (int b = 0; b < buildings; ++b) {
        auto* building = static_cast<TVornBuilding*>(project->CreateChild(QStringLiteral("B%1").arg(b)));
        building->Name = in.Text();
        building->FanType = in.Text();
        building->FanPositionIn = in.Text();
        building->FanPositionOut = in.Text();
        const int rooms = in.Int(5);
        for (int r = 0; r < rooms; ++r) {
            auto* room = static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("R%1").arg(r)));
            room->Name = in.Text();
            room->RoomType = in.Text();
            const int grilles = in.Int(5);
            for (int g = 0; g < grilles; ++g) {
                const bool supply = in.Bit();
                auto* grille = static_cast<TVornGrille*>(room->CreateChild(
                    (supply ? QLatin1String("SUPPLY") : QLatin1String("EXHAUST")) + QString::number(g + 1)));
                grille->DesignFlow = in.Flow();
                grille->GrilleType = in.Text();
                grille->Position = in.Text();
                grille->Situation = in.Text();
                grille->HasMeasuredFlow = in.Bit();
                grille->MeasuredFlow = grille->HasMeasuredFlow ? in.Flow() : 0.0;
                grille->HasMeasuredTemp = in.Bit();
                grille->MeasuredTemp = grille->HasMeasuredTemp ? in.Flow() / 100.0 : 0.0;
            }
        }
    }
    // Some buildings deleted, as the selection window and the building buttons leave them.
    for (int b = buildings - 1; b >= 0; --b)
        if (in.Int(4) == 0)
            project->DeleteChild(project->ChildAt(b));
    return project;
}

// The shipped style sheets in the fuzzer's folder, as on a prepared card; the shipped catalogue
// as the active one, for the texts the report document carries.
void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString resources = QStringLiteral(VORNIX_SOURCE_DIR "/resources/");
    for (const char* name : {"vornhtm.xsl", "vornxls.xsl", "vornlanguage.xml"})
        if (!QFile::copy(resources + QLatin1String(name), FuzzTempDir() + QLatin1String(name)))
            std::abort();
    static TVornLanguageXml catalogue(QStringLiteral("ENG"), FuzzTempDir());
    LanguageXml = &catalogue;
}

// The run's result with its catalogue message still unresolved, so that a stop at a limit can
// be told from a failure by its message id.
TReportResult Run(const QString& text, const QString& kind, bool helper = false) {
    TransformControl control(TimeLimit, OutputLimit, MemoryLimit);
    if (helper)
        control.SetHelper(QStringLiteral(VORNIX_HELPER));
    return WriteReportFiles(text, FuzzTempDir(), kind, &control);
}

bool StoppedAtALimit(const TReportResult& result) {
    return result.MessageId != nullptr &&
           (std::strcmp(result.MessageId, "REPORT_STYLE_SHEET_TOO_SLOW") == 0 ||
            std::strcmp(result.MessageId, "REPORT_OUTPUT_TOO_LARGE") == 0 ||
            std::strcmp(result.MessageId, "REPORT_STYLE_SHEET_TOO_MUCH_MEMORY") == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    ByteReader in(data, size);
    const uint8_t mode = in.Byte();
    if ((mode & 3) == 3) {
        const QByteArray rest(reinterpret_cast<const char*>(in.Rest()), qsizetype(in.RestSize()));
        const qsizetype end = rest.indexOf('\0');
        QFile sheet(FuzzTempDir() + QLatin1String("vornown.xsl"));
        if (!sheet.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        sheet.write(end < 0 ? rest : rest.left(end));
        sheet.close();
        const QString document = end < 0
                                     ? QStringLiteral("<VORNDATA><PROJECTS><PROJECT><NAME>P</NAME></PROJECT>"
                                                      "</PROJECTS></VORNDATA>")
                                     : QString::fromUtf8(rest.mid(end + 1));
        Run(document, QStringLiteral("own"), true);
        return 0;
    }
    if (mode & 1) {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(in.Rest()), qsizetype(in.RestSize()));
        Run(text, in.RestSize() % 2 ? QStringLiteral("htm") : QStringLiteral("xls"));
        return 0;
    }
    const bool showTemp = in.Bit();
    const TReportSettings settings = MakeSettings(in);
    const std::unique_ptr<TVornProject> project = MakeProject(in);
    const QString text = PrepareReportDocument(*project, showTemp, settings);
    if (text.isEmpty())
        return 0; // a text XML cannot carry: the report says so before any transformation
    for (const QString& kind : {QStringLiteral("htm"), QStringLiteral("xls")}) {
        TReportResult result = Run(text, kind);
        if (StoppedAtALimit(result))
            continue;
        ResolveReportMessage(result);
        if (!result.Ok) {
            std::fprintf(stderr, "%s\n", qPrintable(result.Error));
            FuzzFinding("a shipped style sheet fails on a report document the program made");
        }
        if (kind == QLatin1String("xls")) {
            QFile output(result.OutputPath);
            if (!output.open(QIODevice::ReadOnly))
                FuzzFinding("the workbook cannot be read back");
            try {
                DomDocument workbook;
                workbook.loadXml(QString::fromUtf8(output.readAll()));
            } catch (const DomError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                FuzzFinding("the workbook is not well-formed XML");
            }
        }
    }
    return 0;
}
