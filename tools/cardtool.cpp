/*
 * Turns the vornix-card command line into a CardToolCommand, runs it, and implements list, export,
 * import, check, balance and report; the help text lives here too. ParseCardToolArguments fills
 * the command and rejects wrong usage with CardToolUsage. RunCardToolCommand then dispatches on
 * the command kind. Commands that read load the tree with LoadRoot, and those naming a project
 * read it again with ReadNamedProject. Check and Report dereference the global LanguageXml, so
 * SetUpCardToolCatalogue must have succeeded before they run.
 */
#include "tools/cardtool.h"

#include "tools/cardroot.h"

#include "tools/cardbalance.h"
#include "tools/cardcheck.h"
#include "tools/cardjournal.h"
#include "tools/cardorder.h"

#include "journal/vornjournal.h"
#include "model/cardfolder.h"
#include "model/exchange.h"
#include "model/generatednames.h"
#include "model/report.h"
#include "model/reportreadings.h"
#include "model/reportsettings.h"
#include "model/reportsettingsxml.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vornproject.h"
#include "platform/core/qtsettingsstore.h"
#include "xml/formattext.h"
#include "xml/languagexml.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <QRegularExpression>

#include <memory>

namespace {

// One line per command form. It is printed after every usage error and heads the full help text.
const char* const Usage =
    "Usage: vornix-card list ROOT\n"
    "       vornix-card export ROOT PROJECT FILE\n"
    "       vornix-card import ROOT FILE [--name NAME]\n"
    "       vornix-card check ROOT\n"
    "       vornix-card report ROOT PROJECT [--building NAME] [--xls | --ods | --balancing]\n"
    "                          [--status draft|preliminary|final] [--revision N]\n"
    "       vornix-card read ROOT\n"
    "       vornix-card history ROOT PROJECT [--building NAME] [--csv]\n"
    "       vornix-card round ROOT PROJECT NAME\n"
    "       vornix-card restore ROOT PROJECT [--as NAME]\n"
    "       vornix-card balance ROOT PROJECT --building NAME [--by-room] [--csv]\n"
    "       vornix-card --help\n";

// The reason first, then the whole usage, flushed at once. The status is CardToolUsage, which the
// help text gives as exit status 2.
CardToolStatus UsageError(QTextStream& err, const QString& message) {
    err << "vornix-card: " << message << '\n' << Usage;
    err.flush();
    return CardToolUsage;
}

// Something already bears the name in the storage folder, ignoring case as the card does.
bool NameTaken(const QString& storage, const QString& name) {
    // When the folder cannot be listed, the name counts as free.
    std::vector<CardEntry> entries;
    if (ListCardFolder(storage + u'/', entries) != CardList::Listed)
        return false;
    // Every listed entry counts, files as well as folders, compared ignoring case as the card
    // does.
    for (const CardEntry& entry : entries) {
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Depth first, each level indented by two more spaces: a project at level 0 has no indent, its
// buildings two spaces, their rooms four. A null or deleted child is skipped together with its
// whole subtree.
void PrintTree(const TVorn& record, int level, QTextStream& out) {
    for (int i = 0; i < record.ChildCount(); ++i) {
        const TVorn* child = record.ChildAt(i);
        if (!child || child->Deleted)
            continue;
        out << QString(2 * level, u' ') << child->Name << '\n';
        PrintTree(*child, level + 1, out);
    }
}

CardToolStatus List(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status);
    if (!app)
        return status;
    PrintTree(*app, 0, out);
    out.flush();
    return CardToolOk;
}

// Loads without recover, so nothing on the card changes. ExportProject's own error text is
// preferred, and the generic line is used only when that text is empty.
CardToolStatus Export(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status);
    if (!app)
        return status;
    TVornProject* project = ReadNamedProject(*app, command.Project, err);
    if (!project)
        return CardToolFailed;
    QString error;
    if (!ExportProject(project, command.File, &error)) {
        if (!error.isEmpty())
            return Failure(err, error);
        return Failure(err, QStringLiteral("%1: cannot write the exchange file").arg(command.File));
    }
    out << QStringLiteral("Exported %1 to %2").arg(project->Name, command.File) << Qt::endl;
    return CardToolOk;
}

CardToolStatus Import(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    // Recover is set because import writes into storage.
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status, true);
    if (!app)
        return status;
    if (!QFileInfo(command.File).isFile())
        return Failure(err, QStringLiteral("%1: no such file").arg(command.File));

