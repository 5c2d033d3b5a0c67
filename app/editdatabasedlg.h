#pragma once

#include "model/listdatabase.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// The list editor of one list database: Edit, New, Delete (with a question, only for entries
// that no live record uses) and moving entries up and down. It works on the caller's items
// directly, so every change stays in effect however the window is closed; the editor has no
// way to discard changes.
class TEditDatabaseDlg : public QDialog {
    Q_OBJECT
public:
    // At most this many entries can be added to a list.
    static constexpr int MaxEntries = 100;

    TEditDatabaseDlg(QWidget* owner, int kind, TListItems& list);

    // Sets each button from the selection and the number of entries.
    void ItemBoxClick();
    void EditBtnClick();
    void NewBtnClick();
    void DelBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    // Names and tooltips of the arrow buttons, which show no caption.
    void SetArrowNames();

public slots:
    // Escape, the close box and Close give Cancel.
    void reject() override;

private:
    void FormCreate();
    // Index of the entry with that text ignoring case, or -1.
    int FindItem(const QString& text) const;
    // Shows ITEM_NAME_NOT_UNIQUE for the text.
    void NotUnique(const QString& text);
    int Selected() const;
    void Select(int index);
    void Exchange(int a, int b);

    QListWidget* ItemBox = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* UpBtn = nullptr;
    QPushButton* DownBtn = nullptr;

    int Kind;
    TListItems& List;
};
