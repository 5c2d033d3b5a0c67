// Benchmark of the reports: the report of a project of 10 buildings x 50 rooms x 4 grilles
// (2,510 records, every grille measured) written, transformed and its output written, for both
// shipped style sheets, against xsltproc applying the same style sheet to the same report
// document (its process start included, as a user would run it).
//
// Usage: vornix_bench_report [REPEATS]   (runs per measurement, the best run counts, default 5)
// Needs xsltproc on the PATH. The style sheets and the catalogue come from the program folder.

#include "model/report.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/languagexml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int Buildings = 10;
constexpr int Rooms = 50;
constexpr int Grilles = 4;

// Runs the callable once and returns its wall time in milliseconds. run() is called before ok is
// read, so an earlier failure never skips the work, and ok stays false once any run has failed.
double Time(const std::function<bool()>& run, bool& ok) {
    QElapsedTimer timer;
    timer.start();
    ok = run() && ok;
    return double(timer.nsecsElapsed()) / 1e6;
}

// The first two grilles of each room supply air with a positive design flow of 60 + r, and the
// other two exhaust it with a negative flow of -(45 + r).
void FillProject(TVornProject& p) {
    p.Client = QStringLiteral("Client");
    for (int b = 0; b < Buildings; ++b) {
        auto* building = static_cast<TVornBuilding*>(p.CreateChild(QStringLiteral("BUILDING_%1").arg(b + 1)));
        building->FanPositionIn = QStringLiteral("ROOF");
        building->FanPositionOut = QStringLiteral("ATTIC");
        for (int r = 0; r < Rooms; ++r) {
            auto* room =
                static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("OFFICE%1").arg(r + 1)));
            room->RoomType = QStringLiteral("OFFICE");
            for (int g = 0; g < Grilles; ++g) {
                const bool supply = g < Grilles / 2;
                auto* grille = static_cast<TVornGrille*>(
                    room->CreateChild(QStringLiteral("%1%2").arg(supply ? "SUPPLY" : "EXHAUST").arg(g + 1)));
                grille->GrilleType = QStringLiteral("DISC");
                grille->Position = QStringLiteral("CEILING");
                grille->Situation = QStringLiteral("FREE");
                grille->DesignFlow = supply ? 60.0 + r : -(45.0 + r);
                grille->HasMeasuredFlow = true;
                // The measured flow is 80% to 119% of the design flow; for r = 3, g = 1 the index
                // is (21 + 1) % 40 = 22, giving a factor of 1.02, so a design flow of 63 becomes
                // 64.26.
                grille->MeasuredFlow = grille->DesignFlow * (0.8 + 0.01 * ((r * 7 + g) % 40));
                grille->HasMeasuredTemp = true;
                grille->MeasuredTemp = 20.0 + 0.1 * g;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 or less for non-numeric or negative input, and that is raised to a single run.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString program = QCoreApplication::applicationDirPath() + u'/';
    const QString xsltproc = QStandardPaths::findExecutable(QStringLiteral("xsltproc"));
    if (xsltproc.isEmpty()) {
        std::fprintf(stderr, "xsltproc is not on the PATH\n");
        return 1;
    }
    auto catalogue = std::make_unique<TVornLanguageXml>(QStringLiteral("ENG"), program);
    if (!catalogue->Load(true) || !catalogue->Load(false)) {
        std::fprintf(stderr, "no catalogue in %s\n", qPrintable(program));
        return 1;
    }
    // The reports read the catalogue through this global, which is cleared at the end before the
    // unique_ptr frees the catalogue.
    LanguageXml = catalogue.get();

    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    TVornProject project(QStringLiteral("BENCH"), nullptr);
    FillProject(project);
    bool allOk = true;
    // Both kinds share allOk, so the exit code is 1 if any run of either kind fails.
    for (const QLatin1String kind : {ReportKind::Print, ReportKind::Spreadsheet}) {
        const QString sheet = QStringLiteral("vorn%1.xsl").arg(kind);
        // The style sheet is copied next to the report, so that xsltproc and the report use the
        // same file.
        QFile::copy(program + sheet, folder + sheet);
        const QString baselineOut = folder + QStringLiteral("baseline.") + kind;
        // Starting at 1e300, the first run always becomes the best, and each later run replaces it
        // only when it is faster.
        double best = 1e300, bestBaseline = 1e300;
        qint64 outputSize = 0;
        for (int i = 0; i < repeats; ++i) {
            best = std::min(best, Time(
                                      [&] {
                                          // The timed report includes building the report project
                                          // from the model, not only the transform.
                                          const std::unique_ptr<TVornProject> report =
                                              MakeReportProject(project);
                                          const TReportResult r = GenerateReport(*report, folder, kind, true);
                                          if (!r.Ok)
                                              std::fprintf(stderr, "%s\n", qPrintable(r.Error));
                                          // The size is overwritten on every repeat, so the
                                          // printed output size is that of the last run.
                                          outputSize = QFileInfo(r.OutputPath).size();
                                          return r.Ok;
                                      },
                                      allOk));
            bestBaseline = std::min(
                bestBaseline, Time(
                                  [&] {
                                      QProcess p;
                                      p.setStandardOutputFile(baselineOut);
                                      // xsltproc reads the report document written by the report
                                      // run just before it, so within each repeat the report run
                                      // must come first.
                                      p.start(xsltproc, {folder + sheet, ReportDocumentPath(folder, kind)});
                                      // A run that has not finished within two minutes, or that
                                      // exits non-zero, counts as failed.
                                      return p.waitForFinished(120000) && p.exitCode() == 0;
                                  },
                                  allOk));
        }
        // A ratio above 1 means the report took longer than xsltproc with its process start.
        std::printf(
            "%s: report %.1f ms, xsltproc %.1f ms, ratio %.2f (document %lld bytes, output %lld bytes)\n",
            qPrintable(sheet), best, bestBaseline, best / bestBaseline,
            static_cast<long long>(QFileInfo(ReportDocumentPath(folder, kind)).size()),
            static_cast<long long>(outputSize));
    }
    LanguageXml = nullptr;
    return allOk ? 0 : 1;
}
