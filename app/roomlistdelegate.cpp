#include "app/roomlistdelegate.h"

#include "app/roomlistcolumns.h"
#include "model/catalogtext.h"
#include "model/flowentry.h"
#include "model/listchoice.h"
#include "xml/formattext.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <QValidator>

#include <algorithm>
#include <array>

namespace {

// The cells that take an editor, in the order Tab walks them.
constexpr std::array<int, 4> EditableColumns{TypeCol, PosCol, SituationCol, DesignCol};

int ChoiceSlot(int column) {
    switch (column) {
    case TypeCol:
        return 0;
    case PosCol:
        return 1;
    case SituationCol:
        return 2;
    default:
        return -1;
    }
}

// Keeps what the user types to the design flow's length, while a longer value the editor opens
// with (a large stored flow, shown with its decimal) stays whole until the user shortens it:
// QLineEdit::setMaxLength would cut it, and leaving the cell would then store the cut value.
class TTypingLimit : public QValidator {
public:
    TTypingLimit(int limit, QObject* parent)
        : QValidator(parent)
        , Limit(limit)
        , Allowed(limit) {}
    void Preset(const QString& text) const { Allowed = std::max<qsizetype>(Limit, text.size()); }
    State validate(QString& input, int&) const override {
        if (input.size() > Allowed)
            return Invalid;
        Allowed = std::max<qsizetype>(Limit, input.size());
        return Acceptable;
    }

private:
    int Limit;
    mutable qsizetype Allowed;
};

bool IsMoveKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TRoomListDelegate::TRoomListDelegate(QTreeView* view)
    : QStyledItemDelegate(view)
    , View(view) {
    // A click elsewhere in the grid must not take a refused entry's cell away from it.
    Viewport = View->viewport();
    Viewport->installEventFilter(this);
}

void TRoomListDelegate::SetChoices(int column, const QStringList& choices) {
    const int slot = ChoiceSlot(column);
    if (slot >= 0)
        ColumnChoices[slot] = choices;
}

const QStringList& TRoomListDelegate::Choices(int column) const {
    static const QStringList none;
    const int slot = ChoiceSlot(column);
    return slot >= 0 ? ColumnChoices[slot] : none;
}

QWidget* TRoomListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    QWidget* editor = nullptr;
    if (ChoiceSlot(index.column()) >= 0) {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("ChoiceBox"));
        box->setEditable(false);
        box->addItems(Choices(index.column()));
        // A choice made with the mouse or the arrow keys is stored at once.
        connect(box, &QComboBox::activated, this,
                [this, box] { emit const_cast<TRoomListDelegate*>(this)->commitData(box); });
        editor = box;
    } else if (index.column() == DesignCol) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("DesignEdit"));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFrame(false);
        edit->setValidator(new TTypingLimit(FlowEntryLength, edit));
        editor = edit;
    }
    if (editor) {
        // A screen reader names the cell's editor after the column it edits.
        editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
        Editor = editor;
        EditorIndex = index;
        // Escape brings this back, however many choices were stored meanwhile.
        OriginalText = index.data(Qt::DisplayRole).toString();
    }
    return editor;
}

void TRoomListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(int(FindChoice(Choices(index.column()), text)));
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        static_cast<const TTypingLimit*>(edit->validator())->Preset(text);
        edit->setText(text);
        edit->setModified(false);
        edit->selectAll();
    }
}

void TRoomListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->currentIndex() < 0)
            return;
        model->setData(index, box->currentText(), Qt::DisplayRole);
        if (Edited)
            Edited(index, box->currentText());
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // An entry left as it opened is not stored again: the cell shows the flow rounded to one
        // decimal of the shown unit, and storing that back would change the stored flow.
        if (!edit->isModified())
            return;
        const bool supply = IsSupply ? IsSupply(index) : true;
        const TFlowEntry entry = CheckFlowEntry(edit->text(), supply, DecimalSeparator);
        if (entry.Status != TFlowEntryStatus::Accepted)
            return;
        edit->setModified(false);
        if (Edited)
            Edited(index, entry.Text);
        else
            model->setData(index, entry.Text, Qt::DisplayRole);
    }
}

