// The room panel: the two-level grid RoomList of rooms and their grilles, and below it the
// buttons that add, change, delete and move rooms.

#include "app/mainform.h"
#include "app/roomlistdelegate.h"
#include "dialogs/arrowicon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int ColumnWidth = 120;

} // namespace

void TMainForm::BuildRoomsPanel(QVBoxLayout* form) {
    RoomsPanel = new QFrame(this);
    RoomsPanel->setObjectName(QStringLiteral("RoomsPanel"));
    auto* panel = new QVBoxLayout(RoomsPanel);
    panel->setContentsMargins(8, 8, 8, 8);
    panel->setSpacing(6);

    RoomList = new QTreeWidget(RoomsPanel);
    RoomList->setObjectName(QStringLiteral("RoomList"));
    RoomList->setColumnCount(RoomListColumnCount);
    // Grille rows sit directly under their room row: no tree lines, no root button, no indent.
    RoomList->setRootIsDecorated(false);
    RoomList->setIndentation(0);
    RoomList->setItemsExpandable(false);
    RoomList->setExpandsOnDoubleClick(false);
    RoomList->setSortingEnabled(false);
    RoomList->setUniformRowHeights(false);
    RoomList->setWordWrap(true);
    RoomList->setAllColumnsShowFocus(false);
    RoomList->setSelectionBehavior(QAbstractItemView::SelectItems);
    RoomList->setSelectionMode(QAbstractItemView::SingleSelection);
    RoomList->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    RoomListDelegate = new TRoomListDelegate(RoomList);
    RoomList->setItemDelegate(RoomListDelegate);
    QHeaderView* header = RoomList->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    for (int c = 0; c < RoomListColumnCount; ++c)
        RoomList->setColumnWidth(c, ColumnWidth);
    // Headers take two lines: the three that carry a unit are long in some languages.
    header->setMinimumHeight(2 * header->fontMetrics().height() + 10);
    QTreeWidgetItem* headers = RoomList->headerItem();
    for (int c = 0; c < RoomListColumnCount; ++c)
        headers->setTextAlignment(c, Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Shown until a building gives them its units.
    headers->setText(TempCol, QStringLiteral("Measured temp. [C]"));
    headers->setText(DesignCol, QStringLiteral("Design flow [m3/h]"));
    headers->setText(MeasuredCol, QStringLiteral("Measured flow [m3/h]"));
    headers->setText(RoomTypeCol, QStringLiteral("Nr."));
    RoomList->setColumnHidden(RoomTypeCol, true);
    // At the window's smallest height the grid keeps its header and a row or two.
    RoomList->setMinimumHeight(40);
    panel->addWidget(RoomList, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    NewRoomBtn = MakeButton(RoomsPanel, "NewRoomBtn");
    EditRoomBtn = MakeButton(RoomsPanel, "EditRoomBtn");
    DelRoomBtn = MakeButton(RoomsPanel, "DelRoomBtn");
    UpRoomBtn = MakeButton(RoomsPanel, "UpRoomBtn", QStringLiteral(" "));
    DownRoomBtn = MakeButton(RoomsPanel, "DownRoomBtn", QStringLiteral(" "));
    for (QPushButton* b : {UpRoomBtn, DownRoomBtn}) {
        b->setText(QString());
        b->setFixedSize(25, 25);
        b->setMinimumWidth(25);
    }
    UpRoomBtn->setIcon(ArrowIcon(true));
    DownRoomBtn->setIcon(ArrowIcon(false));
    NextGrilleBtn = MakeButton(RoomsPanel, "NextGrilleBtn");
    for (QPushButton* b : {NewRoomBtn, EditRoomBtn, DelRoomBtn, NextGrilleBtn})
        b->setMinimumWidth(138);
    buttons->addWidget(NewRoomBtn);
    buttons->addWidget(EditRoomBtn);
    buttons->addWidget(DelRoomBtn);
    buttons->addSpacing(16);
    buttons->addWidget(NextGrilleBtn);
    buttons->addStretch(1);
    buttons->addWidget(UpRoomBtn);
    buttons->addWidget(DownRoomBtn);
    panel->addLayout(buttons);

    form->addWidget(RoomsPanel, 1);
}
