#pragma once

// The card tool's journal commands (read, history, round, restore) and the journal behind its
// reports. A journal that cannot be used is named on standard error once; the other commands
// go on without it.

#include "tools/cardtool.h"

#include <memory>

class TVornJournal;

// Opens the journal of the command (its JournalPath, else the user's); warns on err when it
// cannot be used. Never null.
std::unique_ptr<TVornJournal> OpenCardJournal(const CardToolCommand& command, QTextStream& err);
// Writes the journal's new problem, if any, as a warning.
void WarnJournalProblem(TVornJournal& journal, QTextStream& err);

CardToolStatus ReadIntoJournal(const CardToolCommand& command, QTextStream& out, QTextStream& err);
CardToolStatus JournalHistory(const CardToolCommand& command, QTextStream& out, QTextStream& err);
CardToolStatus JournalRound(const CardToolCommand& command, QTextStream& out, QTextStream& err);
CardToolStatus JournalRestore(const CardToolCommand& command, QTextStream& out, QTextStream& err);