    // Only live children count toward the limit, so deleted records do not block an import.
    int live = 0;
    for (int i = 0; i < app->ChildCount(); ++i)
        live += app->ChildAt(i) && !app->ChildAt(i)->Deleted ? 1 : 0;
    if (live >= TVorn::MaxStoredChildren)
        return Failure(err, QStringLiteral("%1 already holds %2 projects, the most it can hold")
                                .arg(app->Name, QString::number(TVorn::MaxStoredChildren)));

    // Without --name the name is generated from the tree; otherwise the given name is passed
    // through CleanName. Both results must still pass IsStorableName.
    const QString name = command.Name.isEmpty() ? GeneratedProjectName(*app) : CleanName(command.Name);
    if (!IsStorableName(name))
        return Failure(err, QStringLiteral("%1 cannot name a project folder").arg(name));
    // Checked both in the loaded tree and on disk ignoring case, so an unreadable or differently
    // cased folder of that name also refuses the import.
    if (app->FindChild(name) || NameTaken(app->Name, name))
        return Failure(err, QStringLiteral("a project named %1 exists in %2; choose another with --name")
                                .arg(name, app->Name));

    auto* project = static_cast<TVornProject*>(app->CreateChild(name));
    // The capture is taken while the project is still empty, before ImportProject fills it and
    // before the save; RecordSave uses it after the save.
    const TJournalSaveCapture capture = TVornJournal::CaptureBeforeSave(*project);
    QString error;
    // ImportProject's error is prefixed with the file name; without a text the file is called not
    // a readable exchange file.
    if (!ImportProject(project, command.File, &error)) {
        if (!error.isEmpty())
            return Failure(err, QStringLiteral("%1: %2").arg(command.File, error));
        return Failure(err, QStringLiteral("%1: not a readable Vornix exchange file").arg(command.File));
    }
    // Written as the save window writes it: with the current date and time as stamp.
    if (!project->SaveAtInstant(QDateTime::currentMSecsSinceEpoch())) {
        if (!project->ErrorText.isEmpty())
            return Failure(err, project->ErrorText);
        return Failure(err, QStringLiteral("%1: cannot write the project").arg(project->FolderPath()));
    }
    // The journal keeps the project as written, so that it can be given back.
    const std::unique_ptr<TVornJournal> journal = OpenCardJournal(command, err);
    journal->RecordSave(*project, capture);
    WarnJournalProblem(*journal, err);
    out << QStringLiteral("Imported %1 as %2").arg(command.File, name) << Qt::endl;
    return CardToolOk;
}

// Lists every problem of the storage folder, one line each, in the catalogue's language.
CardToolStatus Check(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    // Does not call LoadRoot: the check walks the folders itself and loads nothing. ROOT and its
    // VORNDATA folder must both be folders.
    if (!QFileInfo(command.Root).isDir())
        return Failure(err, QStringLiteral("%1: no such folder").arg(command.Root));
    const QString storage = StorageFolder(command.Root);
    if (!QFileInfo(storage).isDir())
        return Failure(err, QStringLiteral("%1: no storage folder").arg(storage));
    const std::vector<TCardProblem> problems = CheckCardStorage(storage);
    for (const TCardProblem& problem : problems) {
        // Each problem's catalogue text is formatted with its single argument, which is empty for
        // texts that take none.
        out << problem.Path << ": "
            << FormatText(LanguageXml->LookupText(QLatin1String(problem.TextId)), problem.Argument) << '\n';
    }
    // Information only: the program reads these rooms right, the exit status stays.
    const QString orderNote = LanguageXml->LookupText(QStringLiteral("CHECK_ORDER_FROM_NAMES"));
    // Rooms are listed after all problems and never change the count or the status.
    for (const QString& room : RoomsOrderedByNames(storage))
        out << room << ": " << orderNote << '\n';
    // The summary line names the storage folder when nothing was found, and the number of problems
    // otherwise.
    if (problems.empty())
        out << FormatText(LanguageXml->LookupText(QStringLiteral("CHECK_NO_PROBLEMS")), storage) << '\n';
    else
        out << FormatText(LanguageXml->LookupText(QStringLiteral("CHECK_PROBLEMS_FOUND")),
                          QString::number(problems.size()))
            << '\n';
    out.flush();
    // Status 1 only when problems were listed: a storage folder with nothing but order notes still
    // gives 0.
    return problems.empty() ? CardToolOk : CardToolFailed;
}

