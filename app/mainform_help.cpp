// The Help button: opens the user's guide in the active language with the desktop's program
// for it, and says so when no guide is there (an opener that starts nothing would otherwise
// leave the click without an answer).

#include "app/helpfile.h"
#include "app/mainform.h"

#include "model/catalogtext.h"
#include "platform/core/programlocation.h"
#include "platform/desktopopener.h"
#include "xml/formattext.h"
#include "xml/languagexml.h"

#include <QDir>
#include <QMessageBox>

void TMainForm::HelpBtnClick() {
    QString language = LanguageXml != nullptr ? LanguageXml->LanguageId : QString();
    if (language.isEmpty())
        language = QStringLiteral("ENG");
    const QString path = HelpFilePath(Location.Folder(), language);
    if (path.isEmpty()) {
        const QString expected =
            QDir::toNativeSeparators(Location.Folder() + QStringLiteral("vorn%1.pdf").arg(language));
        QMessageBox::information(this, windowTitle(),
                                 FormatText(CatalogueText(QStringLiteral("HELP_NOT_FOUND")), expected));
        return;
    }
    if (!Opener->Open(path))
        QMessageBox::information(
            this, windowTitle(),
            FormatText(CatalogueText(QStringLiteral("HELP_NOT_OPENED")), QDir::toNativeSeparators(path)));
}
