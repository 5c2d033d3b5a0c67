#pragma once

// The advisory lock of a storage folder: the file "vornix.lock" in it (its "." keeps it out of
// the tree) holds the owner's process id and host name, one a line. A save holds it from before
// its first write to after its last, and the load's clearing of what broken-off saves left runs
// only under it, so that a second program reading the folder never removes a save in progress.
// A lock of a process of this host that no longer runs is taken over; a lock of another host
// cannot be checked and counts as held.

#include <QString>

class TStorageLock {
public:
    // The storage folder, path ending in "/".
    explicit TStorageLock(const QString& storageFolder);
    ~TStorageLock();
    TStorageLock(const TStorageLock&) = delete;
    TStorageLock& operator=(const TStorageLock&) = delete;

    // Takes the lock. False when another holder has it (Owner says who) or the file cannot be
    // written (a missing or write-protected folder).
    bool Acquire();
    void Release();
    bool Held() const { return held_; }
    // The holder met by a failed Acquire, as "process PID on HOST"; empty when none was met.
    QString Owner() const { return owner_; }

    static QString FileName();
    // Removes what a process that ended while taking the lock left: its lock file written
    // under "vornix.lock." and its process id, before it took the lock's name. Run by the holder.
    static void RemoveStaleOwnerFiles(const QString& storageFolder);

private:
    QString path_;
    QString owner_;
    bool held_ = false;
};
