// The next grille to measure: F3 and the room panel's button move the focus to the next grille,
// after the current row, that is out of tolerance or not measured (NeedsMeasuring, judged with the
// room tolerance as the grid's flags are); Shift+F3 searches backwards. The search runs through the
// rows as the grid shows them and wraps at either end. It moves only the focus: nothing is stored.

#include "app/mainform.h"
#include "app/roomlistmodel.h"

#include "model/catalogtext.h"
#include "model/flowverdict.h"
#include "model/vorngrille.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

#include <vector>

void TMainForm::ConnectVerdicts() {
    connect(NextGrilleBtn, &QPushButton::clicked, this, &TMainForm::NextGrilleBtnClick);
    // Anywhere in the window, an open cell editor included.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    connect(next, &QShortcut::activated, this, [this] { GoToGrilleToMeasure(false); });
    connect(previous, &QShortcut::activated, this, [this] { GoToGrilleToMeasure(true); });
}

void TMainForm::NextGrilleBtnClick() {
    GoToGrilleToMeasure(false);
}

void TMainForm::GoToGrilleToMeasure(bool backwards) {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr || !RoomsPanel->isVisible())
        return;
    // An open edit is stored first; a refused design flow keeps its editor and the focus.
    if (!CommitRoomListEdit())
        return;
    if (BalancingShown()) {
        GoToGrilleToThrottle(backwards);
        return;
    }

    const std::vector<QModelIndex> rows = RoomModel->RowsInOrder();
    const auto count = qsizetype(rows.size());
    qsizetype current = -1;
    if (const QModelIndex focused = RoomList->currentIndex().siblingAtColumn(0); focused.isValid()) {
        for (qsizetype i = 0; i < count; ++i) {
            if (rows[size_t(i)] == focused) {
                current = i;
                break;
            }
        }
    }
    // Without a current row the search starts before the first row (after the last one backwards).
    if (current < 0)
        current = backwards ? count : -1;
    // Every row once, the current one last.
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype at = ((current + (backwards ? -step : step)) % count + count) % count;
        const QModelIndex row = rows[size_t(at)].siblingAtColumn(DesignCol);
        const TVornGrille* grille = RowGrille(row);
        if (grille == nullptr || !NeedsMeasuring(CompareGrille(*grille, GridVerdicts.Tolerance).Verdict))
            continue;
        // The measured flow takes no focus: the grille's design flow, beside it, becomes current.
        RoomList->setCurrentIndex(row);
        RoomList->scrollTo(row);
        RoomList->setFocus(Qt::ShortcutFocusReason);
        // Its editor opens at once, so that what is typed next goes into the cell.
        RoomList->edit(row);
        return;
    }
    QMessageBox::information(this, windowTitle(), CatalogueText(QStringLiteral("BUILDING_COMPLETE")));
}
