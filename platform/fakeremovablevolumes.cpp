/*
 * Answers from the test's Writable map, matching the full path in any case, before asking the
 * folder itself; each call is appended to Probed first.
 */
#include "platform/fakeremovablevolumes.h"

#include "platform/core/programlocation.h"
#include "platform/systemremovablevolumes.h"

bool TFakeRemovableVolumes::HasWritableFile(const QString& mountPoint, const QString& fileName) const {
    const QString folder = WithTrailingSlash(mountPoint);
    Probed.append(folder);
    for (auto it = Writable.cbegin(); it != Writable.cend(); ++it) {
        if (QString::compare(it.key(), folder + fileName, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return FolderHasWritableFile(folder, fileName);
}