// The folder that holds VORNDATA, ending with "/", as the report files are named from it.
QString RootFolder(const QString& root) {
    // The same absolute clean path as StorageFolder, without VORNDATA: "/media/card" gives
    // "/media/card/".
    QString folder = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The position among the live buildings of the first live building of that name, ignoring case;
// -1 when there is none.
int LiveBuildingPosition(const TVornProject& project, const QString& name) {
    for (int i = 0, live = 0; i < project.ChildCount(); ++i) {
        const TVorn* building = project.ChildAt(i);
        if (!building || building->Deleted)
            continue;
        if (building->Name.compare(name, Qt::CaseInsensitive) == 0)
            return live;
        ++live;
    }
    return -1;
}

// Takes the first child that is a live TVornBuilding named like --building, ignoring case.
// Children of other types are skipped by the cast. The figures use the project's flow unit.
CardToolStatus Balance(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status);
    if (!app)
        return status;
    TVornProject* project = ReadNamedProject(*app, command.Project, err);
    if (!project)
        return CardToolFailed;
    for (int i = 0; i < project->ChildCount(); ++i) {
        const auto* building = dynamic_cast<const TVornBuilding*>(project->ChildAt(i));
        if (building && !building->Deleted &&
            building->Name.compare(command.Building, Qt::CaseInsensitive) == 0) {
            WriteBalancing(*building, FlowUnitOf(project->FlowUnitId), command.ByRoom, command.Csv, out);
            return CardToolOk;
        }
    }
    return Failure(err, QStringLiteral("no building %1 in project %2").arg(command.Building, project->Name));
}

CardToolStatus Report(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status);
    if (!app)
        return status;
    TVornProject* project = ReadNamedProject(*app, command.Project, err);
    if (!project)
        return CardToolFailed;

    // The report works on a separate project object owned here, so trimming it to one building
    // leaves the loaded project as it is.
    const std::unique_ptr<TVornProject> report = MakeReportProject(*project);
    if (!command.Building.isEmpty()) {
        // The position is found in the loaded project; buildings are matched ignoring case, as in
        // Balance.
        const int position = LiveBuildingPosition(*project, command.Building);
        if (position < 0)
            return Failure(
                err, QStringLiteral("no building %1 in project %2").arg(command.Building, project->Name));
        KeepOnlyBuilding(*report, position);
    }
    // As the program reads the switch: on when above 0, and on when missing or not a number.
    const QSettings settings(QStringLiteral("Quendal"), QStringLiteral("Vornix"));
    bool isNumber = false;
    const int showTempValue = settings.value(QStringLiteral("SHOWTEMP")).toInt(&isNumber);
    // Worked: "0" or "-2" turn temperatures off; "3" turns them on; a missing key or "abc" fails
    // toInt and turns them on.
    const bool showTemp = !isNumber || showTempValue > 0;
    // The parser lets at most one of the three flags through; with none the print report is made.
    const QString kind = command.Spreadsheet ? QString(ReportKind::Spreadsheet)
                         : command.Balancing ? QString(ReportKind::Balancing)
                         : command.Ods       ? QString(ReportKind::Ods)
                                             : QString(ReportKind::Print);
    // The letterhead and tolerance profile of the program's report settings; a stored value the
    // program would refuse is named and its default used, as the program does.
    TReadReportSettings reportSettings = ReadReportSettings(TQtSettingsStore());
    // Each refused setting gets its own warning line; the report is still made.
    for (const QString& refused : reportSettings.Refused)
        err << "vornix-card: the report setting " << refused << " is refused, its default is used"
            << Qt::endl;
    // The report is made without a logo it cannot show; the user learns which and why.
    const QString logo = UnusableLogo(reportSettings.Settings);
    if (!logo.isEmpty())
        err << "vornix-card: " << FormatText(LanguageXml->LookupText(QStringLiteral("LOGO_LEFT_OUT")), logo)
            << Qt::endl;
    // The journal's readings give the as-found and as-left columns; without it the report is
    // made as before.
    const std::unique_ptr<TVornJournal> journal = OpenCardJournal(command, err);
    // The lambda holds the journal by reference. The source is cleared again before any later
    // return, while the journal still exists, so an early return added between here and there
    // would leave a dangling source.
    SetReportReadingsSource([&journal](const TVornProject& p) { return journal->Readings(p); });
    // The job's status, revision and remarks as the journal keeps them; the options for this run.
    TReportJob& job = reportSettings.Settings.Job;
    // The stored job replaces whatever the settings held. --status and --revision then override it
    // for this run only; a revision of -1 means none was given.
    job = journal->ReportJob(*project);
    if (command.StatusGiven)
        job.Status = command.Status;
    if (command.Revision >= 0)
        job.Revision = command.Revision;
    TransformControl control(command.ReportTimeLimit, command.ReportOutputLimit, command.ReportMemoryLimit);
    control.SetHelper(command.ReportHelper);
    const TReportResult result =
        GenerateReport(*report, RootFolder(command.Root), kind, showTemp, reportSettings.Settings, &control);
    SetReportReadingsSource({});
    if (!result.Ok)
        return Failure(err, result.Error);
    out << result.OutputPath << Qt::endl;
    return CardToolOk;
}

} // namespace

