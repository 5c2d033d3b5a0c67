#pragma once

// Drop-down lists as screen readers read them on every platform: by their accessible name or
// their label, with the chosen entry as their value. On Linux Qt gives a drop-down list its
// chosen entry as its name and leaves the name to a label relation, so a list without a label
// of its own (the language box, the temperature unit) would be read by its value alone.

// Makes every QComboBox report that way from now on; calling it again does nothing.
void InstallComboBoxNames();
