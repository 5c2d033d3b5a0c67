#pragma once

// TTopBand: the main window's white top band, 112 pixels high, filled by the logo, with the
// product name, the version, the card's state and the language box in its top right corner.

#include <QFrame>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QImage;
class QLabel;

class TTopBand : public QFrame {
    Q_OBJECT

public:
    static constexpr int Height = 112;

    explicit TTopBand(QWidget* parent);

    void SetLogo(const QImage& image);
    // The catalogue's languages as (name, id), in its order; the entry of `current` is chosen (the
    // first when none has it). The box shows only when there is a choice.
    void FillLanguages(const QList<QPair<QString, QString>>& languages, const QString& current);
    int LanguageCount() const;
    // The id of the chosen entry (empty without one).
    QString ChosenLanguage() const;
    // "Card out" while the card is away, nothing once it is back.
    void ShowCardOut(bool out);
    // The texts of the active language.
    void SetCaptions();
    // The band's place in the window's Tab order: only the language box takes the focus.
    QWidget* TabFirst() const;

signals:
    // The user chose an entry of the language box (filling the box does not count).
    void LanguageChosen();

private:
    QLabel* LogoPicture = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* VersionLab = nullptr;
    QLabel* CardStateLab = nullptr;
    QComboBox* LanguageCB = nullptr;
};
