#pragma once

#include "model/vorn.h"
#include "model/vorngrille.h"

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

    // A room's children are its grilles (CreateChild makes nothing else): the totals and
    // verdicts pass over every grille of a building after each edit, without a dynamic cast.
    const TVornGrille* GrilleAt(int index) const { return static_cast<const TVornGrille*>(ChildAt(index)); }

    // Supply grilles first, then the others, each kind in its present order.
    void RestoreGrilleOrder();

private:
    // After a load and before a save: the grilles named as the program names them take the
    // order of their numbers, whatever order their files' times gave (see model/grilleorder.h).
    void TakeGrilleOrderFromNames();

    // While grilles are read or copied, a grille's kind is known only once it is filled in (its
    // name gave a first guess): they are kept in the order added and sorted by kind at the end,
    // so each kind keeps the order of the file or of the copied room.
    bool AddingGrilles = false;
    bool AddGrilles(const std::function<bool()>& add);
    bool ReadGrillesXml(const DomNode& element);
};
