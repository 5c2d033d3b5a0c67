#pragma once

#include "platform/settingsstore.h"

#include <QStringList>

// The two settings as start-up reads them.
struct TUserSettings {
    QString LanguageId;         // empty when the store holds no language as text
    bool ShowTemp = true;       // show the measured temperature column
    bool Defaulted = false;     // SHOWTEMP could not be used, the default below stands
    bool ShowDeviation = false; // show the deviation column and the verdict flags
    bool ShowBalancing = false; // show the balancing columns and figures
    bool BalanceByRoom = false; // each room is a system of its own
};

// The stored language id as text, and the switch on when SHOWTEMP is greater than 0. When
// SHOWTEMP is missing (as on a user's first start) or either value has the wrong type, the
// temperature column is shown. A stored language is kept in every case: it is the user's
// choice. The deviation switch is on when SHOWDEVIATION is greater than 0 and off in every
// other case; it has no part in the defaults of the other two. The balancing switch reads
// SHOWBALANCING and BALANCEBYROOM the same way.
TUserSettings ReadUserSettings(const TSettingsStore& store);

// The language of a first start, when no language is stored: the first of the desktop's
// languages (locale names such as "de-DE" or "nl") that the catalogue lists by its three-letter
// id (DEU, NLD), else "ENG".
QString FirstStartLanguageId(const QStringList& desktopLanguages, const QStringList& catalogueIds);
