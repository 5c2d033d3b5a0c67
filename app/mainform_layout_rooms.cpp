// The room panel: the two-level grid RoomList of rooms and their grilles, and below it the
// buttons that add, change, delete and move rooms.

#include "app/mainform.h"
#include "app/roomlistdelegate.h"
#include "app/roomlistmodel.h"
#include "dialogs/arrowicon.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ColumnWidth = 120;
// The padding and border the window's style sheet gives a header section, on each side.
constexpr int HeaderPadding = 3;

} // namespace

void TMainForm::BuildRoomsPanel(QVBoxLayout* form) {
    RoomsPanel = new QFrame(this);
    RoomsPanel->setObjectName(QStringLiteral("RoomsPanel"));
    auto* panel = new QVBoxLayout(RoomsPanel);
    panel->setContentsMargins(8, 8, 8, 8);
    panel->setSpacing(6);

    RoomModel = new TRoomListModel(GridVerdicts, this);
    RoomList = new QTreeView(RoomsPanel);
    RoomList->setObjectName(QStringLiteral("RoomList"));
    RoomList->setModel(RoomModel);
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
    // A header too long for its section wraps onto more lines: shortened with an ellipsis it
    // would lose "Design"/"Measured" and the unit.
    header->setTextElideMode(Qt::ElideNone);
    for (int c = 0; c < RoomListColumnCount; ++c)
        RoomList->setColumnWidth(c, ColumnWidth);
    // Headers take two lines, more where a text needs them (FitGridHeader).
    header->setMinimumHeight(2 * header->fontMetrics().height() + 10);
    connect(header, &QHeaderView::sectionResized, this, &TMainForm::FitGridHeader);
    // A new header text may need a wider column (a long word) and a higher header.
    connect(RoomList->model(), &QAbstractItemModel::headerDataChanged, this, [this] {
        FitGridColumns();
        FitGridHeader();
    });
    // Shown until a building gives them its units.
    RoomModel->SetHeader(TempCol, QStringLiteral("Measured temp. [C]"));
    RoomModel->SetHeader(DesignCol, QStringLiteral("Design flow [m3/h]"));
    RoomModel->SetHeader(MeasuredCol, QStringLiteral("Measured flow [m3/h]"));
    RoomModel->SetHeader(RoomTypeCol, QStringLiteral("Nr."));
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

int TMainForm::HeaderWordWidth(int column) const {
    QHeaderView* header = RoomList->header();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + HeaderPadding;
    int widest = 0;
    const QString text = RoomList->model()->headerData(column, Qt::Horizontal).toString();
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest == 0 ? 0 : widest + 2 * margin + 2;
}

void TMainForm::FitGridHeader() {
    QHeaderView* header = RoomList->header();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + HeaderPadding;
    int height = 2 * metrics.height();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
            continue;
        const QString text = RoomList->model()->headerData(c, Qt::Horizontal).toString();
        const QRect room(0, 0, std::max(1, header->sectionSize(c) - 2 * margin), 1000);
        height =
            std::max(height, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text).height());
    }
    header->setMinimumHeight(height + 2 * margin + 4);
}
