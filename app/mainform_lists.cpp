// The five list database buttons of the project panel: the usage scan that marks the entries
// records use, the list editor, the renames carried into the records, and the refresh.

#include "app/editdatabasedlg.h"
#include "app/mainform.h"
#include "app/waitcursor.h"

#include "model/listdatabase.h"
#include "model/vornproject.h"

void TMainForm::EditListDatabase(int kind) {
    if (Open->Project() == nullptr)
        return;
    TListItems items;
    {
        TWaitCursor wait;
        items = ScanListUsage(*Open->Project(), kind);
    }
    {
        TEditDatabaseDlg editor(this, kind, items);
        editor.exec();
    }
    // The editor cannot discard changes: what it closed with is the list now.
    StoreListItems(*Open->Project(), kind, items);
    Open->SetUnsaved(true);

    TWaitCursor wait;
    RenameListValues(*Open->Project(), kind, items);
    // The records changed under the grid and the fan position lists: show them again.
    ShowBuilding();
}