// The command is reset first, so nothing from an earlier parse survives. Options may stand
// anywhere, even before the verb. Positional words are collected in order; the verb is the first
// of them, and the rest are counted against that verb. Options that belong to other commands are
// refused only after the verb is known.
CardToolStatus ParseCardToolArguments(const QStringList& arguments, CardToolCommand& command,
                                      QTextStream& err) {
    command = CardToolCommand();
    QStringList positional;
    bool nameGiven = false;
    bool reportOption = false;
    bool buildingGiven = false;
    bool csvGiven = false;
    bool asGiven = false;
    bool byRoomGiven = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Help ends the parse at once, so "list --help" gives help. An option before it that
        // already failed, such as "--bogus --help", still gives the usage error.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            command.Command = CardToolCommand::Help;
            return CardToolOk;
        }
        if (a == QLatin1String("--name")) {
            if (i + 1 >= arguments.size())
                return UsageError(err, QStringLiteral("--name needs a value"));
            // The next word is taken as the value even when it starts with "-".
            command.Name = arguments[++i];
            nameGiven = true;
        } else if (a.startsWith(QLatin1String("--name="))) {
            // 7 is the length of "--name="; "--name=" alone leaves an empty name, which the
            // CleanName test below refuses.
            command.Name = a.mid(7);
            nameGiven = true;
        } else if (a == QLatin1String("--building")) {
            if (i + 1 >= arguments.size())
                return UsageError(err, QStringLiteral("--building needs a value"));
            command.Building = arguments[++i];
            buildingGiven = true;
            // An empty value is refused at once for --building, in both spellings.
            if (command.Building.isEmpty())
                return UsageError(err, QStringLiteral("--building needs a value"));
        } else if (a.startsWith(QLatin1String("--building="))) {
            command.Building = a.mid(11);
            buildingGiven = true;
            if (command.Building.isEmpty())
                return UsageError(err, QStringLiteral("--building needs a value"));
        } else if (a == QLatin1String("--csv")) {
            command.Csv = true;
            csvGiven = true;
        } else if (a == QLatin1String("--as") || a.startsWith(QLatin1String("--as="))) {
            if (a == QLatin1String("--as")) {
                if (i + 1 >= arguments.size())
                    return UsageError(err, QStringLiteral("--as needs a value"));
                command.As = arguments[++i];
            } else {
                command.As = a.mid(5);
            }
            asGiven = true;
            // --as is tested right away: "--as ..." has nothing CleanName keeps and is refused.
            // --name is tested only after the verb is known.
            if (CleanName(command.As).isEmpty())
                return UsageError(
                    err,
                    QStringLiteral("--as %1 holds none of the letters A-Z, digits or _").arg(command.As));
        } else if (a == QLatin1String("--xls")) {
            command.Spreadsheet = true;
            reportOption = true;
        } else if (a == QLatin1String("--balancing")) {
            command.Balancing = true;
            reportOption = true;
        } else if (a == QLatin1String("--ods")) {
            command.Ods = true;
            reportOption = true;
        } else if (a == QLatin1String("--status") || a.startsWith(QLatin1String("--status="))) {
            QString value;
            if (a == QLatin1String("--status")) {
                if (i + 1 >= arguments.size())
                    return UsageError(err, QStringLiteral("--status needs a value"));
                value = arguments[++i];
            } else {
                value = a.mid(9);
            }
            if (!StatusFromName(value, command.Status))
                return UsageError(
                    err, QStringLiteral("--status %1 is none of draft, preliminary, final").arg(value));
            command.StatusGiven = true;
            reportOption = true;
        } else if (a == QLatin1String("--revision") || a.startsWith(QLatin1String("--revision="))) {
            QString value;
            if (a == QLatin1String("--revision")) {
                if (i + 1 >= arguments.size())
                    return UsageError(err, QStringLiteral("--revision needs a value"));
                value = arguments[++i];
            } else {
                value = a.mid(11);
            }
            // One to three digits only, so signs, spaces and larger numbers are refused. Leading
            // zeros pass: "007" gives revision 7.
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
            if (!digits.match(value).hasMatch())
                return UsageError(err, QStringLiteral("--revision %1 is not a whole number from 0 to %2")
                                           .arg(value)
                                           .arg(MaxRevision));
            command.Revision = value.toInt();
            reportOption = true;
        } else if (a == QLatin1String("--by-room")) {
            command.ByRoom = true;
            byRoomGiven = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return UsageError(err, QStringLiteral("unknown option %1").arg(a));
        } else {
            positional << a;
        }
    }
    if (positional.isEmpty())
        return UsageError(err, QStringLiteral("no command given"));

    // The verb is the first positional word wherever it stands, so "--csv history ROOT P" parses.
    // "ROOT list" does not: ROOT would be the verb.
    const QString verb = positional.takeFirst();
    int expected = 0;
    if (verb == QLatin1String("list")) {
        command.Command = CardToolCommand::List;
        expected = 1;
    } else if (verb == QLatin1String("export")) {
        command.Command = CardToolCommand::Export;
        expected = 3;
    } else if (verb == QLatin1String("import")) {
        command.Command = CardToolCommand::Import;
        expected = 2;
    } else if (verb == QLatin1String("check")) {
        command.Command = CardToolCommand::Check;
        expected = 1;
    } else if (verb == QLatin1String("report")) {
        command.Command = CardToolCommand::Report;
        expected = 2;
    } else if (verb == QLatin1String("read")) {
        command.Command = CardToolCommand::Read;
        expected = 1;
    } else if (verb == QLatin1String("history")) {
        command.Command = CardToolCommand::History;
        expected = 2;
    } else if (verb == QLatin1String("round")) {
        command.Command = CardToolCommand::Round;
        expected = 3;
    } else if (verb == QLatin1String("restore")) {
        command.Command = CardToolCommand::Restore;
        expected = 2;
    } else if (verb == QLatin1String("balance")) {
        command.Command = CardToolCommand::Balance;
        expected = 2;
    } else {
        return UsageError(err, QStringLiteral("unknown command %1").arg(verb));
    }
    // Counts exclude the verb: export needs ROOT PROJECT FILE (3), import ROOT FILE (2).
    if (positional.size() != expected)
        return UsageError(err,
                          QStringLiteral("%1 takes %2 argument(s)").arg(verb, QString::number(expected)));
    if (nameGiven && command.Command != CardToolCommand::Import)
        return UsageError(err, QStringLiteral("--name belongs to import"));
    const bool balance = command.Command == CardToolCommand::Balance;
    const bool history = command.Command == CardToolCommand::History;
    if (reportOption && command.Command != CardToolCommand::Report)
        return UsageError(
            err, QStringLiteral("--xls, --ods, --balancing, --status and --revision belong to report"));
    // Each flag counts 1, so any two of --xls, --ods and --balancing together give 2 and are
    // refused.
    if (int(command.Spreadsheet) + int(command.Balancing) + int(command.Ods) > 1)
        return UsageError(err, QStringLiteral("--xls, --ods and --balancing exclude each other"));
    if (buildingGiven && command.Command != CardToolCommand::Report && !history && !balance)
        return UsageError(err, QStringLiteral("--building belongs to report, history and balance"));
    if (csvGiven && !history && !balance)
        return UsageError(err, QStringLiteral("--csv belongs to history and balance"));
    if (byRoomGiven && !balance)
        return UsageError(err, QStringLiteral("--by-room belongs to balance"));
    if (asGiven && command.Command != CardToolCommand::Restore)
        return UsageError(err, QStringLiteral("--as belongs to restore"));
    // balance requires --building, and the empty value was already refused during the scan.
    if (balance && command.Building.isEmpty())
        return UsageError(err, QStringLiteral("balance needs --building NAME"));
    if (nameGiven && CleanName(command.Name).isEmpty())
        return UsageError(
            err, QStringLiteral("--name %1 holds none of the letters A-Z, digits or _").arg(command.Name));
    // An empty positional word, such as "", is refused for every command.
    for (const QString& p : positional) {
        if (p.isEmpty())
            return UsageError(err, QStringLiteral("empty argument"));
    }
    // Position 0 is always ROOT. Position 1 is the project for commands that take one, or the file
    // for import. Position 2 is the file for export or the round's name for round.
    command.Root = positional.value(0);
    if (command.Command == CardToolCommand::Export || command.Command == CardToolCommand::Report ||
        command.Command == CardToolCommand::History || command.Command == CardToolCommand::Round ||
        command.Command == CardToolCommand::Restore || balance)
        command.Project = positional.value(1);
    if (command.Command == CardToolCommand::Round)
        command.RoundName = positional.value(2);
    if (command.Command == CardToolCommand::Export) {
        command.File = positional.value(2);
    } else if (command.Command == CardToolCommand::Import) {
        command.File = positional.value(1);
    }
    return CardToolOk;
}

