// Asking for the storage target when neither the program's volume nor a removable volume
// holds the storage folder.

#include "app/mainform.h"

#include "dialogs/diskselectdlg.h"
#include "dialogs/storagetarget.h"
#include "platform/core/programlocation.h"

QString TMainForm::AskStorageTarget() {
    TStorageTarget target = TStorageTarget::None();
    {
        TDiskSelectDlg dialog(this, target, Volumes, Location, Copier);
        dialog.exec();
    }
    StorageInProgramFolder = target.IsProgramFolder();
    return target.Root(Location.DataFolder());
}
