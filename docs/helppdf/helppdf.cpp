// vornix_helppdf: turns one language's user's guide, written in Markdown, into the help file
// vorn<LANG>.pdf that the Help button opens. It runs at build time on the offscreen platform;
// Qt lays the text out and writes the PDF, so the guide needs nothing beyond Qt itself.
//
//   vornix_helppdf GUIDE.md OUTPUT.pdf TITLE

#include "pagebreaks.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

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
    SetGuidePage(writer);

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
