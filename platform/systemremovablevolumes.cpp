/*
 * Lists the mounted removable volumes by reading the mount table as plain text, splitting each
 * line into a device and a mount point, and keeping only the entries whose kernel block device
 * sysfs reports as removable. The writability test finds the file by name, ignoring case, and then
 * asks the system for write access, so a read-only mount or a protected file fails it.
 */
#include "platform/systemremovablevolumes.h"

#include "platform/core/namemask.h"
#include "platform/core/programlocation.h"
#include "platform/removabledevice.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// Undoes the octal escapes of a mount table field ("\040" is a blank).
QString UnescapeField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash counts as an escape only when three octal digits follow it: "\040" gives
        // (0<<6)|(4<<3)|0 = 32, a blank. Any other backslash, including one too near the end, is
        // copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
            IsOctal(field[i + 3])) {
            out.append(
                char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
            // Skips the three digits; the loop's ++i then moves past the last of them.
            i += 3;
        } else {
            out.append(field[i]);
        }
    }
    return QString::fromLocal8Bit(out);
}

} // namespace

QList<TMountEntry> ParseMountTable(const QByteArray& text) {
    QList<TMountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        // simplified() folds runs of blanks and tabs into one blank, so the split gives clean
        // fields. Only the first two, device and mount point, are used, and lines with fewer
        // fields are skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || fields[0].isEmpty())
            continue;
        entries.append({UnescapeField(fields[0]), WithTrailingSlash(UnescapeField(fields[1]))});
    }
    return entries;
}

TSystemRemovableVolumes::TSystemRemovableVolumes(const QString& sysRoot, const QString& mountTable)
    : SysRoot(sysRoot)
    , MountTable(mountTable) {}

QStringList TSystemRemovableVolumes::MountPoints() const {
    QFile table(MountTable);
    if (!table.open(QIODevice::ReadOnly))
        return {};
    QStringList result;
    for (const TMountEntry& entry : ParseMountTable(table.readAll())) {
        // A device outside /dev, such as tmpfs or a network share, gets an empty name, which
        // IsRemovableBlockDevice rejects at once, so sysfs is never consulted for it.
        if (!IsRemovableBlockDevice(SysRoot, BlockDeviceName(entry.Device)))
            continue;
        // A mount point listed twice, as when something is mounted over it again, is kept once.
        if (!result.contains(entry.MountPoint))
            result.append(entry.MountPoint);
    }
    result.sort(Qt::CaseSensitive);
    return result;
}

bool TSystemRemovableVolumes::HasWritableFile(const QString& mountPoint, const QString& fileName) const {
    // The caller's mount point may lack its trailing slash, and the shared test needs one.
    return FolderHasWritableFile(WithTrailingSlash(mountPoint), fileName);
}

bool FolderHasWritableFile(const QString& folder, const QString& fileName) {
    const QString path = FindEntryIgnoringCase(folder, fileName);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // isWritable asks the system (access(2)), so a card mounted read-only or a write-protected
    // file counts as not writable.
    return info.isFile() && info.isWritable();
}
