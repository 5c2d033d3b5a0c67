#pragma once

class QAbstractButton;

// Qt presses a focused button with Space only; outside a dialog Return does nothing, while a
// user who tabbed to a button expects either key to press it. With this, Return or Enter
// (without Ctrl, Alt or Shift) presses the button when it has the focus.
void PressWithReturnKey(QAbstractButton* button);