// The language comes from the program's settings, else the fallback id. Both Load calls must
// succeed, and the catalogue's ErrorText is passed back on failure. On success the catalogue is
// released into the global LanguageXml and is not freed here.
bool SetUpCardToolCatalogue(const QString& folder, QString& error) {
    const QSettings settings(QStringLiteral("Quendal"), QStringLiteral("Vornix"));
    QString language = settings.value(QStringLiteral("LANGUAGEID")).toString();
    if (language.isEmpty())
        language = TVornLanguageXml::FallbackLanguageId;
    auto catalogue = std::make_unique<TVornLanguageXml>(language, folder);
    if (!catalogue->Load(true) || !catalogue->Load(false)) {
        error = catalogue->ErrorText;
        return false;
    }
    LanguageXml = catalogue.release();
    return true;
}

// Each command kind has its own case; help writes the full help text to out.
CardToolStatus RunCardToolCommand(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    switch (command.Command) {
    case CardToolCommand::Help:
        out << CardToolHelp();
        out.flush();
        return CardToolOk;
    case CardToolCommand::List:
        return List(command, out, err);
    case CardToolCommand::Export:
        return Export(command, out, err);
    case CardToolCommand::Import:
        return Import(command, out, err);
    case CardToolCommand::Check:
        return Check(command, out, err);
    case CardToolCommand::Report:
        return Report(command, out, err);
    case CardToolCommand::Read:
        return ReadIntoJournal(command, out, err);
    case CardToolCommand::History:
        return JournalHistory(command, out, err);
    case CardToolCommand::Round:
        return JournalRound(command, out, err);
    case CardToolCommand::Restore:
        return JournalRestore(command, out, err);
    case CardToolCommand::Balance:
        return Balance(command, out, err);
    }
    // Reached only for a value outside the listed kinds, which gives the usage status.
    return CardToolUsage;
}

