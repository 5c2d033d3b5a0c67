#pragma once

// What every card tool command that reads the card shares: the failure line on standard error,
// the storage folder below ROOT, and the whole tree read as the program reads it at start-up.

#include "tools/cardtool.h"

#include <QString>
#include <QTextStream>

#include <memory>

class TVornApp;
class TVornProject;

// Writes "vornix-card: MESSAGE" to err and gives CardToolFailed.
CardToolStatus Failure(QTextStream& err, const QString& message);
// The storage folder below ROOT, as the program names it: the root folder followed by VORNDATA.
QString StorageFolder(const QString& root);
// Loads the whole tree as the program does at start-up. Only a command that writes (recover set)
// finishes or clears what a save that broke off left; the others change nothing on the card.
std::unique_ptr<TVornApp> LoadRoot(const QString& root, QTextStream& err, CardToolStatus& status,
                                   bool recover = false);
// The live project named NAME, read whole from storage; none, with the failure said on err,
// when there is no such project or it cannot be read.
TVornProject* ReadNamedProject(TVornApp& app, const QString& name, QTextStream& err);