QSize TRoomListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.parent().isValid() && index.column() == DeviationCol)
        return QSize(0, 0);
    if (index.parent().isValid() && index.column() == MeasuredCol) {
        // A flagged measured flow: its text is one line like the design flow's beside it, only
        // its flag may make the row higher.
        QStyleOptionViewItem flag = option;
        initStyleOption(&flag, index);
        if (flag.features & QStyleOptionViewItem::HasDecoration) {
            flag.text.clear();
            flag.features &= ~QStyleOptionViewItem::HasDisplay;
            const QWidget* widget = option.widget;
            const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
            return style->sizeFromContents(QStyle::CT_ItemViewItem, &flag, QSize(), widget);
        }
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

void TRoomListDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == Editor.data()) {
        Editor = nullptr;
        EditorIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool TRoomListDelegate::FlowRefused(const QLineEdit* editor) const {
    if (editor == nullptr || !editor->isModified())
        return false;
    return CheckFlowEntry(editor->text(), true, DecimalSeparator).Status != TFlowEntryStatus::Accepted;
}

bool TRoomListDelegate::Refused() const {
    return FlowRefused(qobject_cast<const QLineEdit*>(Editor.data()));
}

QString TRoomListDelegate::RefusalText(const QString& typed) {
    return FormatText(CatalogueText(QStringLiteral("DESIGN_FLOW_INVALID")), typed);
}

void TRoomListDelegate::Refuse(QLineEdit* editor) {
    if (Showing)
        return;
    QPointer<QLineEdit> guard(editor);
    Showing = true;
    QWidget* window = View->window();
    QMessageBox::warning(window, window->windowTitle(), RefusalText(editor->text()));
    Showing = false;
    if (guard) {
        guard->setFocus(Qt::OtherFocusReason);
        guard->selectAll();
    }
}

void TRoomListDelegate::Close(QWidget* editor, bool store) {
    if (store)
        emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TRoomListDelegate::Commit() {
    QWidget* editor = Editor.data();
    if (editor == nullptr)
        return true;
    if (auto* edit = qobject_cast<QLineEdit*>(editor); FlowRefused(edit)) {
        Refuse(edit);
        return false;
    }
    Close(editor, true);
    return true;
}

void TRoomListDelegate::Restore(QWidget* editor) {
    // A list cell stores each choice at once (the arrow keys included): Escape stores the value
    // it had when the editing began again, then closes without storing what the editor holds.
    const QPersistentModelIndex index = EditorIndex;
    const QString original = OriginalText;
    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    if (index.isValid() && index.data(Qt::DisplayRole).toString() != original) {
        View->model()->setData(index, original, Qt::DisplayRole);
        if (Edited)
            Edited(index, original);
    }
}

void TRoomListDelegate::End() {
    if (QWidget* editor = Editor.data())
        Close(editor, !Refused());
}

QModelIndex TRoomListDelegate::NextCell(const QModelIndex& from, int key,
                                        Qt::KeyboardModifiers modifiers) const {
    const bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QModelIndex row = back ? View->indexAbove(from) : View->indexBelow(from);
        return row.isValid() ? row.siblingAtColumn(from.column()) : QModelIndex();
    }
    auto at = std::find(EditableColumns.begin(), EditableColumns.end(), from.column());
    if (at == EditableColumns.end())
        return QModelIndex();
    const qsizetype pos = (at - EditableColumns.begin()) + (back ? -1 : 1);
    if (pos >= 0 && pos < qsizetype(EditableColumns.size()))
        return from.siblingAtColumn(EditableColumns[size_t(pos)]);
    const QModelIndex row = back ? View->indexAbove(from) : View->indexBelow(from);
    if (!row.isValid())
        return QModelIndex();
    return row.siblingAtColumn(back ? EditableColumns.back() : EditableColumns.front());
}

void TRoomListDelegate::MoveOn(QWidget* editor, const QModelIndex& next) {
    const QPersistentModelIndex target(next);
    Close(editor, true);
    if (target.isValid())
        View->setCurrentIndex(target);
}

bool TRoomListDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Viewport) {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            Refused()) {
            Refuse(qobject_cast<QLineEdit*>(Editor.data()));
            return true;
        }
        return false;
    }
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor == nullptr || editor != Editor.data())
        return QStyledItemDelegate::eventFilter(watched, event);
    auto* edit = qobject_cast<QLineEdit*>(editor);

    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && edit == nullptr) {
            Restore(editor);
            return true;
        }
        if (!IsMoveKey(key->key()))
            return QStyledItemDelegate::eventFilter(watched, event);
        if (FlowRefused(edit)) {
            Refuse(edit);
            return true;
        }
        MoveOn(editor, NextCell(EditorIndex, key->key(), key->modifiers()));
        return true;
    }
    if (event->type() == QEvent::FocusOut && edit != nullptr) {
        if (Showing)
            return true;
        if (FlowRefused(edit)) {
            // The focus went elsewhere in the window: bring it back with the message once the
            // event that moved it is done. Leaving the window keeps the editor as it is.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                QPointer<QLineEdit> guard(edit);
                QTimer::singleShot(0, this, [this, guard] {
                    if (guard && !guard->hasFocus() && FlowRefused(guard))
                        Refuse(guard);
                });
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
