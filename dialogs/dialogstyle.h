#pragma once

class QPushButton;
class QWidget;

// The look shared by the program's dialogs: flat navy buttons with white bold text that take
// no keyboard focus, 138 x 25 pixels.
void MakeNavyButton(QPushButton* button);
// A new navy button of the parent, named for the look and the tests.
QPushButton* NewNavyButton(QWidget* parent, const char* name);
// Applies the dialogs' style sheet to a dialog (its buttons and frames).
void ApplyDialogStyle(QWidget* dialog);
