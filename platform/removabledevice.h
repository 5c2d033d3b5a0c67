#pragma once

#include <QString>

// The kernel's view of block devices, read from sysfs (normally "/sys").

// The kernel name of the block device at `devicePath` ("/dev/sdb1" -> "sdb1"), following
// symbolic links such as /dev/disk/by-uuid/...; empty text for a path outside /dev.
QString BlockDeviceName(const QString& devicePath);

// True when the block device `name`, or the disk it is a partition of, is one the user would
// call a card or a stick: the kernel marks the disk removable, or it is an SD card. Optical
// drives and floppy disks are not, though the kernel marks them removable; neither are built-in
// eMMC chips nor fixed disks.
bool IsRemovableBlockDevice(const QString& sysRoot, const QString& name);
