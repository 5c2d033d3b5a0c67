#pragma once

class QAbstractItemView;

// A list that takes the focus marks its first entry with the focus frame without selecting it;
// an arrow key would then move past that entry, and a list of one entry could not be chosen from
// the keyboard at all. With this, the first arrow, Home, End or page key pressed while nothing is
// selected selects the marked entry instead.
void SelectMarkedEntryWithArrowKeys(QAbstractItemView* list);
