// The room panel's construction, its captions and the switches of what its grid shows.

#include "app/roomspanel.h"

#include "app/openproject.h"
#include "app/panelfields.h"
#include "app/roomlistdelegate.h"
#include "app/verdictflag.h"
#include "dialogs/arrowicon.h"
#include "model/catalogtext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int ColumnWidth = 120;

} // namespace

TRoomsPanel::TRoomsPanel(TOpenProject& open, QWidget* parent)
    : QFrame(parent)
    , Open(open) {
    setObjectName(QStringLiteral("RoomsPanel"));
    Verdicts.Balance = &Balancing;
    Verdicts.Tolerance = Open.RoomRule();
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(8, 8, 8, 8);
    panel->setSpacing(6);
    BuildGrid();
    panel->addWidget(RoomList, 1);
    BuildButtons();
    Connect();
}

TRoomsPanel::~TRoomsPanel() {
    Release();
}

void TRoomsPanel::Release() {
    // The widgets outlive the records: a cell editor that closes with the grid must store nothing,
    // and the model reads the records whenever the grid asks.
    RoomListDelegate->Edited = nullptr;
    RoomListDelegate->IsSupply = nullptr;
    RoomModel->History = nullptr;
    RoomModel->Clear();
}

void TRoomsPanel::BuildGrid() {
    RoomModel = new TRoomListModel(Verdicts, this);
    RoomList = new QTreeView(this);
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
    connect(header, &QHeaderView::sectionResized, this, &TRoomsPanel::FitGridHeader);
    // A new header text may need a wider column (a long word) and a higher header.
    connect(RoomModel, &QAbstractItemModel::headerDataChanged, this, [this] {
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
}

void TRoomsPanel::BuildButtons() {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    NewRoomBtn = MakePanelButton(this, "NewRoomBtn");
    EditRoomBtn = MakePanelButton(this, "EditRoomBtn");
    DelRoomBtn = MakePanelButton(this, "DelRoomBtn");
    UpRoomBtn = MakePanelButton(this, "UpRoomBtn", QStringLiteral(" "));
    DownRoomBtn = MakePanelButton(this, "DownRoomBtn", QStringLiteral(" "));
    for (QPushButton* b : {UpRoomBtn, DownRoomBtn}) {
        b->setText(QString());
        b->setFixedSize(25, 25);
        b->setMinimumWidth(25);
    }
    UpRoomBtn->setIcon(ArrowIcon(true));
    DownRoomBtn->setIcon(ArrowIcon(false));
    NextGrilleBtn = MakePanelButton(this, "NextGrilleBtn");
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
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

void TRoomsPanel::Connect() {
    RoomListDelegate->IsSupply = [this](const QModelIndex& index) {
        const TVornGrille* grille = RowGrille(index);
        return grille == nullptr || grille->Supply;
    };
    RoomListDelegate->Edited = [this](const QModelIndex& index, const QString& text) {
        RoomListEdited(index, text);
    };
    connect(RoomList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TRoomsPanel::KeepFocusOffFixedCells);
    connect(RoomList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TRoomsPanel::RoomListFocusedNodeChanged);
    connect(NewRoomBtn, &QPushButton::clicked, this, &TRoomsPanel::NewRoomBtnClick);
    connect(EditRoomBtn, &QPushButton::clicked, this, &TRoomsPanel::EditRoomBtnClick);
    connect(DelRoomBtn, &QPushButton::clicked, this, &TRoomsPanel::DelRoomBtnClick);
    connect(UpRoomBtn, &QPushButton::clicked, this, &TRoomsPanel::UpRoomBtnClick);
    connect(DownRoomBtn, &QPushButton::clicked, this, &TRoomsPanel::DownRoomBtnClick);
    connect(NextGrilleBtn, &QPushButton::clicked, this, &TRoomsPanel::NextGrilleBtnClick);
    // F3 anywhere in the window, an open cell editor included.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    next->setContext(Qt::WindowShortcut);
    previous->setContext(Qt::WindowShortcut);
    connect(next, &QShortcut::activated, this, [this] { GoToGrilleToMeasure(false); });
    connect(previous, &QShortcut::activated, this, [this] { GoToGrilleToMeasure(true); });
    // Shift+F2 in the grid: the current grille's remark.
    auto* remark = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2), RoomList);
    remark->setObjectName(QStringLiteral("RemarkShortcut"));
    remark->setContext(Qt::WidgetWithChildrenShortcut);
    connect(remark, &QShortcut::activated, this, [this] {
        if (TVornGrille* grille = RowGrille(RoomList->currentIndex()))
            emit RemarkAsked(grille);
    });
    // A design flow stored by the open project: its cell and its room's verdicts follow.
    connect(&Open, &TOpenProject::DesignFlowChanged, this, &TRoomsPanel::DesignFlowChanged);
    connect(&Open, &TOpenProject::TolerancesChanged, this, [this] { Verdicts.Tolerance = Open.RoomRule(); });
}

void TRoomsPanel::SetHistory(std::function<QString(const TVornGrille&)> history) {
    RoomModel->History = std::move(history);
}

void TRoomsPanel::SetCaptions() {
    const std::pair<int, const char*> headers[] = {
        {RoomCol, "ROOM"},
        {GrilleCol, "GRILLE"},
        {TypeCol, "GRILLE_TYPE"},
        {PosCol, "GRILLE_POSITION"},
        {SituationCol, "GRILLE_SITUATION"},
    };
    for (const auto& [column, id] : headers)
        RoomModel->SetHeader(column, CatalogueText(QString::fromLatin1(id)));
    const std::pair<QPushButton*, const char*> buttons[] = {
        {NewRoomBtn, "NEW"},
        {EditRoomBtn, "EDIT"},
        {DelRoomBtn, "DELETE"},
    };
    for (const auto& [button, id] : buttons)
        button->setText(CatalogueText(QString::fromLatin1(id)));
    // The grid has no caption on the screen; screen readers name it as a whole.
    RoomList->setAccessibleName(CatalogueText(QStringLiteral("ROOMS_AND_GRILLES")));
    // The move buttons show only an arrow: their words are the tooltip and the accessible name.
    for (const auto& [button, id] :
         {std::pair{UpRoomBtn, "MOVE_ROOM_UP"}, std::pair{DownRoomBtn, "MOVE_ROOM_DOWN"}}) {
        const QString text = CatalogueText(QString::fromLatin1(id));
        button->setToolTip(text);
        button->setAccessibleName(text);
    }
    NextGrilleBtn->setText(CatalogueText(QStringLiteral("NEXT_TO_MEASURE")));
    NextGrilleBtn->setToolTip(CatalogueText(QStringLiteral("NEXT_TO_MEASURE_HINT")));
}

QList<QWidget*> TRoomsPanel::TabChain() const {
    return {RoomList, NewRoomBtn, EditRoomBtn, DelRoomBtn, NextGrilleBtn, UpRoomBtn, DownRoomBtn};
}
