/*
 * Helpers the panels use for their fields. Colour marks live in a dynamic property that the style
 * sheet reads. Buttons and labels are named for the catalogue. Typed names are cleaned and stored,
 * button menus are captioned from the catalogue, and the filled and chosen checks mark the field.
 * Nothing is kept here; all state sits on the widgets as properties.
 */
#include "app/panelfields.h"

#include "app/openproject.h"
#include "app/uppercasevalidator.h"
#include "dialogs/returnkeypress.h"
#include "model/catalogtext.h"
#include "model/vorn.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The mark is a dynamic property that the window's style sheet colours.
constexpr const char* MarkProperty = "vornMark";

} // namespace

void SetFieldMark(QWidget* field, TFieldMark mark) {
    const char* value = mark == TFieldMark::Red ? "red" : mark == TFieldMark::Greyed ? "greyed" : "normal";
    // Setting the same mark again is skipped, which spares a repolish.
    if (field->property(MarkProperty).toString() == QLatin1String(value))
        return;
    field->setProperty(MarkProperty, QString::fromLatin1(value));
    // A dynamic property takes effect in the style sheet only after the widget is polished again.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
}

TFieldMark FieldMark(const QWidget* field) {
    const QString value = field->property(MarkProperty).toString();
    if (value == QLatin1String("red"))
        return TFieldMark::Red;
    if (value == QLatin1String("greyed"))
        return TFieldMark::Greyed;
    return TFieldMark::Normal;
}

QPushButton* MakePanelButton(QWidget* parent, const char* name, const QString& caption) {
    // With an empty caption the button shows its name, so a control that has no caption yet can
    // still be seen and told apart.
    auto* button = new QPushButton(caption.isEmpty() ? QString::fromLatin1(name) : caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    // The button is not an auto default, so Return reaches it only through PressWithReturnKey.
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    PressWithReturnKey(button);
    return button;
}

QLabel* MakePanelLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(QString::fromLatin1(name), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void StoreFieldText(QLineEdit* field, QString& recordText, TOpenProject& open) {
    SetFieldMark(field, TFieldMark::Normal);
    // Only fields with the upper-case validator hold names and are cleaned; any other field is
    // stored as typed.
    if (qobject_cast<const TUpperCaseValidator*>(field->validator()) != nullptr) {
        const QString text = field->text();
        const QString clean = CleanName(text);
        if (clean != text) {
            // The caret stays where it was if it still fits inside the cleaned text, and goes to
            // the end otherwise: a caret at 6 in a cleaned text of 4 characters goes to 4.
            const int caret = field->cursorPosition();
            // Storing the cleaned text runs the field's handler again for it.
            field->setText(clean);
            if (caret > 0 && caret <= clean.size())
                field->setCursorPosition(caret);
            else if (!clean.isEmpty())
                field->setCursorPosition(clean.size());
        }
    }
    // The field is marked unsaved only on a real difference from the record; after the re-entrant
    // call above, the record already equals the field.
    if (field->text() != recordText)
        open.SetUnsaved(true);
    recordText = field->text();
}

QAction* AddMenuAction(QPushButton* button, const char* name, const char* textId) {
    button->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* action = new QAction(button);
    action->setObjectName(QLatin1String(name));
    // The catalogue id stays on the action, so SetMenuCaptions can caption it again after a
    // language switch.
    action->setProperty("textId", QLatin1String(textId));
    button->addAction(action);
    return action;
}

void SetMenuCaptions(QPushButton* button) {
    for (QAction* action : button->actions())
        action->setText(CatalogueText(action->property("textId").toString()));
}

QString CaptionWithUnit(const char* id, QString unit) {
    unit.replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
    return QStringLiteral("%1 [%2]").arg(CatalogueText(QString::fromLatin1(id)), unit);
}

bool CheckFilled(QLineEdit* field) {
    // Any text, spaces included, counts as filled.
    const bool filled = !field->text().isEmpty();
    SetFieldMark(field, filled ? TFieldMark::Normal : TFieldMark::Red);
    return filled;
}

bool CheckChosen(QComboBox* box) {
    // Index -1 means that no entry is chosen.
    const bool chosen = box->currentIndex() >= 0;
    SetFieldMark(box, chosen ? TFieldMark::Normal : TFieldMark::Red);
    return chosen;
}
