#pragma once

#include "model/vorn.h"

// A grille: one supply or exhaust air terminal. Flows in m3/h, supply positive, exhaust negative;
// temperatures in degrees Celsius. Data file: type, position, situation (14 characters each, upper
// case), design flow, measured flow and measured temperature (each empty when not measured).
class TVornGrille : public TVorn {
public:
    // A grille whose name holds "SUPPLY" is a supply grille until its design flow says otherwise.
    TVornGrille(const QString& name, TVorn* parent);

    // The kind and the figures lie together: the totals and verdicts of a building read them
    // for each of its grilles after every edit.
    bool Supply = false;
    bool HasMeasuredFlow = false;
    bool HasMeasuredTemp = false;
    double DesignFlow = 0.0;
    double MeasuredFlow = 0.0;
    double MeasuredTemp = 0.0;
    QString GrilleType;
    QString Position;
    QString Situation;

    // The kind a design flow gives: -0.1 or less exhaust, 0.1 or more supply, in between the
    // kind the grille had. The flow is taken as the files keep it, with one decimal, so the kind
    // survives writing and reading back: -0.05 is written as -0.1, which reads back as exhaust.
    static bool SupplyByFlow(double designFlow, bool supply);

    // The measured flow and temperature lines as a save writes them (empty when not measured).
    QStringList MeasuredLines() const;
    // Takes the measured flow and temperature from a grille file's lines (lines 4 and 5, absent
    // ones as not measured). True when that changed what the grille holds.
    bool TakeMeasuredLines(const QStringList& lines);
    // The instrument owns the measured lines: when the grille's file on the card changed since
    // the program read or wrote it, its measured lines are taken in. True when they changed the
    // grille. A grille the program never stored has nothing to take.
    bool TakeCardMeasurement();

    // The instrument's measured lines written right before the stored file is replaced.
    bool RefreshBeforeReplace(QStringList& lines) override;

    // A grille has no children.
    TVorn* CreateChild(const QString& name) override;
    bool Load() override;
    bool Save(double timeStamp, const ProgressNotify& progress = {}) override;
    void CopyTo(TVorn* target, bool designOnly) override;
    bool ReadXml(const DomNode& element) override;
    bool WriteXml(QStringList& lines) override;
};
