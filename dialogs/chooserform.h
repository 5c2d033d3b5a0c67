#pragma once

// What the project and building choosers share: their dialog frame, their list of single
// entries and the column of buttons right of the list with Cancel at the bottom.

#include <initializer_list>

class QDialog;
class QLayout;
class QListWidget;
class QPushButton;

// A dialog frame (a title and a close box, nothing to minimise or maximise) in the dialogs' style.
void MakeChooserFrame(QDialog* dialog);

// The chooser's list: one entry chosen at a time, the first arrow key choosing the marked entry.
QListWidget* MakeChooserList(QDialog* dialog, const char* name, int minimumHeight);

// Lays the chooser out: the list side stretching on the left, the buttons in a column on the
// right with Cancel at the bottom; the window opens at its usual size.
void LayOutChooser(QDialog* dialog, QLayout* listSide, std::initializer_list<QPushButton*> buttons,
                   QPushButton* cancel);
