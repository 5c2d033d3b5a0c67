#pragma once

// A temporary folder for one fuzzing process under $TMPDIR (else /tmp), removed with everything
// in it when the process ends normally or through FuzzFinding. A sanitizer's report ends the
// process without that: the scripts give each run a TMPDIR of its own and remove it afterwards.

#include <QString>

// The folder's path, ending with "/"; created on first use.
const QString& FuzzTempDir();

// Empties the folder (the folder itself stays).
void ClearFuzzTempDir();

// Reports a finding: prints "FINDING: what" to stderr, removes the folder and aborts, so that
// libFuzzer keeps the input that led here.
[[noreturn]] void FuzzFinding(const char* what);
