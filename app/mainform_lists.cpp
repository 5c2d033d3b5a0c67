// The five list database buttons of the project panel: the usage scan that marks the entries
// records use, the list editor, the renames carried into the records, and the refresh.

#include "app/editdatabasedlg.h"
#include "app/mainform.h"
#include "app/waitcursor.h"

#include "model/listdatabase.h"
#include "model/vornproject.h"

#include <QPushButton>

void TMainForm::ConnectListButtons() {
    connect(FanPositionsBtn, &QPushButton::clicked, this, &TMainForm::FanPositionsBtnClick);
    connect(RoomTypesBtn, &QPushButton::clicked, this, &TMainForm::RoomTypesBtnClick);
    connect(GrilleTypesBtn, &QPushButton::clicked, this, &TMainForm::GrilleTypesBtnClick);
    connect(GrillePositionsBtn, &QPushButton::clicked, this, &TMainForm::GrillePositionsBtnClick);
    connect(GrilleSituationsBtn, &QPushButton::clicked, this, &TMainForm::GrilleSituationsBtnClick);
}

void TMainForm::FanPositionsBtnClick() {
    EditListDatabase(FanPositionsList);
}

void TMainForm::RoomTypesBtnClick() {
    EditListDatabase(RoomTypesList);
}

void TMainForm::GrilleTypesBtnClick() {
    EditListDatabase(GrilleTypesList);
}

void TMainForm::GrillePositionsBtnClick() {
    EditListDatabase(GrillePositionsList);
}

void TMainForm::GrilleSituationsBtnClick() {
    EditListDatabase(GrilleSituationsList);
}

void TMainForm::EditListDatabase(int kind) {
    if (CurrentProject == nullptr)
        return;
    TListItems items;
    {
        TWaitCursor wait;
        items = ScanListUsage(*CurrentProject, kind);
    }
    {
        TEditDatabaseDlg editor(this, kind, items);
        editor.exec();
    }
    // The editor cannot discard changes: what it closed with is the list now.
    StoreListItems(*CurrentProject, kind, items);
    SetUnsaved(true);

    TWaitCursor wait;
    RenameListValues(*CurrentProject, kind, items);
    // The records changed under the grid and the fan position lists: show them again.
    ShowBuilding();
}
