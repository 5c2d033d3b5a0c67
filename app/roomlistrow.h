#pragma once

// A row of the room grid. With the deviation switch on, a grille's verdict flag on its measured
// flow (colour, mark, words for screen readers and the tooltip) and its deviation, and in a room's
// own row the room's totals per kind, are not stored in the row: the row judges its grille when
// the grid asks for them (model/flowverdict.h decides), so only the rows in sight are judged and a
// changed flow, tolerance or switch needs no pass over every row.

#include <QChar>
#include <QTreeWidgetItem>

class TVornGrille;

// On a row's room cell: the grille record the row shows.
inline constexpr int BindingRole = Qt::UserRole;
// On a measured flow cell: the key of its grille's verdict (VerdictKey), for whoever reads the
// grid's flags without looking at colours.
inline constexpr int VerdictRole = Qt::UserRole + 1;

// On a balancing ratio cell: true on the index grille of its system.
inline constexpr int BalanceIndexRole = Qt::UserRole + 2;

class TGridBalancing;

// What the rows judge with; the window keeps it up to date.
struct TGridVerdicts {
    bool Shown = false;                // the deviation switch
    bool Balancing = false;            // the balancing switch
    TGridBalancing* Balance = nullptr; // the building's balancing figures, while Balancing
    double Tolerance = 0;              // per cent: the room tolerance of the report settings
    QChar Separator = QLatin1Char('.');
};

class TRoomListRow : public QTreeWidgetItem {
public:
    explicit TRoomListRow(const TGridVerdicts& verdicts);
    TRoomListRow(QTreeWidgetItem* roomRow, const TGridVerdicts& verdicts);

    QVariant data(int column, int role) const override;

    // Tells the grid that the row's judged cells changed (its grille's or room's flows).
    void VerdictsChanged();

    static TVornGrille* Grille(const QTreeWidgetItem* row);

private:
    const TGridVerdicts& Verdicts;

    QVariant MeasuredData(const TVornGrille& grille, int role) const;
    QVariant DeviationData(const TVornGrille& grille, int role) const;
    QVariant BalancingData(const TVornGrille& grille, int column, int role) const;
};
