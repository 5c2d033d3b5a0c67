#pragma once

// vornix-card check: walks a storage folder VORNDATA the way the program and the instrument
// read it and lists every problem that would make either of them lose or misread data. It
// only reads: no byte and no time on the card changes (files and folders are opened without
// touching their access times where the system allows it).

#include <QString>

#include <vector>

// One problem: the path it concerns, the catalogue text id that describes it and the one
// argument of that text (empty when the text takes none).
struct TCardProblem {
    QString Path;
    const char* TextId = nullptr;
    QString Argument;
};

// Every kind of problem, by text id, in the order the help explains them.
extern const char* const CardProblemTextIds[];
extern const int CardProblemKindCount;

// Checks the storage folder (its path, without trailing "/"). Paths in the problems begin
// with that path. Problems come in the order of a walk through the tree, names sorted.
std::vector<TCardProblem> CheckCardStorage(const QString& storageFolder);
