// The printed guide's page breaks: a heading never ends a page without what follows it, a block
// of commands is never cut in two, and text without either keeps Qt's own page breaks. Each
// case slides the part in question down a page, one filler paragraph at a time, so that it
// meets the page's end at some point.

#include "pagebreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <functional>

namespace {

constexpr int MaxFillers = 90; // more than a page of filler paragraphs

QString Fillers(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Filler paragraph %1 of the page.\n\n").arg(i);
    return text;
}

QTextBlock FirstBlock(const QTextDocument& doc, const std::function<bool(const QTextBlock&)>& wanted) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (wanted(block))
            return block;
    }
    return {};
}

bool IsHeading(const QTextBlock& block) {
    return block.blockFormat().headingLevel() > 0;
}

bool IsCode(const QTextBlock& block) {
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
}

bool HasPageBreak(const QTextBlock& block) {
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

} // namespace

class TestHelpPdf : public QObject {
    Q_OBJECT

private:
    QBuffer Output;
    std::unique_ptr<QPdfWriter> Writer;

    void Load(QTextDocument& doc, const QString& markdown) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        doc.setDefaultFont(font);
        doc.setMarkdown(markdown);
    }
    // The page of the top of a block, and of the end of its first and last lines, as printed.
    int Page(const QTextDocument& layout, const QTextBlock& block, bool lastLine = false) const {
        const QRectF rect = layout.documentLayout()->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        const QRectF line = lines->lineAt(lastLine ? lines->lineCount() - 1 : 0).rect();
        return PageAt(layout, rect.top() + line.bottom() - 1);
    }

private slots:
    void initTestCase() {
        Output.open(QIODevice::WriteOnly);
        Writer = std::make_unique<QPdfWriter>(&Output);
        SetGuidePage(*Writer);
    }

    void headingStaysWithItsText() {
        int cut = 0; // positions where Qt alone would end a page after the heading
        for (int fillers = 0; fillers < MaxFillers; ++fillers) {
            QTextDocument doc;
            Load(doc, Fillers(fillers) + QStringLiteral("## Heading\n\nThe text under the heading.\n"));
            const QTextBlock heading = FirstBlock(doc, IsHeading);
            QVERIFY(heading.isValid());
            bool wasCut = false;
            {
                const auto before = PrintedLayout(doc, *Writer);
                const QTextBlock h = before->findBlockByNumber(heading.blockNumber());
                wasCut = Page(*before, h) != Page(*before, h.next());
            }
            cut += wasCut ? 1 : 0;
            KeepTogether(doc, *Writer);
            const auto after = PrintedLayout(doc, *Writer);
            const QTextBlock h = after->findBlockByNumber(heading.blockNumber());
            QVERIFY2(Page(*after, h) == Page(*after, h.next()), qPrintable(QString::number(fillers)));
            // Only the heading moves, and only where it had to.
            for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
                QCOMPARE(HasPageBreak(block), block == heading && wasCut);
        }
        QVERIFY2(cut > 0, "no position put the heading at a page's end");
    }

    void codeBlockStaysWhole() {
        const QString commands =
            QStringLiteral("    first command\n    second command\n    third command\n"
                           "    fourth command\n    fifth command\n\nAfter the commands.\n");
        int cut = 0;
        for (int fillers = 0; fillers < MaxFillers; ++fillers) {
            QTextDocument doc;
            Load(doc, Fillers(fillers) + commands);
            const QTextBlock first = FirstBlock(doc, IsCode);
            QVERIFY(first.isValid());
            QTextBlock last = first;
            while (last.next().isValid() && IsCode(last.next()))
                last = last.next();
            {
                const auto before = PrintedLayout(doc, *Writer);
                if (Page(*before, before->findBlockByNumber(first.blockNumber())) !=
                    Page(*before, before->findBlockByNumber(last.blockNumber()), true))
                    ++cut;
            }
            KeepTogether(doc, *Writer);
            const auto after = PrintedLayout(doc, *Writer);
            QVERIFY2(Page(*after, after->findBlockByNumber(first.blockNumber())) ==
                         Page(*after, after->findBlockByNumber(last.blockNumber()), true),
                     qPrintable(QString::number(fillers)));
        }
        QVERIFY2(cut > 0, "no position put the commands across a page's end");
    }

    void plainTextKeepsItsBreaks() {
        QTextDocument doc;
        Load(doc, Fillers(3 * MaxFillers));
        const int pages = PrintedLayout(doc, *Writer)->pageCount();
        QVERIFY(pages > 2);
        KeepTogether(doc, *Writer);
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            QVERIFY(!HasPageBreak(block));
        QCOMPARE(PrintedLayout(doc, *Writer)->pageCount(), pages);
    }
};

QTEST_MAIN(TestHelpPdf)
#include "tst_helppdf.moc"
