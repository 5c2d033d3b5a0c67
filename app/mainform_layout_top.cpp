// The top band (app/topband.h) in the window, and the logo it shows.

#include "app/mainform.h"
#include "app/topband.h"

#include "platform/logo.h"
#include "xml/languagexml.h"

#include <QVBoxLayout>

void TMainForm::BuildTopPanel(QVBoxLayout* form) {
    TopBand = new TTopBand(this);
    form->addWidget(TopBand);
    // If the open building fails its checks, the box keeps the new choice while the language stays
    // the same.
    connect(TopBand, &TTopBand::LanguageChosen, this, &TMainForm::LanguageCBChange);
}

// A set logo file is always used. Otherwise the built-in logo is drawn with the catalogue's
// tagline, so SetCaptions calls this again after each language switch.
void TMainForm::ShowLogo() {
    if (!LogoFile.isNull()) {
        SetLogo(LogoFile);
        return;
    }
    const QString tagLine =
        LanguageXml != nullptr ? LanguageXml->LookupText(QStringLiteral("LOGO_SUBTITLE")) : QString();
    SetLogo(BuiltInLogo(tagLine));
}

void TMainForm::SetLogo(const QImage& image) {
    Logo = image;
    TopBand->SetLogo(image);
}
