// The columns of the room grid: the measured temperature, the deviation column with the verdict
// flags of the measured flows, and the balancing columns, each only while its switch is on. With
// the switches off the grid has its columns and cells as before. The verdicts are the report's
// (model/flowverdict.h), judged with the room tolerance of the report settings; nothing here
// changes a record or the unsaved mark. Every header wraps whole within its column.

#include "app/roomspanel.h"

#include "app/openproject.h"
#include "app/verdictflag.h"
#include "model/catalogtext.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace {

constexpr int ColumnWidth = 120;
// With the temperature and the deviation shown, nine columns share the width of eight.
constexpr int NarrowColumnWidth = 106;
// The others when the deviation column needs more: "EXTRACTION 10" still fits.
constexpr int MinimumColumnWidth = 96;
constexpr int DeviationCellMargins = 12;
// The balancing columns hold short figures ("120,0 ◆", "-40,0").
constexpr int BalancingColumnWidth = 84;
// The padding and border the window's style sheet gives a header section, on each side.
constexpr int HeaderPadding = 3;

} // namespace

void TRoomsPanel::SetTempShown(bool shown) {
    RoomList->setColumnHidden(TempCol, !shown);
    if (shown)
        RoomList->setColumnWidth(TempCol, TempColShownWidth);
    FitGridColumns();
}

int TRoomsPanel::TempColWidth() const {
    return RoomList->isColumnHidden(TempCol) ? 0 : RoomList->columnWidth(TempCol);
}

void TRoomsPanel::SetDeviationShown(bool shown) {
    if (shown) {
        if (RoomModel->columnCount() == RoomListColumnCount)
            RoomModel->SetColumnCount(RoomListColumnCount + 1);
        Verdicts.Shown = true;
        ShowDeviationHeader();
        ShowAllVerdicts();
    } else {
        Verdicts.Shown = false;
        if (RoomModel->columnCount() > RoomListColumnCount) {
            // The flags go first, while their column is still there to be told.
            ShowAllVerdicts();
            RoomModel->SetColumnCount(RoomListColumnCount);
        }
    }
    ApplyBalancingColumns();
    FitGridColumns();
}

void TRoomsPanel::SetBalancingShown(bool shown) {
    Verdicts.Balancing = shown;
    ApplyBalancingColumns();
    FitGridColumns();
}

void TRoomsPanel::SetBalanceByRoom(bool byRoom) {
    Balancing.SetByRoom(byRoom);
}

void TRoomsPanel::ApplyBalancingColumns() {
    if (Verdicts.Balancing) {
        if (RoomModel->columnCount() < BalancingColumnCount)
            RoomModel->SetColumnCount(BalancingColumnCount);
        // The deviation column stays between them, hidden while its switch is off.
        RoomList->setColumnHidden(DeviationCol, !DeviationShown());
        RoomModel->SetHeader(RatioCol, CatalogueText(QStringLiteral("RATIO_HEADER")));
        RoomModel->SetHeader(TargetCol, CatalogueText(QStringLiteral("TARGET_HEADER")));
        RoomModel->SetHeader(AdjustCol, CatalogueText(QStringLiteral("ADJUST_HEADER")));
    } else if (RoomModel->columnCount() > DeviationCol + 1 || !DeviationShown()) {
        RoomList->setColumnHidden(DeviationCol, false);
        RoomModel->SetColumnCount(DeviationShown() ? DeviationCol + 1 : RoomListColumnCount);
    }
}

void TRoomsPanel::ShowDeviationHeader() {
    if (!DeviationShown())
        return;
    RoomModel->SetHeader(DeviationCol, DeviationHeading());
    FitGridColumns();
}

void TRoomsPanel::ShowRoomVerdicts(const TVornGrille* grille) {
    // The cells judge their grilles when the grid asks (app/roomlistrow.h): the grid is only told
    // which cells changed, the grille's flag and deviation and the room's totals in its own row.
    if (grille == nullptr || !DeviationShown())
        return;
    RoomModel->GrilleChanged(grille, MeasuredCol, MeasuredCol);
    RoomModel->GrilleChanged(grille, DeviationCol, DeviationCol);
    RoomModel->RoomChanged(RoomModel->RowOf(static_cast<const TVornRoom*>(grille->Parent)), DeviationCol,
                           DeviationCol);
}

void TRoomsPanel::ShowAllVerdicts() {
    Verdicts.Tolerance = Open.RoomRule();
    // Every row's height and cells again at once, instead of a change per row.
    RoomList->doItemsLayout();
    RoomList->viewport()->update();
}

