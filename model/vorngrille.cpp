/*
 * A grille is a leaf record that holds type, position, situation, design flow and optional
 * measured flow and temperature. Load reads these from the data lines, then settles supply or
 * exhaust from the design flow. A save first takes in measured lines the instrument changed on the
 * card, then writes the program's design lines followed by those measured lines. A change on the
 * card is noticed by comparing the stored file's current card sign with DataSign.
 */
#include "model/vorngrille.h"

#include "model/cardnumbers.h"
#include "model/cardsign.h"
#include "model/cardtext.h"

TVornGrille::TVornGrille(const QString& name, TVorn* parent)
    : TVorn(name, parent)
    , Supply(name.toUpper().contains(QLatin1String("SUPPLY"))) {}

TVorn* TVornGrille::CreateChild(const QString&) {
    return nullptr;
}

bool TVornGrille::Load() {
    const bool loaded = TVorn::Load();
    // Cleared before the early return, so a failed load leaves nothing marked as measured.
    HasMeasuredFlow = false;
    HasMeasuredTemp = false;
    if (!loaded)
        return false;
    // A line that is missing leaves its field as it was.
    const qsizetype n = Lines.size();
    if (n > 0)
        GrilleType = Lines[0];
    if (n > 1)
        Position = Lines[1];
    if (n > 2)
        Situation = Lines[2];
    if (n > 3)
        DesignFlow = ReadStoredFlow(Lines[3]);
    TakeMeasuredLines(Lines);
    // The sign of the design flow decides the kind; a flow of about zero leaves the kind the
    // name gave.
    Supply = SupplyByFlow(DesignFlow, Supply);
    return true;
}

bool TVornGrille::SupplyByFlow(double designFlow, bool supply) {
    // The flow is compared as rounded for the file, so a flow written as 0.0 keeps the kind that
    // was passed in.
    const double written = RoundCardFlow(designFlow);
    if (written <= -0.1)
        return false;
    if (written >= 0.1)
        return true;
    return supply;
}

QStringList TVornGrille::MeasuredLines() const {
    return {HasMeasuredFlow ? FormatFlow(MeasuredFlow) : QString(),
            HasMeasuredTemp ? FormatFlow(MeasuredTemp) : QString()};
}

bool TVornGrille::TakeMeasuredLines(const QStringList& lines) {
    // The comparison is on the formatted lines, so a difference too small to show in the file
    // counts as no change.
    const QStringList before = MeasuredLines();
    const qsizetype n = lines.size();
    // An absent or empty line means not measured.
    HasMeasuredFlow = n > 4 && !lines[4].isEmpty();
    MeasuredFlow = n > 4 ? ReadStoredFlow(lines[4]) : 0.0;
    HasMeasuredTemp = n > 5 && !lines[5].isEmpty();
    MeasuredTemp = n > 5 ? ReadStoredFlow(lines[5]) : 0.0;
    return MeasuredLines() != before;
}

bool TVornGrille::TakeCardMeasurement() {
    // A grille the program never stored, or whose file sign is unknown, has nothing to compare
    // against.
    if (!OnCard || !DataSign.Known)
        return false;
    const QString path = StoredDataFilePath();
    // An unchanged sign means the file is still as the program last read or wrote it.
    if (CardSignOf(path) == DataSign)
        return false;
    QStringList lines;
    TCardSign sign;
    // A file caught while it is written (truncated, not yet filled) is not taken.
    if (ReadCardLines(path, lines, &sign) != CardRead::Read || lines.size() < 4)
        return false;
    // The sign is taken only after a good read, so the next check compares against this version of
    // the file.
    DataSign = sign;
    return TakeMeasuredLines(lines);
}

bool TVornGrille::RefreshBeforeReplace(QStringList& lines) {
    if (!TakeCardMeasurement())
        return false;
    // The caller's first four design lines are kept and the instrument's measured lines are
    // appended; Lines is kept the same as the lines about to be written. When nothing was taken
    // in, the lines are left untouched and false is returned.
    lines = lines.mid(0, 4) + MeasuredLines();
    Lines = lines;
    return true;
}

bool TVornGrille::Save(double timeStamp, const ProgressNotify& progress) {
    // What the instrument wrote since the grille was read is kept: the design lines are the
    // program's, the measured ones the instrument's.
    TakeCardMeasurement();
    // Each text is upper-cased and cut to 14 characters.
    Lines = QStringList{CardUpper(GrilleType).left(14), CardUpper(Position).left(14),
                        CardUpper(Situation).left(14), FormatFlow(DesignFlow)};
    Lines += MeasuredLines();
    return TVorn::Save(timeStamp, progress);
}

void TVornGrille::CopyTo(TVorn* target, bool designOnly) {
    auto* grille = dynamic_cast<TVornGrille*>(target);
    if (!grille)
        return;
    // Name is copied here directly, without a call to TVorn::CopyTo.
    grille->Name = Name;
    grille->Supply = Supply;
    grille->GrilleType = GrilleType;
    grille->Position = Position;
    grille->Situation = Situation;
    grille->DesignFlow = DesignFlow;
    // A design-only copy leaves the target unmeasured.
    grille->HasMeasuredFlow = designOnly ? false : HasMeasuredFlow;
    grille->MeasuredFlow = designOnly ? 0.0 : MeasuredFlow;
    grille->HasMeasuredTemp = designOnly ? false : HasMeasuredTemp;
    grille->MeasuredTemp = designOnly ? 0.0 : MeasuredTemp;
}

// ReadXml and WriteXml: model/exchangereader.cpp and model/exchangewriter.cpp.
