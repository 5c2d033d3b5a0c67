#pragma once

// A report's transformation in a process of its own: the helper program named by the control
// (the card tool, `vornix-card --run-transform`), with the memory limit held by the process's
// address space and the libraries' counted memory. A stop at the time limit, at the output
// limit or at Cancel ends the process within a fraction of a second, whatever the style sheet
// is doing (a single XPath call over a large string included); the calling program's memory
// and windows are never at stake.

#include <QByteArray>
#include <QString>
#include <QStringList>

class TransformControl;

// The output of the style sheet file applied to the document file, as
// DomDocument::transformToBytes gives it; reads of the style sheet are confined to readFolder.
// Throws TransformStopped at a limit or when cancelled, DomError for every other failure (with
// the helper's message).
QByteArray TransformInChild(const QString& styleSheetPath, const QString& documentPath,
                            const QString& readFolder, TransformControl& control);

// The helper's side: the arguments that follow "--run-transform". Writes the output to standard
// output and returns the exit status the calling side reads: 0, 1 with a message on standard
// error, or TransformChildStopped + the reason.
inline constexpr char TransformChildFlag[] = "--run-transform";
inline constexpr int TransformChildStopped = 10;
int RunTransformChild(const QStringList& arguments);
