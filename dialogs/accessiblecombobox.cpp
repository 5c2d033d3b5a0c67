/*
 * Gives every QComboBox an accessible interface through a factory registered with Qt. The Value is
 * the edit text or the chosen entry, and the Name is whatever QAccessibleWidget finds, with the
 * chosen entry only as a fallback. The children are the popup list at index 0 and, only while the
 * box is editable, the line edit at index 1. childCount, child, indexOfChild and focusChild all
 * keep that numbering in step.
 */
#include "dialogs/accessiblecombobox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Qt's own drop-down interface but for the name: children (the popup list and, when the box is
// editable, its text field), states and the show-menu action are kept as Qt has them.
class TAccessibleComboBox : public QAccessibleWidget {
public:
    explicit TAccessibleComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // For an editable box the value follows the line edit, so typed text that matches no entry
        // is read as well.
        if (t == QAccessible::Value)
            return Box()->isEditable() ? Box()->lineEdit()->text() : Box()->currentText();
        QString text = QAccessibleWidget::text(t); // the accessible name, else the label's text
        if (t == QAccessible::Name && text.isEmpty())
            text = Box()->currentText();
        return text;
    }

    int childCount() const override { return Box()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Box()->view());
        if (index == 1 && Box()->isEditable())
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr)
            return -1;
        if (child->object() == Box()->view())
            return 0;
        if (Box()->isEditable() && child->object() == Box()->lineEdit())
            return 1;
        return -1;
    }

    // Only the line edit is hit-tested; x and y are global screen coordinates, hence the
    // mapFromGlobal, and the popup list is never returned here.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (Box()->isEditable() &&
            Box()->lineEdit()->rect().contains(Box()->lineEdit()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override { return Box()->isEditable() ? child(1) : nullptr; }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Expanded mirrors whether the popup list is showing at this moment.
        s.expanded = Box()->view() != nullptr && Box()->view()->isVisible();
        s.editable = Box()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override {
        // Any other action name is ignored; both accepted names toggle the popup, hiding it when
        // visible and showing it otherwise.
        if (action != showMenuAction() && action != pressAction())
            return;
        if (Box()->view() != nullptr && Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
    // Any other class name, or an object that is not a widget, gets nullptr so Qt falls back to
    // its own interface.
    if (className == QLatin1String("QComboBox") && object != nullptr && object->isWidgetType())
        return new TAccessibleComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void InstallComboBoxNames() {
    QAccessible::installFactory(ComboBoxFactory);
}
