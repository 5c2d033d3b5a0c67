#pragma once

// Moving a folder tree without renaming a folder. Some FAT drivers (fusefat) lose every entry of
// a folder that is renamed: they write the renamed folder's first cluster anew as an empty folder.
// Files keep their content when renamed there, and empty folders can be made. On such a volume a
// save writes a new project under its staged name and moves it into place file by file; the
// marker file NAME.vornix-move in the storage folder says that the staged tree is complete and
// names the folder the project was stored under before, which goes once the move is done. A
// load that finds the marker finishes the move.

#include <QString>

QString MoveMarkerName(const QString& projectName);

// Moves every entry of the folder `from` into the folder `to` (both paths ending in "/"): files
// by renaming them (over a file of that name), folders by moving their entries into a folder of
// the same name made in `to`. Each folder of `from` is removed once empty. False when anything
// could not be moved; what was moved stays moved.
bool MoveTreeByFiles(const QString& from, const QString& to);

// Removes a folder tree as RemoveFolderTree does; what stays (entries the program does not own)
// is moved file by file into NAME.old beside it, which the tree never reads. False when
// something of it is still under its name.
bool RemoveFolderByFiles(const QString& folder);

// Finishes the move that the marker of the project in the storage folder (path ending in "/")
// announces: the staged tree is moved into the project's folder, the folder the project was
// stored under before is removed, and the marker last. False when the move did not complete
// (the marker then stays for the next load).
bool FinishFileMove(const QString& storageFolder, const QString& projectName);
