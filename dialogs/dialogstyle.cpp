/*
 * Gives dialog buttons their shared navy look: MakeNavyButton marks a button with the "navy"
 * property that the style sheet's rules select, and ApplyDialogStyle sets that sheet on a dialog
 * so its marked buttons take those colours.
 */
#include "dialogs/dialogstyle.h"

#include <QPushButton>
#include <QWidget>

namespace {

// Matches the buttons of the main window.
const char* const DialogStyleSheet = R"(
QPushButton[navy="true"] {
    background: #000080; color: #ffffff; font-weight: bold;
    border: none; border-radius: 3px; padding: 0px 12px;
}
QPushButton[navy="true"]:hover { background: #1c1ca8; }
QPushButton[navy="true"]:pressed { background: #000058; }
QPushButton[navy="true"]:disabled { background: #9fa3c8; color: #eceef8; }
)";

} // namespace

void MakeNavyButton(QPushButton* button) {
    button->setProperty("navy", true);
    button->setFlat(true);
    // Neither default nor auto-default, so Return clicks it only when a caller sets it as default
    // afterwards, as the OK and Open buttons do.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(138, 25);
}

QPushButton* NewNavyButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    MakeNavyButton(button);
    return button;
}

void ApplyDialogStyle(QWidget* dialog) {
    // This replaces any style sheet the dialog already had.
    dialog->setStyleSheet(QString::fromLatin1(DialogStyleSheet));
}
