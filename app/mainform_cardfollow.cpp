// The open window follows the card: measurements the instrument writes into the open project
// appear in the grid, the deviations, the room and building totals and the completeness line
// without reopening anything and without turning the unsaved mark on (they are on the card
// already). Before a save the project is compared with the card: the instrument's measured lines
// are kept, and a deleted grille that was measured meanwhile or any other change made by another
// program is asked about, never silently written over.

#include "app/cardfollower.h"
#include "app/mainform.h"
#include "app/roomlistrow.h"
#include "app/topband.h"

#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "model/cardchanges.h"
#include "model/catalogtext.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/formattext.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QTreeView>

#include "app/roomlistmodel.h"

#include <unordered_set>

namespace {

QString Message(const char* id, const QString& argument) {
    return FormatText(CatalogueText(QString::fromLatin1(id)), argument);
}

// The files and folders whose change the file system may notify: the grille files of the shown
// building first (its figures are on screen), then those of the other buildings.
QStringList WatchedPaths(const TVornProject& project, const TVornBuilding* shown) {
    QStringList paths;
    const auto addBuilding = [&paths](const TVorn& building) {
        for (int r = 0; r < building.ChildCount(); ++r) {
            const TVorn* room = building.ChildAt(r);
            if (!room || !room->OnCard)
                continue;
            for (int g = 0; g < room->ChildCount(); ++g) {
                const TVorn* grille = room->ChildAt(g);
                if (grille && grille->OnCard && grille->DataSign.Known) {
                    // The folder too: a writer that replaces the file ends the file's watch.
                    paths << grille->StoredFolderPath() << grille->StoredDataFilePath();
                }
            }
        }
    };
    if (shown && shown->OnCard)
        addBuilding(*shown);
    for (int b = 0; b < project.ChildCount(); ++b) {
        const TVorn* building = project.ChildAt(b);
        if (building && building != shown && building->OnCard)
            addBuilding(*building);
    }
    return paths;
}

} // namespace

void TMainForm::FollowCard() {
    if (Open->Project() == nullptr || App == nullptr || Open->Project()->NotStored) {
        Follower->Stop();
        return;
    }
    Follower->Follow(App->FolderPath(), WatchedPaths(*Open->Project(), Open->Building()));
}

void TMainForm::LookAtCard() {
    if (Open->Project() == nullptr)
        return;
    const TCardChanges changes = TakeCardChanges(*Open->Project(), false);
    if (changes.TakenGrilles.empty())
        return;
    ShowTakenMeasurements(changes.TakenGrilles);
    // The journal keeps every reading with the time the instrument wrote it.
    RecordProjectReadings(*Open->Project());
    // A writer that replaced a file ended its watch: the watches are set again.
    FollowCard();
}

void TMainForm::ShowTakenMeasurements(const std::vector<TVornGrille*>& taken) {
    if (Open->Building() == nullptr || !RoomsPanel->ShowMeasurements(taken))
        return;
    // The totals follow; they are written with the next save, so the mark stays as it is.
    ShowTotals();
}

void TMainForm::CardGone() {
    TopBand->ShowCardOut(true);
}

void TMainForm::CardBack() {
    TopBand->ShowCardOut(false);
    LookAtCard();
}

bool TMainForm::WaitForCard() {
    if (!Follower->Following() || Follower->StorageThere())
        return true;
    QProgressDialog wait(Message("CARD_WAIT", Open->Project() != nullptr ? Open->Project()->Name : QString()),
                         CatalogueText(QStringLiteral("CANCEL")), 0, 0, this);
    wait.setObjectName(QStringLiteral("CardWaitDlg"));
    wait.setWindowTitle(windowTitle());
    wait.setWindowModality(Qt::WindowModal);
    wait.setMinimumDuration(0);
    const QMetaObject::Connection back =
        connect(Follower, &TCardFollower::StorageBack, &wait, &QProgressDialog::reset);
    wait.exec();
    disconnect(back);
    return Follower->StorageThere();
}

bool TMainForm::TakeCardChangesBeforeSave() {
    TCardChanges changes = TakeCardChanges(*Open->Project());
    for (const TCardChanges::TLostMeasurement& lost : changes.DeletedMeasured) {
        const QString what = QStringLiteral("%1 (%2)").arg(lost.Path, lost.Value);
        int answer = ResultCancel;
        {
            TConfirmDlg confirm(this, Message("SAVE_MEASURED_DELETED", what), TReturnAnswer::No);
            answer = confirm.exec();
        }
        if (answer == ResultCancel)
            return false;
        if (answer == ResultNo) {
            if (!KeepDeletedGrille(*lost.Grille)) {
                QMessageBox::information(this, windowTitle(), Message("SAVE_KEEP_FAILED", lost.Path));
                return false;
            }
            ShowBuilding();
        }
    }
    if (!changes.Other.empty()) {
        QString list;
        const int shown = std::min<int>(int(changes.Other.size()), 12);
        for (int i = 0; i < shown; ++i) {
            const TCardChanges::TOther& other = changes.Other[size_t(i)];
            const char* id = other.Kind == TCardChanges::TKind::Added     ? "CARD_CHANGE_ADDED"
                             : other.Kind == TCardChanges::TKind::Removed ? "CARD_CHANGE_REMOVED"
                                                                          : "CARD_CHANGE_CHANGED";
            list += QStringLiteral("\n") + Message(id, other.Path);
        }
        if (int(changes.Other.size()) > shown)
            list += QStringLiteral("\n…");
        int answer = ResultCancel;
        {
            TConfirmDlg confirm(this, Message("SAVE_CARD_CHANGED", list), TReturnAnswer::No);
            answer = confirm.exec();
        }
        if (answer == ResultCancel)
            return false;
        if (answer == ResultYes) {
            ReadProjectAgain();
            return false;
        }
    }
    if (!changes.TakenGrilles.empty())
        ShowTakenMeasurements(changes.TakenGrilles);
    return true;
}
