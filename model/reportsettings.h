#pragma once

// The report settings of the user: the firm's letterhead and the tolerance profile that the
// report's verdicts use. They are stored with the other settings of the user (QSettings
// "Quendal"/"Vornix"), in the group Report; the program and vornix-card read them the same way.
//
//   Report/Company, Report/Address (several lines), Report/Logo (path of a PNG, JPEG or SVG),
//   Report/Technician, Report/Instrument (model and serial), Report/CalibrationDate   texts
//   Report/Profile            text: EN12599 (room 15 %, building 10 %), TIGHT (10 %, 10 %), CUSTOM,
//                             MINIMUM (the custom figures, one-sided: only too little air fails)
//   Report/RoomTolerance      integer, per cent, 1-50: the room tolerance of CUSTOM and MINIMUM
//   Report/BuildingTolerance  integer, per cent, 1-50: the building tolerance of CUSTOM and MINIMUM
//   Report/Instruments        the firm's instruments (model/instruments.h)
//
// Technician and Instrument are defaults for a project that names no executer or instrument of
// its own; the project's own always wins, so a report names one technician.
//
// With nothing stored the report has no letterhead and uses EN12599.

#include "model/instruments.h"
#include "model/reportjob.h"

#include <QString>
#include <QStringList>

class TSettingsStore;

enum class TToleranceProfile { EN12599, Tight, Custom, Minimum };

// Tolerances in per cent: a room (and each grille) against RoomTolerance, a building's supply
// and exhaust against BuildingTolerance.
struct TTolerances {
    int Room = 15;
    int Building = 10;
    bool Minimum = false; // one-sided: measured at least design minus the tolerance

    bool operator==(const TTolerances&) const = default;
};

inline constexpr int MinTolerance = 1;
inline constexpr int MaxTolerance = 50;

// 1 to 50 per cent.
bool ValidTolerance(int percent);

// The stored name of a profile ("EN12599", "TIGHT", "CUSTOM", "MINIMUM"), and the profile of a stored
// name, ignoring case and surrounding blanks; false for any other text.
QString ProfileName(TToleranceProfile profile);
bool ProfileFromName(const QString& name, TToleranceProfile& profile);

// The fixed tolerances of EN12599 and TIGHT.
TTolerances ProfileTolerances(TToleranceProfile profile);

struct TReportSettings {
    QString Company;
    QString Address; // lines separated by "\n"
    QString Logo;    // path of the picture file
    QString Technician;
    QString Instrument;
    QString CalibrationDate;

    TToleranceProfile Profile = TToleranceProfile::EN12599;
    TTolerances Custom; // used when Profile is Custom or Minimum
    TInstruments Instruments;

    // Not stored with the user's settings: the job's status, revision, second signature and
    // remarks, from the journal (or the card tool's options) for one report.
    TReportJob Job;

    // The tolerances the verdicts use: the profile's, or Custom's (one-sided for Minimum).
    TTolerances Tolerances() const;
    // The rules of a room's and a building's verdicts, with the accuracy of the instrument.
    TVerdictRule RoomRule(const TAccuracy& accuracy = {}) const;
    TVerdictRule BuildingRule(const TAccuracy& accuracy = {}) const;
    // True when any letterhead text is set.
    bool HasLetterhead() const;

    bool operator==(const TReportSettings&) const = default;
};

// The catalogue text id of the message that refuses a tolerance outside 1-50 (its %s is the
// refused text).
inline constexpr char ToleranceRefusedTextId[] = "TOLERANCE_OUT_OF_RANGE";

// Why the settings cannot be stored: empty when both custom tolerances are 1-50 (whatever the
// profile: they are stored and read back), else the catalogue text id above.
QString CheckReportSettings(const TReportSettings& settings);

struct TReadReportSettings {
    TReportSettings Settings;
    // The values that were stored but refused (an unknown profile, a custom tolerance outside
    // 1-50 or not a whole number): their names, e.g. "Report/RoomTolerance". Each refused value
    // reads as its default (a tolerance as EN12599's) and drops nothing else: a CUSTOM profile
    // keeps its other, valid tolerance.
    QStringList Refused;
};

TReadReportSettings ReadReportSettings(const TSettingsStore& store);

// Stores every value; false when the settings are refused (CheckReportSettings) or a value
// could not be written.
bool WriteReportSettings(TSettingsStore& store, const TReportSettings& settings);
