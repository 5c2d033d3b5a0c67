#pragma once

// The advisory lock of a storage folder: the file "vornix.lock" in it (its "." keeps it out of
// the tree) holds the owner's process id, host name and a token of this one taking, one a line.
// A save holds it from before its first write to after its last, and the load's clearing of what
// broken-off saves left runs only under it, so that a second program reading the folder never
// removes a save in progress.
//
// The file is made by an exclusive create, which every file system a card uses honours (FAT and
// exFAT have no hard links): of any number of programs trying at once exactly one makes it. A
// holder removes the file only while it still holds its own token. A lock of a process of this
// host that no longer runs is taken over; a lock of another host cannot be checked and counts as
// held. A lock path that is anything but a regular file (a FIFO, a link, a folder) is refused at
// once and never opened.

#include <QString>

class TStorageLock {
public:
    // The storage folder, path ending in "/".
    explicit TStorageLock(const QString& storageFolder);
    ~TStorageLock();
    TStorageLock(const TStorageLock&) = delete;
    TStorageLock& operator=(const TStorageLock&) = delete;

    // Takes the lock. False when another holder has it (Owner says who), the lock path is no
    // regular file (Owner names it) or the file cannot be written (a missing or write-protected
    // folder).
    bool Acquire();
    void Release();
    bool Held() const { return held_; }
    // What stopped a failed Acquire: the holder as "PATH (PID HOST)", or the lock path when it is
    // no regular file; empty when nobody was met.
    QString Owner() const { return owner_; }
    // Whether the failed Acquire met a lock path that is no regular file.
    bool NotRegular() const { return notRegular_; }

    static QString FileName();
    // Removes what a process that ended while taking the lock left: files named "vornix.lock."
    // and a process id. Run by the holder.
    static void RemoveStaleOwnerFiles(const QString& storageFolder);

private:
    enum class Met { Free, Held, Stale, Refused };
    // Who holds the lock file now; sets owner_ when it is held or refused.
    Met Inspect(QString& staleContent);
    // Removes a lock whose owner has ended, unless its content changed meanwhile.
    void BreakStale(const QString& staleContent);

    QString path_;
    QString owner_;
    QString token_;
    bool held_ = false;
    bool notRegular_ = false;
};
