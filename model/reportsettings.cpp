/*
 * Reads and writes the user's report settings through a settings store, and turns the chosen
 * tolerance profile into verdict rules. ReadReportSettings takes each value on its own: an
 * unusable stored value falls back to its default and its key goes into Refused, so one bad value
 * never drops the others. WriteReportSettings first lets CheckReportSettings reject custom figures
 * outside 1-50, then writes every key. Tolerances maps the profile to its figures, and RoomRule
 * and BuildingRule build the rules from them.
 */
#include "model/reportsettings.h"

#include "platform/settingsstore.h"

namespace {

const QLatin1String KeyCompany("Report/Company");
const QLatin1String KeyAddress("Report/Address");
const QLatin1String KeyLogo("Report/Logo");
const QLatin1String KeyTechnician("Report/Technician");
const QLatin1String KeyInstrument("Report/Instrument");
const QLatin1String KeyCalibrationDate("Report/CalibrationDate");
const QLatin1String KeyProfile("Report/Profile");
const QLatin1String KeyRoomTolerance("Report/RoomTolerance");
const QLatin1String KeyBuildingTolerance("Report/BuildingTolerance");

// A text in any state but Present reads as empty; texts never add a key to Refused.
QString ReadText(const TSettingsStore& store, QLatin1String key) {
    const TTextSetting value = store.ReadText(key);
    return value.State == TSettingState::Present ? value.Value : QString();
}

// A custom tolerance: Present and 1-50, else the default given and the key noted as refused.
int ReadTolerance(const TSettingsStore& store, QLatin1String key, int fallback, QStringList& refused) {
    // Only Missing falls back silently. Any other state, or a Present value outside 1-50, is
    // noted: a stored room tolerance of 60 returns 15 and adds "Report/RoomTolerance".
    const TIntegerSetting value = store.ReadInteger(key);
    if (value.State == TSettingState::Missing)
        return fallback;
    if (value.State == TSettingState::Present && ValidTolerance(value.Value))
        return value.Value;
    refused << key;
    return fallback;
}

} // namespace

bool ValidTolerance(int percent) {
    return percent >= MinTolerance && percent <= MaxTolerance;
}

// EN12599 falls out of the switch to the final return, so a value outside the enum is also named
// EN12599.
QString ProfileName(TToleranceProfile profile) {
    switch (profile) {
    case TToleranceProfile::Tight:
        return QStringLiteral("TIGHT");
    case TToleranceProfile::Custom:
        return QStringLiteral("CUSTOM");
    case TToleranceProfile::Minimum:
        return QStringLiteral("MINIMUM");
    case TToleranceProfile::EN12599:
        break;
    }
    return QStringLiteral("EN12599");
}

bool ProfileFromName(const QString& name, TToleranceProfile& profile) {
    // The trimmed text is compared case-insensitively with each stored name, so " tight " gives
    // Tight. On no match, profile is left as it was.
    for (const TToleranceProfile p : {TToleranceProfile::EN12599, TToleranceProfile::Tight,
                                      TToleranceProfile::Custom, TToleranceProfile::Minimum}) {
        if (name.trimmed().compare(ProfileName(p), Qt::CaseInsensitive) == 0) {
            profile = p;
            return true;
        }
    }
    return false;
}

TTolerances ProfileTolerances(TToleranceProfile profile) {
    // Every profile but Tight gets 15/10 here, Custom and Minimum included; Tolerances never calls
    // this for those two.
    return profile == TToleranceProfile::Tight ? TTolerances{10, 10} : TTolerances{15, 10};
}

TTolerances TReportSettings::Tolerances() const {
    // Minimum takes the custom figures with the one-sided flag set; Custom takes them two-sided.
    if (Profile == TToleranceProfile::Minimum)
        return {Custom.Room, Custom.Building, true};
    return Profile == TToleranceProfile::Custom ? TTolerances{Custom.Room, Custom.Building}
                                                : ProfileTolerances(Profile);
}

