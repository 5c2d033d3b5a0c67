// Shows the list editor over a list with a long entry read from a file, and the item editor
// on that entry beside it, with the delivered catalogue, for looking at the layout
// (screenshots) in a language: listdlgpreview [LANGUAGEID] [KIND]. Not a test; the windows
// stay open.

#include "app/editdatabasedlg.h"
#include "app/edititemdlg.h"
#include "tests/app/dialogwidgets.h"
#include "xml/languagexml.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString language = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ENG");
    const int kind = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2;

    TVornLanguageXml catalogue(language, QStringLiteral(VORNIX_PROGRAM_DIR "/"));
    if (!catalogue.Load(true) || !catalogue.Load(false))
        return 1;
    LanguageXml = &catalogue;

    TListItems list{{QStringLiteral("KITCHEN"), QStringLiteral("KITCHEN")},
                    {QStringLiteral("LIVINGROOM_EAST_WING"), QStringLiteral("LIVINGROOM_EAST_WING")},
                    {QStringLiteral("BATHROOM"), QString()},
                    {QStringLiteral("HALL"), QString()}};
    TEditDatabaseDlg editor(nullptr, kind, list);
    editor.move(40, 40);
    editor.show();
    ItemBox(editor)->setCurrentRow(2);
    editor.ItemBoxClick();
    QString text = QStringLiteral("LIVINGROOM_EAST_WING");
    TEditItemDlg item(nullptr, kind, text);
    item.move(40 + editor.frameGeometry().width() + 60, 40);
    item.show();
    const int result = app.exec();
    LanguageXml = nullptr;
    return result;
}