// The usage lines followed by the long explanation of every command.
QString CardToolHelp() {
    return QString::fromLatin1(Usage) + QStringLiteral(R"(
Works on the Vornix storage folder VORNDATA inside ROOT: the root of a measuring card (its
mount point) or the folder of the program when the data is kept on the hard disk (for an
installed copy, whose folder its users cannot write, the user's data folder
~/.local/share/Quendal/Vornix).

  list ROOT
      Reads the whole storage folder as the program does at start-up and prints one line
      per record, its name: projects at the left margin, buildings indented by two spaces,
      rooms by four, grilles by six, each level in its stored order.

  export ROOT PROJECT FILE
      Reads the project PROJECT (its name, ignoring case) from storage and writes it to the
      exchange file FILE (a .vorn file, replaced when it exists). Nothing on the card is
      changed.

  import ROOT FILE [--name NAME]
      Reads the first project of the exchange file FILE into a new project and saves it into
      ROOT/VORNDATA, stamped with the current date and time. The project is named as the
      program's project chooser names a new project (the catalogue word for project, "_" and
      the number of projects plus one), or NAME upper-cased with everything but A-Z, 0-9 and
      "_" left out. When the file cannot be read, or a project or file of that name exists,
      nothing is written.

  check ROOT
      Reads ROOT/VORNDATA as the program and the instrument read it, changing no byte and no
      time, and lists every problem that would make either of them lose or misread data: one
      line per problem, its path, a colon and what is wrong, then the number of problems.
      Lines of a file are counted from 1. The kinds of problem:
        - a folder name holding ".": the program never reads that folder;
        - a record folder whose name holds "\" or a control character, or is longer than
          240 bytes: the program reads the record but cannot save its project;
        - a name that is not valid UTF-8: the program cannot open it;
        - names in one folder that differ in case only: a memory card (FAT) cannot hold
          both, and the program finds only one of them;
        - a record folder without its data file (NAME/NAME.DAT): the record loads with empty
          fields and sorts after its siblings;
        - a record with more than 100 records below it: the next save of the project writes
          the first 100 and drops the rest;
        - a data file with fewer lines than its level reads (project 9, building 11, room 2,
          grille 6): the missing fields keep defaults;
        - a line that does not hold the number that belongs there: a flow or measured value
          that is not one whole number ("12,5" reads as 12), a unit that is not one of the
          listed unit numbers, a project date that is not DDMMYYYY;
        - a line longer than the field it fills (room type 12 characters, room name, grille
          type, position and situation 14, list entries the same): the next save cuts it;
        - sibling records whose data files carry the same 2-second time: their order then
          follows their names instead of the order they were saved in (one line per folder:
          how many, and the first five names);
        - a list file whose entries repeat, ignoring case;
        - a room whose data file (line 2) names it differently from its folder: the program
          shows that name and moves the room to a folder of that name on the next save;
        - a text line or list entry holding a NUL or another control character: exports and
          reports of the project fail;
        - a data or list file larger than 1 MiB (a damaged card): the program treats it as
          unreadable and does not save the project;
        - a folder or file that cannot be read.
      Exit status 0 when nothing is found, 1 when problems are listed.
      For information only, without changing the exit status, a line for each room whose
      grille files were written after the last save in another order than the grilles'
      numbers, as when the instrument writes a measurement: the program takes the order of
      such a room's grilles from their names (SUPPLY1, SUPPLY2, ... EXHAUST1, ...), so every
      measurement stays with its grille.

  report ROOT PROJECT [--building NAME] [--xls | --ods | --balancing]
         [--status draft|preliminary|final] [--revision N]
      Reads the project PROJECT from storage and writes its report into ROOT, as the
      program's print button does: the report document vornhtm.xml and the page vornhtm.htm,
      made with the style sheet vornhtm.xsl that lies in ROOT. With --xls: vornxls.xml and the
      spreadsheet vornxls.xls, made with vornxls.xsl. With --balancing: vornbal.xml and the
      balancing site sheet vornbal.htm, made with vornbal.xsl. With --ods: vornods.xml and the
      flat OpenDocument spreadsheet vornods.fods for LibreOffice, made with vornods.xsl.
      The report's status, number, revision, issue date, second signature and the grilles'
      remarks are those the measurement journal keeps for the project (a draft when it keeps
      none); --status and --revision (0 to 999) set the status and revision for this run only.
      A final report is refused while any grille of the report is not measured. With --building: only the first building
      named NAME (ignoring case). Both files are replaced when they exist (a link or a folder
      at their names is refused); the path of the output is printed. The style sheet runs in
      a process of its own: one that runs longer than 60 s, writes more than 256 MiB or needs
      more than 512 MiB of memory is stopped. A style sheet is read only when it is a regular
      file of at most 4 MiB. A report of records whose card files could not be read (larger
      than 1 MiB, not a file) is refused, naming the file; a logo that cannot be used is
      named on standard error and left out. Nothing is opened and nothing in VORNDATA
      changes.

  read ROOT
      Reads every project of ROOT/VORNDATA into the measurement journal on this computer
      ($XDG_DATA_HOME/Quendal/Vornix/journal.sqlite, by default under ~/.local/share) and
      prints how many new readings it recorded: a grille gets a reading when its measured
      flow or temperature differs from its last one, with the time its file was written and
      the time it was read. Nothing on the card changes.

  history ROOT PROJECT [--building NAME] [--csv]
      Prints the journal's readings of the project, oldest first, one line each; with
      --building those of that building only. With --csv: the header
      building,room,grille,measured,temperature,written,read,round and one line per reading,
      flows in m3/h and temperatures as the card writes them (empty when not measured),
      times as ISO 8601 local times, the round's number.

  round ROOT PROJECT NAME
      Starts a new round of measuring for the project (after the adjustments, say), named
      NAME and dated now. The report shows each grille's first reading (as found) and its
      latest (as left) with the change in per cent.

  restore ROOT PROJECT [--as NAME]
      Writes the journal's latest snapshot of the project (kept at every save and import, and
      when the program opens a project saved on another computer) into ROOT/VORNDATA as a new
      project with the latest readings in its grille files. Refused when a project of that
      name exists, unless --as gives a free name.

  balance ROOT PROJECT --building NAME [--by-room] [--csv]
      Reads the project PROJECT from storage and prints the figures of the proportional
      balancing method for the first building named NAME (ignoring case): each kind (supply,
      exhaust) of its grilles is one system, or with --by-room each kind of each room. For
      every grille: its design and measured flow in the project's unit, its ratio (measured
      / design in per cent; none for an unmeasured or reversed grille), "yes" on the index
      grille (the lowest ratio above 0, the first in the grid's order on a tie), its target
      (design x ratio of the index / 100) and the adjustment (target - measured). Then one
      line of sums per system: the design and measured flows of its measured grilles, the
      system ratio, the spread (largest / smallest ratio - 1, in per cent; at most 10 % is
      proportional) and the fan step (100 / ratio of the index - 1, in per cent). With --csv
      the header is kind,room,grille,design,measured,ratio,index,target,adjust, the sums line
      leaves grille empty (and room, unless --by-room) and holds the spread in target and the
      fan step in adjust; fields without a figure are empty. Nothing on the card changes.

When the journal cannot be used (locked by another program for more than 5 s, read-only,
damaged, a full disk), every command says so on standard error and the commands that do not
need it work as before; a damaged journal is set aside with the date in its name and a new
one is started. read, history, round and restore then end with status 1.

Texts (the generated project name, the default list entries, the unit names in an export,
the problems that check lists) come from the catalogue vornlanguage.xml beside this tool, in the
language chosen in the program (English when none is set); a report shows the measured
temperatures unless the program's show-temperature box was unticked, and uses the letterhead and
tolerance profile of the program's report settings.

Exit status: 0 on success; 1 when ROOT is missing (or check finds problems), the project or
building is unknown, a file cannot be read or is no exchange file, a style sheet fails, or
writing fails (one line on standard error says which);
2 for wrong usage.
)");
}
