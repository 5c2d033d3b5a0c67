#pragma once

// The folder operations of the card storage. Paths use "/"; folder paths end with "/".
// Symbolic links are never taken for folders: the record tree neither reads through them nor
// writes or removes anything through them.

#include <QString>

#include <vector>

enum class CardEntryKind { None, File, Folder, Link, Other };

struct CardEntry {
    QString Name;
    CardEntryKind Kind = CardEntryKind::Other;
};

enum class CardList { Listed, Missing, Failed };

// Every entry of the folder but "." and "..", in the order the file system gives them.
CardList ListCardFolder(const QString& folder, std::vector<CardEntry>& entries);

// What the path names, without following a symbolic link; a trailing "/" is ignored.
CardEntryKind CardPathKind(const QString& path);

// Creates the folder and every missing parent. False when that fails or when the path names
// something that is not a real folder (a file, a symbolic link).
bool MakeCardFolder(const QString& folder);

bool RemoveCardFile(const QString& path);
bool RemoveCardFolder(const QString& folder);

// The name of an entry of the folder listing that equals name ignoring case, the exact name first.
QString FindCardName(const std::vector<CardEntry>& entries, const QString& name, CardEntryKind kind);
