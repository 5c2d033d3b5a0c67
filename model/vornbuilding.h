#pragma once

#include "model/vorn.h"
#include "model/vornroom.h"

// A building: its fans, remarks and the flow totals of its grilles (m3/h, supply positive).
// Children are rooms. Data file, one value per line: the name (13 characters, upper case), fan
// position in, fan position out, fan type, design in, out and result, measured in, out and
// result (three empty lines without measured totals), remarks.
class TVornBuilding : public TVorn {
public:
    TVornBuilding(const QString& name, TVorn* parent);

    bool Measured = false;
    double MeasuredResult = 0.0;
    double MeasuredIn = 0.0;
    double MeasuredOut = 0.0;
    QString FanPositionIn;
    QString FanPositionOut;
    QString FanType;
    double DesignResult = 0.0;
    double DesignIn = 0.0;
    double DesignOut = 0.0;
    QString Remarks;

    TVorn* CreateChild(const QString& name) override;
    // A building's children are its rooms (CreateChild makes nothing else).
    const TVornRoom* RoomAt(int index) const { return static_cast<const TVornRoom*>(ChildAt(index)); }
    bool Load() override;
    bool Save(double timeStamp, const ProgressNotify& progress = {}) override;
    void CopyTo(TVorn* target, bool designOnly) override;
    bool ReadXml(const DomNode& element) override;
    bool WriteXml(QStringList& lines) override;

private:
    // No room keeps a name that is another room's folder name, so no two rooms share a folder.
    void KeepRoomFoldersApart();
};
