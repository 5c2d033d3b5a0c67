// The measurement journal in the window: opened at start-up with the readings of every stored
// project, recorded again when a project is opened and after a save, the grille's readings shown
// on demand over its measured flow, and the New round button. The journal never stops the
// window: a journal that cannot be used is told once and everything else works.

#include "app/mainform.h"

#include "journal/vornjournal.h"
#include "model/catalogtext.h"
#include "model/reportreadings.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/formattext.h"

#include <QDateTime>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace {

QString ReadingLine(const TJournalReading& r, double flowFactor, const QString& unit) {
    const QString flow = r.HasFlow
                             ? QStringLiteral("%1 %2").arg(
                                   QLocale().toString(double(r.FlowTenths) / 10.0 * flowFactor, 'f', 1), unit)
                             : QStringLiteral("x");
    const QString written =
        r.Written < 0 ? QStringLiteral("-")
                      : QLocale().toString(QDateTime::fromMSecsSinceEpoch(r.Written), QLocale::ShortFormat);
    QString round = QString::number(r.Round);
    if (!r.RoundName.isEmpty())
        round += u' ' + r.RoundName;
    return QStringLiteral("%1: %2 (%3)").arg(written, flow, round);
}

} // namespace

void TMainForm::OpenJournal() {
    Journal =
        std::make_unique<TVornJournal>(JournalPath.isEmpty() ? TVornJournal::DefaultPath() : JournalPath);
    if (Journal->Open() && App != nullptr) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < App->ChildCount(); ++i) {
            auto* project = dynamic_cast<TVornProject*>(App->ChildAt(i));
            if (project != nullptr && !project->Deleted && !project->NotStored)
                Journal->RecordProject(*project, now);
        }
    }
    TVornJournal* journal = Journal.get();
    SetReportReadingsSource([journal](const TVornProject& report) { return journal->Readings(report); });
    ShowJournalProblem();
}

void TMainForm::RecordProjectReadings(TVornProject& project) {
    if (Journal != nullptr && !project.NotStored)
        Journal->RecordProject(project, -1, true);
    RefreshReadingHistories();
    ShowJournalProblem();
}

void TMainForm::ShowJournalProblem() {
    if (Journal == nullptr)
        return;
    const QString message = TVornJournal::ProblemMessage(Journal->TakeProblem());
    if (message.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok,
                    isVisible() ? this : nullptr);
    box.setObjectName(QStringLiteral("JournalMessage"));
    box.exec();
}

void TMainForm::NewRoundBtnClick() {
    if (Open->Project() == nullptr || Open->Project()->NotStored || Journal == nullptr)
        return;
    bool ok = false;
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("NewRoundDlg"));
    dialog.setWindowTitle(CatalogueText(QStringLiteral("NEW_ROUND")));
    dialog.setLabelText(CatalogueText(QStringLiteral("NEW_ROUND_NAME")));
    dialog.setTextValue(date);
    ok = dialog.exec() == QDialog::Accepted;
    const QString name = dialog.textValue().simplified();
    if (!ok || name.isEmpty())
        return;
    // The readings so far belong to the round before: the card is read first.
    Journal->RecordProject(*Open->Project());
    Journal->NewRound(*Open->Project(), name, QDateTime::currentMSecsSinceEpoch());
    RefreshReadingHistories();
    ShowJournalProblem();
}

void TMainForm::RefreshReadingHistories() {
    ReadingHistories.clear();
    if (Journal != nullptr && Open->Project() != nullptr && !Open->Project()->NotStored) {
        const QString unit = CatalogueText(Open->Project()->FlowUnitTextId());
        QHash<QString, QStringList> lines;
        for (const TJournalHistoryRow& row : Journal->History(*Open->Project()))
            lines[GrilleJournalKey(row.Building, row.Room, row.Grille)] +=
                ReadingLine(row.Reading, Open->Project()->FlowFactor, unit);
        // A grille read once shows that reading in its cell already: only grilles measured again
        // get their history.
        const QString heading = CatalogueText(QStringLiteral("READINGS"));
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            if (it.value().size() > 1)
                ReadingHistories.insert(it.key(), heading + u'\n' + it.value().join(u'\n'));
        }
    }
    // The grid reads the texts when it shows a tooltip or a screen reader asks (GrilleHistory).
    RoomsPanel->Repaint();
}

QString TMainForm::GrilleHistory(const TVornGrille& grille) const {
    // The readings with their times, for the pointer and for screen readers alike.
    const TVorn* room = grille.Parent;
    const TVorn* building = room != nullptr ? room->Parent : nullptr;
    if (building == nullptr)
        return QString();
    return ReadingHistories.value(
        GrilleJournalKey(building->StoredName, room->StoredName, grille.StoredName));
}
