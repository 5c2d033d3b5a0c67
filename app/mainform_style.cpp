// Colours of the main window: a navy ground, light panels, flat navy buttons with white bold
// text, and the three colour marks of the fields (normal, red after a failed check, greyed
// while there is nothing to edit). The grid's current cell keeps dark text on a light blue in
// every state, focused or not: a rule on ::item alone leaves it to the style, which can paint
// it white on white.

#include "app/mainform.h"

#include <QPalette>

namespace {

// Rules are scoped to the window's own panels so that dialogs owned by the window keep
// their own look.
const char* const FormStyleSheet = R"(
#TopPanel { background: #ffffff; border: none; border-radius: 4px; }
#LogoPicture { background: transparent; }
#Label1 { color: #000080; background: transparent; }
#VersionLab { color: #000080; background: transparent; }

#PrjPanel, #BldPanel, #RoomsPanel {
    background: #eef1f8; border: none; border-radius: 4px;
}
#PrjPanel QLabel, #BldPanel QLabel, #RoomsPanel QLabel { color: #101840; }
#PrjPanel QCheckBox { color: #101840; }
#PrjLab, #BldLab { font-weight: bold; }

#TopPanel QPushButton, #PrjPanel QPushButton, #BldPanel QPushButton, #RoomsPanel QPushButton {
    background: #000080; color: #ffffff; font-weight: bold;
    border: none; border-radius: 3px; padding: 0px 12px;
    min-height: 25px; max-height: 25px;
}
#TopPanel QPushButton:hover, #PrjPanel QPushButton:hover, #BldPanel QPushButton:hover,
#RoomsPanel QPushButton:hover { background: #1c1ca8; }
#TopPanel QPushButton:pressed, #PrjPanel QPushButton:pressed, #BldPanel QPushButton:pressed,
#RoomsPanel QPushButton:pressed { background: #000058; }
#TopPanel QPushButton:disabled, #PrjPanel QPushButton:disabled, #BldPanel QPushButton:disabled,
#RoomsPanel QPushButton:disabled { background: #9fa3c8; color: #eceef8; }
#UpRoomBtn, #DownRoomBtn { padding: 0px; min-width: 25px; max-width: 25px; }

#PrjPanel QLineEdit, #BldPanel QLineEdit, #PrjPanel QComboBox, #BldPanel QComboBox,
#PrjPanel QDateEdit, #PrjPanel QPlainTextEdit, #BldPanel QPlainTextEdit, #TopPanel QComboBox {
    background: #ffffff; color: #000000;
    border: 1px solid #9aa3c0; border-radius: 2px; padding: 1px 3px;
}
#PrjPanel QLineEdit:disabled, #BldPanel QLineEdit:disabled, #PrjPanel QComboBox:disabled,
#PrjPanel QDateEdit:disabled, #BldPanel QComboBox:disabled { color: #60646e; }
#PrjPanel QLineEdit[vornMark="greyed"], #BldPanel QLineEdit[vornMark="greyed"],
#PrjPanel QComboBox[vornMark="greyed"], #BldPanel QComboBox[vornMark="greyed"] {
    background: #f0f0f0;
}
#PrjPanel QLineEdit[vornMark="red"], #BldPanel QLineEdit[vornMark="red"],
#PrjPanel QComboBox[vornMark="red"], #BldPanel QComboBox[vornMark="red"] {
    background: #ff5050; color: #ffffff;
}
#BldPanel QLineEdit[readOnly="true"] { background: #f7f8fc; color: #000080; font-weight: bold; }

#RoomList {
    background: #ffffff; color: #000000; border: 1px solid #9aa3c0;
    gridline-color: #c8cde0;
}
#RoomList::item { border-right: 1px solid #c8cde0; border-bottom: 1px solid #c8cde0; padding: 2px; }
#RoomList::item:selected, #RoomList::item:focus {
    background: #c9d4f2; color: #000000;
}
#RoomList::item:selected:!active, #RoomList::item:focus:!active {
    background: #e1e6f4; color: #000000;
}
#RoomList QHeaderView::section {
    background: #000080; color: #ffffff;
    border: none; border-right: 1px solid #3a3aa0; padding: 2px;
}
)";

} // namespace

void TMainForm::ApplyStyle() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    setPalette(pal);
    setStyleSheet(QString::fromLatin1(FormStyleSheet));
}
