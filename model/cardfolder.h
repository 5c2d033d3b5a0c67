#pragma once

// The folder operations of the card storage. Paths use "/"; folder paths end with "/".
// Symbolic links are never taken for folders: the record tree neither reads through them nor
// writes or removes anything through them.

#include <QString>
#include <QtGlobal>

#include <vector>

enum class CardEntryKind { None, File, Folder, Link, Other };

struct CardEntry {
    QString Name;
    CardEntryKind Kind = CardEntryKind::Other;
    // False when the name on disk is no valid UTF-8 (a card mounted with another character set):
    // Name then holds replacement characters and names no path on the card.
    bool Decodable = true;
};

enum class CardList { Listed, Missing, Failed };

// Every entry of the folder but "." and "..", in the order the file system gives them.
CardList ListCardFolder(const QString& folder, std::vector<CardEntry>& entries);

// What the path names, without following a symbolic link; a trailing "/" is ignored.
CardEntryKind CardPathKind(const QString& path);

// Creates the folder and every missing parent. False when that fails or when the path names
// something that is not a real folder (a file, a symbolic link).
bool MakeCardFolder(const QString& folder);
// Creates the folder inside its parent, which must exist: a missing parent is never made again.
// True when the folder is there afterwards.
bool MakeCardSubfolder(const QString& folder);

bool RemoveCardFile(const QString& path);
bool RemoveCardFolder(const QString& folder);

// The name of an entry of the folder listing that equals name ignoring case, the exact name first.
QString FindCardName(const std::vector<CardEntry>& entries, const QString& name, CardEntryKind kind);

// Renames a file or folder; false when the target exists (ignoring case, as on a card) or the
// rename fails. Nothing is ever replaced.
bool RenameCardEntry(const QString& from, const QString& to);
// Renames a file or folder back to the exact name it had: false when an entry of exactly that
// name exists. A name that differs in case only does not stand in the way where the volume
// tells names apart by case.
bool RestoreCardEntry(const QString& from, const QString& to);

// A name in the folder for setting a folder aside where the tree never reads it: NAME.old, or
// NAME.old2, NAME.old3... when that is taken (ignoring case). Empty when the folder cannot be listed.
QString FreeAsideName(const QString& folder, const QString& name);

// Bytes free for this user on the volume that holds the path (or its nearest existing parent)
// and the volume's allocation unit; false when the volume cannot be asked.
bool CardVolumeSpace(const QString& path, qint64& freeBytes, qint64& unitBytes);
