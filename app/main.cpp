// Program entry: the application, the main window over the real platform adapters, and the
// event loop. A start-up that ended (no catalogue, no languages, no storage) leaves at once.

#include "app/mainform.h"
#include "app/vornapplication.h"

#include "model/uievents.h"
#include "platform/core/diskfoldercopier.h"
#include "platform/core/qtsettingsstore.h"
#include "platform/core/runningprogramlocation.h"
#include "platform/systemremovablevolumes.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    TVornApplication application(argc, argv);
    // Long loops of the record layer (saving a project) keep the window alive through this hook.
    SetProcessEventsHook([] { QCoreApplication::processEvents(); });

    TQtSettingsStore settings;
    TSystemRemovableVolumes volumes;
    TRunningProgramLocation location;
    TDiskFolderCopier copier;
    TMainForm form(settings, volumes, location, copier);
    if (!form.FormCreate())
        return 1;
    form.ShowOnScreen();
    return application.exec();
}