void TRoomsPanel::FitGridColumns() {
    const bool narrow = DeviationShown() && !RoomList->isColumnHidden(TempCol);
    const int width = narrow ? NarrowColumnWidth : ColumnWidth;
    for (int c = 0; c < RoomModel->columnCount(); ++c)
        RoomList->setColumnWidth(c, c >= RatioCol ? BalancingColumnWidth : width);
    if (DeviationShown() && RoomModel->columnCount() > DeviationCol)
        ShareGridWidth(width);
    // A header wraps between its words, never inside one: a column is at least as wide as its
    // header's longest word (a long German word, for one). While the columns share the grid's
    // width with the deviation column, what that adds is taken back from the columns with room to
    // spare, down to their own longest word and the narrowest width a grille's name fits in, so
    // that the grid is no wider than before and nothing needs scrolling. The deviation column
    // keeps what its room totals need.
    const int shared = std::min<int>(RoomModel->columnCount(), RatioCol);
    std::vector<int> least(size_t(shared), 0);
    int added = 0;
    for (int c = 0; c < shared; ++c) {
        const int width = RoomList->isColumnHidden(c) ? 0 : RoomList->columnWidth(c);
        const int needed = HeaderWordWidth(c);
        least[size_t(c)] = c == DeviationCol ? width : std::max(needed, MinimumColumnWidth);
        if (width > 0 && width < needed) {
            added += needed - width;
            RoomList->setColumnWidth(c, needed);
        }
    }
    while (added > 0 && DeviationShown()) {
        int widest = -1;
        int slack = 0;
        for (int c = 0; c < shared; ++c) {
            const int spare = RoomList->isColumnHidden(c) ? 0 : RoomList->columnWidth(c) - least[size_t(c)];
            if (spare > slack) {
                slack = spare;
                widest = c;
            }
        }
        if (widest < 0)
            break;
        RoomList->setColumnWidth(widest, RoomList->columnWidth(widest) - 1);
        --added;
    }
    // The balancing columns only widen to their words: they come after the shared width anyway.
    for (int c = shared; c < RoomModel->columnCount(); ++c) {
        const int needed = HeaderWordWidth(c);
        if (RoomList->columnWidth(c) > 0 && RoomList->columnWidth(c) < needed)
            RoomList->setColumnWidth(c, needed);
    }
}

void TRoomsPanel::ShareGridWidth(int width) {
    // The deviation column is as wide as a room's longest total line in the active language
    // ("Σ Extraction -888,8 % ⇅", with room for a fourth digit), so that no total is cut; the
    // other columns give up that width between them, so the grid stays as wide as before.
    const QFontMetrics metrics(RoomList->font());
    int widest = 0;
    for (const char* kind : {"SUPPLY", "EXHAUST"}) {
        const QString line = QStringLiteral("%1 %2 -8888%38 % %4")
                                 .arg(QChar(0x03A3), CatalogueText(QString::fromLatin1(kind)),
                                      QString(Open.DecimalMark()), QChar(0x21C5));
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    int others = 0;
    for (int c = 0; c < DeviationCol; ++c)
        others += RoomList->isColumnHidden(c) ? 0 : 1;
    const int total = width * (others + 1);
    // The cell's text margins on both sides.
    const int deviation = std::clamp(widest + DeviationCellMargins, width, total / 3);
    const int each = std::max(MinimumColumnWidth, (total - deviation) / std::max(1, others));
    for (int c = 0; c < DeviationCol; ++c)
        RoomList->setColumnWidth(c, each);
    // What the division leaves over goes to the deviation column too.
    RoomList->setColumnWidth(DeviationCol, std::max(deviation, total - each * others));
}

int TRoomsPanel::HeaderWordWidth(int column) const {
    QHeaderView* header = RoomList->header();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + HeaderPadding;
    int widest = 0;
    const QString text = RoomModel->headerData(column, Qt::Horizontal).toString();
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest == 0 ? 0 : widest + 2 * margin + 2;
}

void TRoomsPanel::FitGridHeader() {
    QHeaderView* header = RoomList->header();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + HeaderPadding;
    int height = 2 * metrics.height();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
            continue;
        const QString text = RoomModel->headerData(c, Qt::Horizontal).toString();
        const QRect room(0, 0, std::max(1, header->sectionSize(c) - 2 * margin), 1000);
        height =
            std::max(height, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text).height());
    }
    header->setMinimumHeight(height + 2 * margin + 4);
}
