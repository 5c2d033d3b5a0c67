#pragma once

#include <QString>

// Where the storage folder VORNDATA is to live, as the storage target dialog leaves it: not
// chosen, the program's own folder on the hard disk, or the root of a removable volume given
// by its mount point.
class TStorageTarget {
public:
    TStorageTarget() = default; // none
    static TStorageTarget None() { return {}; }
    static TStorageTarget ProgramFolder() { return TStorageTarget(TKind::ProgramFolder, {}); }
    // `mountPoint` ends with "/".
    static TStorageTarget Volume(const QString& mountPoint) {
        return TStorageTarget(TKind::Volume, mountPoint);
    }

    bool IsNone() const { return Kind == TKind::None; }
    bool IsProgramFolder() const { return Kind == TKind::ProgramFolder; }
    bool IsVolume() const { return Kind == TKind::Volume; }
    // The volume's mount point; empty unless IsVolume.
    QString MountPoint() const { return Mount; }
    // The folder that holds VORNDATA: the program's folder for the program-folder mark, the
    // mount point for a volume, empty for none.
    QString Root(const QString& programFolder) const { return IsProgramFolder() ? programFolder : Mount; }

    bool operator==(const TStorageTarget&) const = default;

private:
    enum class TKind { None, ProgramFolder, Volume };
    TStorageTarget(TKind kind, const QString& mount)
        : Kind(kind)
        , Mount(mount) {}

    TKind Kind = TKind::None;
    QString Mount;
};
