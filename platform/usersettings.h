#pragma once

#include "platform/settingsstore.h"

// The settings as start-up reads them.
struct TUserSettings {
    QString LanguageId;         // empty when the store holds no language
    bool ShowTemp = true;       // show the measured temperature column
    bool Defaulted = false;     // the store could not be used, the defaults below stand
    bool ShowDeviation = false; // show the deviation column and the verdict flags
};

// The language id as text (empty when absent) and the switch on when SHOWTEMP is greater
// than 0. When SHOWTEMP is missing (as on a user's first start) or either value has the wrong
// type, the defaults stand instead: language "ENG", temperature shown. The deviation switch is
// on when SHOWDEVIATION is greater than 0 and off in every other case; it has no part in the
// defaults of the other two.
TUserSettings ReadUserSettings(const TSettingsStore& store);
