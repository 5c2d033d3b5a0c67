#pragma once

// What the panels of the main window share about their fields: the navy buttons and the labels
// they are made with, the colour marks of a field (normal, red for a failed check, greyed while
// it is not in use), and the storing of a typed text into its record.

#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TOpenProject;

enum class TFieldMark { Normal, Red, Greyed };

// Colour mark of a text field or a drop-down list.
void SetFieldMark(QWidget* field, TFieldMark mark);
TFieldMark FieldMark(const QWidget* field);

// A flat button of the panels, named `name` (its caption until the catalogue gives one), pressed
// by Return as well as Space.
QPushButton* MakePanelButton(QWidget* parent, const char* name, const QString& caption = QString());
// A label named `name`, showing its name until the catalogue gives its text.
QLabel* MakePanelLabel(QWidget* parent, const char* name);

// A choice of a button's menu (right click, or the menu key while the button has the focus),
// named `name`, captioned with the catalogue's text `textId` by SetMenuCaptions.
QAction* AddMenuAction(QPushButton* button, const char* name, const char* textId);
void SetMenuCaptions(QPushButton* button);

// "Design [m³/h]": a caption of the catalogue with a unit. Word-wrapped labels and headers may
// break between the caption's words, never inside the unit: a word joiner after a slash keeps
// "[l/s]" from breaking into "[l/" and "s]".
QString CaptionWithUnit(const char* id, QString unit);

// A text field bound to a text of a record: a field with a length limit holds a name (upper
// case, A-Z, 0-9 and "_" only, cleaned as typed); any change is stored at once and turns the open
// project's unsaved mark on.
void StoreFieldText(QLineEdit* field, QString& recordText, TOpenProject& open);

// A check passed is shown in the normal colour, a failed one in red.
bool CheckFilled(QLineEdit* field);
bool CheckChosen(QComboBox* box);
