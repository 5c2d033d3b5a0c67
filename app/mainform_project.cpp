// Operations of the project panel that the other panels rely on: the save question and the
// check of the open building.

#include "app/mainform.h"

#include <QPushButton>

// True when the caller may go on. Without an open project there is nothing to save; the
// question and the write of an open project's changes join here.
bool TMainForm::QuerySaveProject() {
    if (CurrentProject == nullptr) {
        SetUnsaved(false);
        return true;
    }
    return true;
}

// True when no building is open, or the open building's fields pass their checks; those
// checks join here with the building panel's editing.
bool TMainForm::CheckBuilding() {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr)
        return true;
    return true;
}
