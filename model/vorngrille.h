#pragma once

#include "model/vorn.h"

// A grille: one supply or exhaust air terminal. Flows in m3/h, supply positive, exhaust negative;
// temperatures in degrees Celsius. Data file: type, position, situation (14 characters each, upper
// case), design flow, measured flow and measured temperature (each empty when not measured).
class TVornGrille : public TVorn {
public:
    // A grille whose name holds "SUPPLY" is a supply grille until its design flow says otherwise.
    TVornGrille(const QString& name, TVorn* parent);

    bool Supply = false;
    QString GrilleType;
    bool HasMeasuredFlow = false;
    double MeasuredFlow = 0.0;
    QString Position;
    QString Situation;
    double DesignFlow = 0.0;
    bool HasMeasuredTemp = false;
    double MeasuredTemp = 0.0;

    // The kind a design flow gives: -0.1 or less exhaust, 0.1 or more supply, in between the
    // kind the grille had. The flow is taken as the files keep it, with one decimal, so the kind
    // survives writing and reading back: -0.05 is written as -0.1, which reads back as exhaust.
    static bool SupplyByFlow(double designFlow, bool supply);

    // A grille has no children.
    TVorn* CreateChild(const QString& name) override;
    bool Load() override;
    bool Save(double timeStamp, const ProgressNotify& progress = {}) override;
    void CopyTo(TVorn* target, bool designOnly) override;
    bool ReadXml(const DomNode& element) override;
    bool WriteXml(QStringList& lines) override;
};
