/*
 * Turns the proportional balancing figures of a building into text. BalanceBuilding gives the
 * systems, and Lines turns each system into rows of nine fields: one row per grille, then a last
 * row of sums. WriteBalancing either writes those rows as CSV under BalanceCsvHeader, or passes
 * the systems to WriteTable. WriteTable drops the kind column, relabels the sums row and pads each
 * column to its widest cell.
 */
#include "tools/cardbalance.h"

#include "model/balancing.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <QStringList>

const char* const BalanceCsvHeader = "kind,room,grille,design,measured,ratio,index,target,adjust";

namespace {

QString KindWord(TFlowKind kind) {
    return kind == TFlowKind::Supply ? QStringLiteral("supply") : QStringLiteral("exhaust");
}

// An absent value gives an empty field rather than a zero, so a grille not yet measured shows
// blank.
QString Flow(bool has, qint64 tenths) {
    return has ? SignedTenths(tenths) : QString();
}

QString Percent(bool has, qint64 tenths) {
    return has ? TenthsDigits(tenths) : QString();
}

// A CSV field: quoted when it holds a comma, a quote or a line end.
QString CsvField(const QString& text) {
    // Quotes are doubled inside the quoted form, so Hall "East" is written as "Hall ""East""",
    // while a field such as 12.5 passes unchanged.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The nine fields of each line: the grilles, then the sums (room and grille empty; for a room's
// own system the room is named, so the sums of each room stay apart).
std::vector<QStringList> Lines(const TBalanceSystem& system) {
    std::vector<QStringList> lines;
    const QString kind = KindWord(system.Kind);
    for (const TBalanceGrille& g : system.Grilles)
        lines.push_back({kind, g.Room->Name, g.Grille->Name, SignedTenths(g.Design),
                         Flow(g.HasMeasured, g.Measured), Percent(g.HasRatio, g.Ratio),
                         g.Index ? QStringLiteral("yes") : QString(), Flow(g.HasTarget, g.Target),
                         Flow(g.HasAdjust, g.Adjust)});
    // In the sums row the index field stays empty, the target field holds the spread and the
    // adjust field holds the fan step; the measured sum appears only when at least one grille was
    // measured.
    lines.push_back({kind, system.Room ? system.Room->Name : QString(), QString(),
                     SignedTenths(system.DesignSum),
                     system.MeasuredGrilles > 0 ? SignedTenths(system.MeasuredSum) : QString(),
                     Percent(system.HasSystemRatio, system.SystemRatio), QString(),
                     Percent(system.HasSpread, system.Spread), Percent(system.HasFanStep, system.FanStep)});
    return lines;
}

QString Verdict(const TBalanceSystem& system) {
    // A negative IndexGrille means no index grille was chosen, and no verdict on proportionality
    // is given.
    if (system.IndexGrille < 0)
        return QStringLiteral("no grille measured");
    return system.Proportional ? QStringLiteral("proportional") : QStringLiteral("not proportional");
}

void WriteTable(const std::vector<TBalanceSystem>& systems, TFlowUnit unit, QTextStream& out) {
    // Any unit other than litres per second and cubic feet per minute is named m3/h.
    const QString unitName = unit == TFlowUnit::LitresPerSecond      ? QStringLiteral("l/s")
                             : unit == TFlowUnit::CubicFeetPerMinute ? QStringLiteral("CFM")
                                                                     : QStringLiteral("m3/h");
    const QStringList header = {QStringLiteral("room"),    QStringLiteral("grille"),
                                QStringLiteral("design"),  QStringLiteral("measured"),
                                QStringLiteral("ratio %"), QStringLiteral("index"),
                                QStringLiteral("target"),  QStringLiteral("adjust")};
    bool first = true;
    for (const TBalanceSystem& system : systems) {
        // Each system gets its own table with the header as its first row, so column widths
        // include the header text and differ from system to system.
        std::vector<QStringList> rows{header};
        for (QStringList line : Lines(system)) {
            // The kind is dropped because the title line names it, which shifts every field one
            // place left.
            line.removeFirst();
            rows.push_back(line);
        }
        // The sums row is the last one Lines pushes; after the shift, field 1 is the grille
        // column, 6 the spread and 7 the fan step, so a spread field of 12.5 shows as spread
        // 12.5%.
        QStringList& sums = rows.back();
        sums[1] = QStringLiteral("sums");
        sums[6] = sums[6].isEmpty() ? QString() : QStringLiteral("spread ") + sums[6] + u'%';
        sums[7] = sums[7].isEmpty() ? QString() : QStringLiteral("fan ") + sums[7] + u'%';
        std::vector<qsizetype> widths(header.size(), 0);
        for (const QStringList& row : rows)
            for (qsizetype c = 0; c < row.size(); ++c)
                widths[size_t(c)] = std::max(widths[size_t(c)], row[c].size());
        // A blank line separates tables, with none before the first.
        if (!first)
            out << '\n';
        first = false;
        out << KindWord(system.Kind)
            << (system.Room ? QStringLiteral(", room ") + system.Room->Name : QString()) << " (" << unitName
            << "): " << Verdict(system) << '\n';
        for (const QStringList& row : rows) {
            QString text;
            for (qsizetype c = 0; c < row.size(); ++c) {
                // Names to the left, figures to the right.
                const qsizetype w = widths[size_t(c)];
                text += (c < 2 ? row[c].leftJustified(w) : row[c].rightJustified(w)) + QStringLiteral("  ");
            }
            // Every cell is followed by two spaces, so the trailing spaces and any empty last
            // cells are cut from the end of the line.
            while (text.endsWith(u' '))
                text.chop(1);
            out << text << '\n';
        }
    }
}

} // namespace

void WriteBalancing(const TVornBuilding& building, TFlowUnit unit, bool byRoom, bool csv, QTextStream& out) {
    const std::vector<TBalanceSystem> systems = BalanceBuilding(building, byRoom, unit);
    if (!csv) {
        WriteTable(systems, unit, out);
        out.flush();
        return;
    }
    // The CSV form writes one header for all systems and no blank lines between them, quoting each
    // field only where CsvField needs to.
    out << BalanceCsvHeader << '\n';
    for (const TBalanceSystem& system : systems)
        for (const QStringList& line : Lines(system)) {
            QStringList fields;
            for (const QString& field : line)
                fields << CsvField(field);
            out << fields.join(u',') << '\n';
        }
    out.flush();
}
