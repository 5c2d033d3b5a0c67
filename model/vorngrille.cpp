#include "model/vorngrille.h"

#include "model/cardnumbers.h"
#include "model/cardtext.h"

TVornGrille::TVornGrille(const QString& name, TVorn* parent)
    : TVorn(name, parent)
    , Supply(name.toUpper().contains(QLatin1String("SUPPLY"))) {}

TVorn* TVornGrille::CreateChild(const QString&) {
    return nullptr;
}

bool TVornGrille::Load() {
    const bool loaded = TVorn::Load();
    HasMeasuredFlow = false;
    HasMeasuredTemp = false;
    if (!loaded)
        return false;
    const qsizetype n = Lines.size();
    if (n > 0)
        GrilleType = Lines[0];
    if (n > 1)
        Position = Lines[1];
    if (n > 2)
        Situation = Lines[2];
    if (n > 3)
        DesignFlow = ReadStoredFlow(Lines[3]);
    if (n > 4) {
        HasMeasuredFlow = !Lines[4].isEmpty();
        MeasuredFlow = ReadStoredFlow(Lines[4]);
    }
    if (n > 5) {
        HasMeasuredTemp = !Lines[5].isEmpty();
        MeasuredTemp = ReadStoredFlow(Lines[5]);
    }
    // The sign of the design flow decides the kind; a flow of about zero leaves the kind the
    // name gave.
    Supply = SupplyByFlow(DesignFlow, Supply);
    return true;
}

bool TVornGrille::SupplyByFlow(double designFlow, bool supply) {
    const double written = RoundCardFlow(designFlow);
    if (written <= -0.1)
        return false;
    if (written >= 0.1)
        return true;
    return supply;
}

bool TVornGrille::Save(double timeStamp, const ProgressNotify& progress) {
    Lines = QStringList{CardUpper(GrilleType).left(14),
                        CardUpper(Position).left(14),
                        CardUpper(Situation).left(14),
                        FormatFlow(DesignFlow),
                        HasMeasuredFlow ? FormatFlow(MeasuredFlow) : QString(),
                        HasMeasuredTemp ? FormatFlow(MeasuredTemp) : QString()};
    return TVorn::Save(timeStamp, progress);
}

void TVornGrille::CopyTo(TVorn* target, bool designOnly) {
    auto* grille = dynamic_cast<TVornGrille*>(target);
    if (!grille)
        return;
    grille->Name = Name;
    grille->Supply = Supply;
    grille->GrilleType = GrilleType;
    grille->Position = Position;
    grille->Situation = Situation;
    grille->DesignFlow = DesignFlow;
    grille->HasMeasuredFlow = designOnly ? false : HasMeasuredFlow;
    grille->MeasuredFlow = designOnly ? 0.0 : MeasuredFlow;
    grille->HasMeasuredTemp = designOnly ? false : HasMeasuredTemp;
    grille->MeasuredTemp = designOnly ? 0.0 : MeasuredTemp;
}

// ReadXml and WriteXml: model/exchangereader.cpp and model/exchangewriter.cpp.
