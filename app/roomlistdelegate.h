#pragma once

// The cell editors of the room grid: a choose-only list for a grille's type, position and
// situation, and a text field for its design flow. The grid opens an editor as soon as a cell
// becomes current; Tab and Shift+Tab move to the next or previous editable cell, Return and Enter
// to the same column one row down; Escape leaves a cell with the value it had when its editing
// began. A design flow is checked before it leaves the editor: a refused
// entry shows its message and keeps the editor open with what was typed, and the stored value
// stays.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;
class QTreeView;

class TRoomListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TRoomListDelegate(QTreeView* view);

    // In a grille row the deviation and a flagged measured flow are one short line, never higher
    // than the design flow beside them: the grid measures the deviation as nothing and the
    // measured flow by its flag only, instead of laying out their texts for each of thousands
    // of rows each time a building is shown.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The choices of the type, position and situation columns.
    void SetChoices(int column, const QStringList& choices);
    const QStringList& Choices(int column) const;
    QChar DecimalSeparator = QLatin1Char('.');
    // Whether the grille of a row is a supply grille: it gives a design flow its sign.
    std::function<bool(const QModelIndex&)> IsSupply;
    // Called with each accepted edit: a choice is in the cell already; a flow is handed over as
    // typed (the receiver stores it and shows it as stored, so the cell changes once).
    std::function<void(const QModelIndex&, const QString&)> Edited;

    // Ends an open edit and stores what it holds. False, with the message shown and the editor
    // left open, when it holds a refused design flow.
    bool Commit();
    // Ends an open edit before the rows change under it: an accepted entry is stored, a refused
    // one is dropped (the stored value stays).
    void End();
    // The open editor, or nullptr.
    QWidget* OpenEditor() const { return Editor.data(); }
    // Whether the open editor holds a design flow that would be refused.
    bool Refused() const;
    // The message shown for a refused entry.
    static QString RefusalText(const QString& typed);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FlowRefused(const QLineEdit* editor) const;
    // Shows the message for the refused entry and gives the editor the focus again.
    void Refuse(QLineEdit* editor);
    // Stores the editor's entry, closes it and makes the cell `next` current (its editor opens).
    void MoveOn(QWidget* editor, const QModelIndex& next);
    QModelIndex NextCell(const QModelIndex& from, int key, Qt::KeyboardModifiers modifiers) const;
    void Close(QWidget* editor, bool store);
    // Escape in a list cell: the cell and its grille get back the value the editing began with.
    void Restore(QWidget* editor);

    QTreeView* View;
    // The grid's viewport, kept from the start: its events still reach the filter while the grid
    // is being destroyed, when the grid can no longer be asked for it.
    QWidget* Viewport = nullptr;
    QStringList ColumnChoices[3];
    mutable QPointer<QWidget> Editor;
    mutable QPersistentModelIndex EditorIndex;
    mutable QString OriginalText;
    bool Showing = false;
};
