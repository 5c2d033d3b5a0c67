#include "pagebreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

void SetGuidePage(QPdfWriter& writer) {
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                     QPageLayout::Millimeter));
}

std::unique_ptr<QTextDocument> PrintedLayout(const QTextDocument& doc, QPagedPaintDevice& device) {
    std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->documentLayout()->setPaintDevice(&device);
    // print() puts margins of 2 cm, in the document's own units, around the text.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96;
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setLeftMargin(int(2 / 2.54 * dpiX));
    frame.setRightMargin(int(2 / 2.54 * dpiX));
    frame.setTopMargin(int(2 / 2.54 * dpiY));
    frame.setBottomMargin(int(2 / 2.54 * dpiY));
    copy->rootFrame()->setFrameFormat(frame);
    copy->setPageSize(QSizeF(device.width(), device.height()));
    // The layout runs lazily: counting the pages finishes it.
    copy->pageCount();
    return copy;
}

int PageAt(const QTextDocument& layout, qreal y) {
    return int(y / layout.pageSize().height());
}

namespace {

bool IsCode(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
}

// The page of the first (or last) line of a block; the block's margins may lie on another page.
int LinePage(const QTextDocument& layout, const QTextBlock& block, bool last) {
    const QRectF rect = layout.documentLayout()->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (lines->lineCount() == 0)
        return PageAt(layout, rect.top());
    const QRectF line = lines->lineAt(last ? lines->lineCount() - 1 : 0).rect();
    return PageAt(layout, rect.top() + line.bottom() - 1);
}

// Whether a page break before the block keeps it together: a heading and the first line of
// what follows it on different pages, or a run of code lines (each line of a code block is a
// block of its own) that begins on one page and ends on another.
bool BreakBefore(const QTextDocument& layout, const QTextBlock& block) {
    if (IsCode(block)) {
        if (IsCode(block.previous()))
            return false;
        QTextBlock last = block;
        while (IsCode(last.next()))
            last = last.next();
        return LinePage(layout, block, false) != LinePage(layout, last, true);
    }
    const QTextBlock next = block.next();
    if (block.blockFormat().headingLevel() == 0 || !next.isValid())
        return false;
    return LinePage(layout, block, false) != LinePage(layout, next, false);
}

} // namespace

void KeepTogether(QTextDocument& doc, QPagedPaintDevice& device) {
    const std::unique_ptr<QTextDocument> copy = PrintedLayout(doc, device);
    QTextBlockFormat pageBreak;
    pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        // A break moves everything after it: the layout is finished again before each look.
        copy->pageCount();
        if (!BreakBefore(*copy, block))
            continue;
        QTextCursor(block).mergeBlockFormat(pageBreak);
        QTextCursor(doc.findBlockByNumber(block.blockNumber())).mergeBlockFormat(pageBreak);
    }
}
