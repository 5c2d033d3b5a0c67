// The one save flow of the program: the question whether to save, the checks a project must
// pass before it is written, the write under the save progress window, and the building check
// it shares with the building panel and the language switch.

#include "app/bldpanel.h"
#include "app/mainform.h"
#include "app/panelfields.h"

#include "app/cardfollower.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/saveprogressdlg.h"
#include "journal/vornjournal.h"
#include "model/buildingtotals.h"
#include "model/cardfolder.h"
#include "model/catalogtext.h"
#include "model/generatednames.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"
#include "xml/formattext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace {

QString Message(const char* id, const QString& argument) {
    return FormatText(CatalogueText(QString::fromLatin1(id)), argument);
}

} // namespace

// True when the caller may go on: nothing to save, saved, or the user declined saving. False
// when the question was closed without an answer, a check failed or the write failed.
bool TMainForm::QuerySaveProject() {
    if (Open->Project() == nullptr) {
        Open->SetUnsaved(false);
        return true;
    }
    // A value still in a grid cell's editor is stored first, so that the question knows of it
    // (closing the window through its frame moves no focus out of the cell); a refused entry
    // keeps its editor open and stops the caller.
    if (!RoomsPanel->CommitRoomListEdit())
        return false;
    // An unchanged project is not asked about, unless its number is still missing.
    if (!Open->Unsaved() && !PrjPanel->NumberMissing()) {
        Open->SetUnsaved(false);
        return true;
    }

    const QString name = PrjPanel->ProjectName();
    int answer = ResultCancel;
    {
        TConfirmDlg confirm(this, Message("SAVE_YOUR_CHANGES", name));
        answer = confirm.exec();
    }
    if (answer == ResultNo) {
        // The records keep their edits in memory; they are not written.
        Open->SetUnsaved(false);
        return true;
    }
    if (answer != ResultYes)
        return false;

    if (!PrjPanel->CheckFields(*App) || !CheckBuilding())
        return false;
    // The card is another writer: the instrument's measurements since the project was read are
    // kept, and other changes are asked about before anything is written.
    if (!WaitForCard() || !TakeCardChangesBeforeSave())
        return false;

    // Every building's totals as its grilles give them now: a building not shown since the
    // instrument wrote its measurements would otherwise keep stale totals on the card.
    ComputeProjectTotals(*Open->Project());
    const TJournalSaveCapture journalCapture = TVornJournal::CaptureBeforeSave(*Open->Project());
    const bool saved = SaveCurrentProject();
    if (!saved) {
        // A card pulled out, write-protected or full: the edits stay in memory and marked, so
        // that closing the window asks again.
        Open->SetUnsaved(true);
        // The records say why when they refused to replace what storage holds.
        const QString reason = Open->Project()->ErrorText;
        if (!reason.isEmpty() || !Open->Project()->NameTaken)
            QMessageBox::warning(this, windowTitle(),
                                 reason.isEmpty() ? Message("SAVE_FAILED", name) : reason);
        return false;
    }
    // The journal keeps the project as written; its grilles' histories follow their new names.
    if (Journal != nullptr) {
        Journal->RecordSave(*Open->Project(), journalCapture);
        RefreshReadingHistories();
        ShowJournalProblem();
    }
    PrjPanel->SetNewRoundEnabled(true);
    if (StorageInProgramFolder)
        QMessageBox::information(this, windowTitle(), Message("CHANGES_SAVED_TO_HDD", name));
    Open->SetUnsaved(false);
    return true;
}

bool TMainForm::SaveCurrentProject() {
    // The card is not looked at while the records are written: the save lets the window's events
    // run between its files.
    Follower->Stop();
    bool saved = false;
    for (int attempt = 0; attempt < 2 && !saved; ++attempt) {
        {
            TSaveProgressDlg progress(this, *Open->Project());
            saved = progress.exec() == ResultOK;
        }
        // Another program stored a project of this name since it was checked: nothing of that
        // project was touched, and this one may take the next free name.
        if (saved || !Open->Project()->NameTaken || attempt > 0)
            break;
        const QString free = FreeProjectName();
        int answer = ResultCancel;
        {
            TConfirmDlg confirm(this, Open->Project()->ErrorText + u' ' + Message("SAVE_OTHER_NAME", free));
            answer = confirm.exec();
        }
        if (answer != ResultYes) {
            // Said already in the question.
            Open->Project()->ErrorText.clear();
            break;
        }
        // Shown in the name field, which stores it into the project.
        PrjPanel->ShowName(free);
    }
    FollowCard();
    return saved;
}

// The next generated project name that neither the window's projects nor the storage folder use.
QString TMainForm::FreeProjectName() const {
    QString name = GeneratedProjectName(*App);
    const qsizetype cut = name.lastIndexOf(u'_');
    const QString word = name.left(cut + 1);
    int number = name.mid(cut + 1).toInt();
    std::vector<CardEntry> entries;
    ListCardFolder(App->FolderPath(), entries);
    const auto taken = [&](const QString& candidate) {
        if (App->FindChild(candidate) != nullptr)
            return true;
        return !FindCardName(entries, candidate, CardEntryKind::Folder).isEmpty() ||
               !FindCardName(entries, candidate, CardEntryKind::File).isEmpty();
    };
    while (taken(name))
        name = word + QString::number(++number);
    return name;
}

void TMainForm::PrjSaveBtnClick() {
    QuerySaveProject();
}

// True when no building is open, or the open building passes its checks: a name, both fan
// positions, a fan type, and a name no other building of the project has.
bool TMainForm::CheckBuilding() {
    if (Open->Project() == nullptr || Open->Building() == nullptr)
        return true;
    if (!BldPanel->CheckFields())
        return false;
    // A grid cell being edited keeps what was typed into it; a refused design flow keeps its
    // editor open and stops the caller.
    return RoomsPanel->CommitRoomListEdit();
}
