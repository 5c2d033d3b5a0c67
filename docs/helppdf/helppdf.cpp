// vornix_helppdf: turns one language's user's guide, written in Markdown, into the help file
// vorn<LANG>.pdf that the Help button opens. It runs at build time on the offscreen platform;
// Qt lays the text out and writes the PDF, so the guide needs nothing beyond Qt itself.
//
//   vornix_helppdf GUIDE.md OUTPUT.pdf TITLE

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

// Screenshots are wider than the printed column: shrink every picture to the text width and
// keep its proportions. Smaller pictures keep their own size.
void FitImages(QTextDocument& doc, qreal textWidth) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QUrl url = doc.baseUrl().resolved(QUrl(image.name()));
            const QImage picture(url.toLocalFile());
            if (picture.isNull())
                continue;
            // Registered with the document by name, so that the copy Qt lays out for printing
            // finds the picture too.
            doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
            const qreal width = qMin<qreal>(picture.width(), textWidth);
            image.setWidth(width);
            image.setHeight(width * picture.height() / picture.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

// Qt ends a page wherever a line ends: a heading can close a page while its text or picture
// begins the next one, and a block of commands can be cut in two. A copy is laid out as print()
// lays out the document (the writer's page with margins of 2 cm); every heading whose following
// block does not begin on the heading's page, and every code block that does not end on the page
// it begins on, gets a page break before it.
void KeepTogether(QTextDocument& doc, QPagedPaintDevice& device) {
    const std::unique_ptr<QTextDocument> copy(doc.clone());
    QAbstractTextDocumentLayout* layout = copy->documentLayout();
    layout->setPaintDevice(&device);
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
    const qreal pageHeight = copy->pageSize().height();

    QTextBlockFormat pageBreak;
    pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    const auto page = [pageHeight](qreal y) {
        return int(y / pageHeight);
    };
    const auto isCode = [](const QTextBlock& block) {
        return block.isValid() && block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
    };
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        // The layout runs lazily: counting the pages finishes it.
        copy->pageCount();
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextBlock next = block.next();
        if (isCode(block)) {
            // Each line of a code block is a block of its own: the run of them stays together.
            if (isCode(block.previous()))
                continue;
            QTextBlock last = block;
            while (isCode(last.next()))
                last = last.next();
            if (page(rect.top()) == page(layout->blockBoundingRect(last).bottom() - 1))
                continue;
        } else if (block.blockFormat().headingLevel() > 0 && next.isValid()) {
            const QRectF following = layout->blockBoundingRect(next);
            const qreal firstLineEnd = next.layout()->lineCount() > 0
                                           ? following.top() + next.layout()->lineAt(0).rect().bottom()
                                           : following.bottom();
            if (page(rect.top()) == page(firstLineEnd - 1))
                continue;
        } else {
            continue;
        }
        QTextCursor(block).mergeBlockFormat(pageBreak);
        QTextCursor(doc.findBlockByNumber(block.blockNumber())).mergeBlockFormat(pageBreak);
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: vornix_helppdf GUIDE.md OUTPUT.pdf TITLE\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vornix_helppdf: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString markdown = QString::fromUtf8(in.readAll());

    QPdfWriter writer(output);
    writer.setTitle(QString::fromUtf8(argv[3]));
    writer.setCreator(QStringLiteral("Vornix"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                     QPageLayout::Millimeter));

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet(QStringLiteral("h1 { color: #1b2a5c; } h2 { color: #1b2a5c; }"));
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absolutePath() + QLatin1Char('/')));
    doc.setMarkdown(markdown);
    // Qt adds a margin of 2 cm around the text when it prints: the text width in the
    // document's own units (96 per inch) is the printable width less those margins.
    const QRectF page = writer.pageLayout().paintRect(QPageLayout::Inch);
    FitImages(doc, (page.width() - 2 * 2 / 2.54) * 96);
    KeepTogether(doc, writer);
    doc.print(&writer);
    if (!QFileInfo::exists(output)) {
        std::fprintf(stderr, "vornix_helppdf: %s was not written\n", argv[2]);
        return 1;
    }
    return 0;
}
