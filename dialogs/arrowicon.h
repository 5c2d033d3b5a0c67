#pragma once

#include <QIcon>

// A white triangle pointing up or down, the picture of the navy move buttons. The same picture
// is used while the button is disabled (the button's ground shows that state).
QIcon ArrowIcon(bool up);
