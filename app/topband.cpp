/*
 * Builds the main window's top band: a logo label stretched over the whole band, with a
 * right-aligned column lying on it that holds the product name, the version, a red card-state
 * notice and a language combo box. FillLanguages fills the box and shows it, and ChosenLanguage
 * reads the id of its current entry. A choice the user makes in the box is passed on as
 * LanguageChosen. ShowCardOut and SetCaptions take their texts from the catalogue.
 */
#include "app/topband.h"

#include "model/catalogtext.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TTopBand::TTopBand(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("TopPanel"));
    setFixedHeight(Height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The logo and the corner column share one grid cell, so the column lies over the logo.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    LogoPicture = new QLabel(this);
    LogoPicture->setObjectName(QStringLiteral("LogoPicture"));
    // Scaled contents with an Ignored size policy stretch the image to the band's cell, so a large
    // logo neither grows the band nor is cropped.
    LogoPicture->setScaledContents(true);
    LogoPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    grid->addWidget(LogoPicture, 0, 0);

    auto* corner = new QVBoxLayout;
    corner->setContentsMargins(0, 4, 10, 6);
    corner->setSpacing(0);

    Label1 = new QLabel(QStringLiteral("Vornix"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The name's background stays transparent, so the logo beneath shows around the text.
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    QFont display = Label1->font();
    display.setPointSize(24);
    display.setBold(true);
    Label1->setFont(display);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    corner->addWidget(Label1, 0, Qt::AlignRight);

    VersionLab = new QLabel(QStringLiteral("Version 1.03"), this);
    VersionLab->setObjectName(QStringLiteral("VersionLab"));
    VersionLab->setAlignment(Qt::AlignRight | Qt::AlignTop);
    corner->addWidget(VersionLab, 0, Qt::AlignRight);
    CardStateLab = new QLabel(this);
    CardStateLab->setObjectName(QStringLiteral("CardStateLab"));
    CardStateLab->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Word wrap with a 360-pixel cap breaks a long notice into lines instead of widening the
    // column over the logo.
    CardStateLab->setWordWrap(true);
    CardStateLab->setMaximumWidth(360);
    CardStateLab->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    CardStateLab->setVisible(false);
    corner->addWidget(CardStateLab, 0, Qt::AlignRight);
    corner->addStretch(1);

    LanguageCB = new QComboBox(this);
    LanguageCB->setObjectName(QStringLiteral("LanguageCB"));
    LanguageCB->setFixedWidth(129);
    LanguageCB->setEditable(false);
    // Stays hidden until FillLanguages has more than one entry.
    LanguageCB->setVisible(false);
    corner->addWidget(LanguageCB, 0, Qt::AlignRight);

    grid->addLayout(corner, 0, 0, Qt::AlignRight);

    // activated fires only on a user's choice and not on setCurrentIndex, so filling the box never
    // emits LanguageChosen.
    connect(LanguageCB, &QComboBox::activated, this, [this](int) { emit LanguageChosen(); });
}

void TTopBand::SetLogo(const QImage& image) {
    LogoPicture->setPixmap(QPixmap::fromImage(image));
}

void TTopBand::FillLanguages(const QList<QPair<QString, QString>>& languages, const QString& current) {
    LanguageCB->clear();
    int selected = -1;
    for (const auto& [name, id] : languages) {
        LanguageCB->addItem(name, id);
        // The first entry with the current id wins. For ids en, de, en with current en, index 0 is
        // chosen; an id no entry has falls back to index 0.
        if (selected < 0 && id == current)
            selected = LanguageCB->count() - 1;
    }
    // An empty list leaves the index at -1, which ChosenLanguage turns into an empty string.
    if (LanguageCB->count() > 0)
        LanguageCB->setCurrentIndex(selected >= 0 ? selected : 0);
    LanguageCB->setVisible(LanguageCB->count() > 1);
}

int TTopBand::LanguageCount() const {
    return LanguageCB->count();
}

QString TTopBand::ChosenLanguage() const {
    return LanguageCB->currentIndex() < 0 ? QString() : LanguageCB->currentData().toString();
}

void TTopBand::ShowCardOut(bool out) {
    // When the card is back, the text is cleared as well as hidden.
    CardStateLab->setText(out ? CatalogueText(QStringLiteral("CARD_OUT")) : QString());
    CardStateLab->setVisible(out);
}

void TTopBand::SetCaptions() {
    LanguageCB->setAccessibleName(CatalogueText(QStringLiteral("LANGUAGE")));
}

QWidget* TTopBand::TabFirst() const {
    return LanguageCB;
}