TVerdictRule TReportSettings::RoomRule(const TAccuracy& accuracy) const {
    const TTolerances t = Tolerances();
    // Both rules carry the same one-sided flag and differ only in the percentage.
    return TVerdictRule(t.Room, t.Minimum, accuracy);
}

TVerdictRule TReportSettings::BuildingRule(const TAccuracy& accuracy) const {
    const TTolerances t = Tolerances();
    return TVerdictRule(t.Building, t.Minimum, accuracy);
}

bool TReportSettings::HasLetterhead() const {
    // A text made only of blanks counts as unset.
    return !Company.trimmed().isEmpty() || !Address.trimmed().isEmpty() || !Logo.trimmed().isEmpty() ||
           !Technician.trimmed().isEmpty() || !Instrument.trimmed().isEmpty() ||
           !CalibrationDate.trimmed().isEmpty();
}

QString CheckReportSettings(const TReportSettings& settings) {
    // The custom figures are kept also while another profile is chosen: they must read back.
    if (!ValidTolerance(settings.Custom.Room) || !ValidTolerance(settings.Custom.Building))
        return QString::fromLatin1(ToleranceRefusedTextId);
    return {};
}

TReadReportSettings ReadReportSettings(const TSettingsStore& store) {
    TReadReportSettings read;
    TReportSettings& s = read.Settings;
    s.Company = ReadText(store, KeyCompany);
    s.Address = ReadText(store, KeyAddress);
    s.Logo = ReadText(store, KeyLogo);
    s.Technician = ReadText(store, KeyTechnician);
    s.Instrument = ReadText(store, KeyInstrument);
    s.CalibrationDate = ReadText(store, KeyCalibrationDate);

    const TTextSetting profile = store.ReadText(KeyProfile);
    // A missing profile keeps the default EN12599; stored text that names no profile is refused
    // and reset to EN12599.
    if (profile.State != TSettingState::Missing && !ProfileFromName(profile.Value, s.Profile)) {
        read.Refused << KeyProfile;
        s.Profile = TToleranceProfile::EN12599;
    }
    // The fallbacks are EN12599's figures whatever profile was read.
    const TTolerances defaults = ProfileTolerances(TToleranceProfile::EN12599);
    // A refused tolerance drops only itself: it reads as the standard's figure, the other one
    // and the profile stay as stored, and Refused names it.
    s.Custom.Room = ReadTolerance(store, KeyRoomTolerance, defaults.Room, read.Refused);
    s.Custom.Building = ReadTolerance(store, KeyBuildingTolerance, defaults.Building, read.Refused);
    // The instruments add their own refused names to the same list.
    s.Instruments = ReadInstruments(store, &read.Refused);
    return read;
}

bool WriteReportSettings(TSettingsStore& store, const TReportSettings& settings) {
    // The check comes before any write, so refused settings never partly overwrite the store.
    if (!CheckReportSettings(settings).isEmpty())
        return false;
    // Each write comes before "&& ok", so a failed write does not skip the later ones; ok ends
    // false if any write failed.
    bool ok = store.WriteText(KeyCompany, settings.Company);
    ok = store.WriteText(KeyAddress, settings.Address) && ok;
    ok = store.WriteText(KeyLogo, settings.Logo) && ok;
    ok = store.WriteText(KeyTechnician, settings.Technician) && ok;
    ok = store.WriteText(KeyInstrument, settings.Instrument) && ok;
    ok = store.WriteText(KeyCalibrationDate, settings.CalibrationDate) && ok;
    // The profile is written under the same name that ProfileFromName reads back.
    ok = store.WriteText(KeyProfile, ProfileName(settings.Profile)) && ok;
    ok = store.WriteInteger(KeyRoomTolerance, settings.Custom.Room) && ok;
    ok = store.WriteInteger(KeyBuildingTolerance, settings.Custom.Building) && ok;
    ok = WriteInstruments(store, settings.Instruments) && ok;
    return ok;
}
