#pragma once

#include "model/vorn.h"

// A room: its room type and its grilles, supply grilles first, then exhaust grilles. Data file:
// the room type (12 characters, upper case) and the room's name (14 characters, upper case).
class TVornRoom : public TVorn {
public:
    TVornRoom(const QString& name, TVorn* parent);

    QString RoomType;

    // Adds a grille and restores the grille order.
    TVorn* CreateChild(const QString& name) override;
    bool Load() override;
    bool Save(double timeStamp, const ProgressNotify& progress = {}) override;
    void CopyTo(TVorn* target, bool designOnly) override;
    bool ReadXml(const DomNode& element) override;
    bool WriteXml(QStringList& lines) override;

    // Supply grilles first, then the others, each kind in its present order.
    void RestoreGrilleOrder();
};
