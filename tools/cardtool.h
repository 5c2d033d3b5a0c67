#pragma once

// vornix-card: lists the projects of a storage folder, exports one project to an exchange file,
// imports an exchange file as a new project and writes a project's report, through the same
// records and operations the program uses, and checks a storage folder for what would be lost or
// misread (cardcheck.h).

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <chrono>

#include "model/reportjob.h"
#include "xml/transformcontrol.h"

enum CardToolStatus { CardToolOk = 0, CardToolFailed = 1, CardToolUsage = 2 };

struct CardToolCommand {
    enum Kind { Help, List, Export, Import, Check, Report, Read, History, Round, Restore, Balance };
    Kind Command = Help;
    QString Root;             // the folder that holds VORNDATA
    QString Project;          // export, report: the project's entry
    QString File;             // export: the file to write; import: the file to read
    QString Name;             // import: --name as given, empty without it
    QString Building;         // report, history: --building as given, empty for the whole project;
                              // balance: required
    bool Spreadsheet = false; // report: --xls
    bool Balancing = false;   // report: --balancing
    bool Ods = false;         // report: --ods
    // report: --status and --revision for this run, over what the journal keeps for the project
    bool StatusGiven = false;
    TReportStatus Status = TReportStatus::Draft;
    int Revision = -1;   // -1: the journal's
    bool ByRoom = false; // balance: --by-room
    bool Csv = false;    // history, balance: --csv
    QString As;          // restore: --as as given, empty without it
    QString RoundName;   // round: the new round's name
    // The measurement journal: the user's unless set (tests), and how long a lock is waited for.
    QString JournalPath;
    int JournalBusyTimeoutMs = 5000;
    // report: the bounds of the style sheet's run, the program's own (tests make them small)
    std::chrono::milliseconds ReportTimeLimit = TransformControl::DefaultTimeLimit;
    qint64 ReportOutputLimit = TransformControl::DefaultOutputLimit;
    qint64 ReportMemoryLimit = TransformControl::DefaultMemoryLimit;
    // report: the program that runs the transformation in a process of its own, held to the
    // memory limit and ended at the time limit (the tool itself; main sets it). Empty: in this
    // process.
    QString ReportHelper;
};

// Reads the arguments (without the program's name). On wrong usage writes one line and the
// short usage to err and returns CardToolUsage.
CardToolStatus ParseCardToolArguments(const QStringList& arguments, CardToolCommand& command,
                                      QTextStream& err);

// Sets up the process-wide catalogue from the catalogue file in the folder, in the language of
// the user's settings ("ENG" when none). The report command also takes the show-temperature
// choice from those settings. False with a message when the file cannot be read.
bool SetUpCardToolCatalogue(const QString& folder, QString& error);

// Runs a parsed command (the catalogue set up); failures write one line to err.
CardToolStatus RunCardToolCommand(const CardToolCommand& command, QTextStream& out, QTextStream& err);

QString CardToolHelp();
