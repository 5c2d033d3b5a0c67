// The top band: a white strip, 112 pixels high, filled by the logo, with the product name,
// the version and the language box in its top right corner.

#include "app/mainform.h"

#include "platform/logo.h"
#include "xml/languagexml.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

void TMainForm::BuildTopPanel(QVBoxLayout* form) {
    TopPanel = new QFrame(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setFixedHeight(TopPanelHeight);
    TopPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The logo and the corner column share one grid cell, so the column lies over the logo.
    auto* grid = new QGridLayout(TopPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    LogoPicture = new QLabel(TopPanel);
    LogoPicture->setObjectName(QStringLiteral("LogoPicture"));
    LogoPicture->setScaledContents(true);
    LogoPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    grid->addWidget(LogoPicture, 0, 0);

    auto* corner = new QVBoxLayout;
    corner->setContentsMargins(0, 4, 10, 6);
    corner->setSpacing(0);

    Label1 = new QLabel(QStringLiteral("Vornix"), TopPanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    QFont display = Label1->font();
    display.setPointSize(24);
    display.setBold(true);
    Label1->setFont(display);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    corner->addWidget(Label1, 0, Qt::AlignRight);

    VersionLab = new QLabel(QStringLiteral("Version 1.03"), TopPanel);
    VersionLab->setObjectName(QStringLiteral("VersionLab"));
    VersionLab->setAlignment(Qt::AlignRight | Qt::AlignTop);
    corner->addWidget(VersionLab, 0, Qt::AlignRight);
    // Shown while the card is out (app/mainform_cardfollow.cpp).
    CardStateLab = new QLabel(TopPanel);
    CardStateLab->setObjectName(QStringLiteral("CardStateLab"));
    CardStateLab->setAlignment(Qt::AlignRight | Qt::AlignTop);
    CardStateLab->setWordWrap(true);
    CardStateLab->setMaximumWidth(360);
    CardStateLab->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    CardStateLab->setVisible(false);
    corner->addWidget(CardStateLab, 0, Qt::AlignRight);
    corner->addStretch(1);

    LanguageCB = new QComboBox(TopPanel);
    LanguageCB->setObjectName(QStringLiteral("LanguageCB"));
    LanguageCB->setFixedWidth(129);
    LanguageCB->setEditable(false);
    LanguageCB->setVisible(false);
    corner->addWidget(LanguageCB, 0, Qt::AlignRight);

    grid->addLayout(corner, 0, 0, Qt::AlignRight);
    form->addWidget(TopPanel);

    // A user's choice in the box switches the language; filling the box at start-up does not.
    connect(LanguageCB, &QComboBox::activated, this, [this](int) { LanguageCBChange(); });
}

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
    LogoPicture->setPixmap(QPixmap::fromImage(image));
}
