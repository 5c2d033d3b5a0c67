#pragma once

#include "model/vorn.h"

#include <functional>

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

private:
    // While grilles are read, their kind is known only once each is read: they are kept in the
    // order read and sorted by kind at the end, so each kind keeps the order of the file.
    bool ReadingGrilles = false;
    bool ReadGrilles(const std::function<bool()>& read);
    bool ReadGrillesXml(const DomNode& element);
};
