// Reading exchange documents: the element of every record level and the import of a project.
//
// A field of a record element R is the text of the first element of that name below R in
// document order: a record writes its fields before its children, so that is R's own field
// whenever R has it. Missing fields read as empty texts, numbers as 0, measurements as absent.

#include "model/exchange.h"

#include "model/cardnumbers.h"
#include "model/catalogtext.h"
#include "model/dts2d.h"
#include "model/exchangefields.h"
#include "model/generatednames.h"
#include "model/importnames.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/dom.h"

#include <utility>
#include <vector>

namespace {

// Texts of the data files hold one line each: a line break read from a document would shift
// every later line of the record's data file, so it becomes a space.
QString OneLine(QString text) {
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

QString Line(const TExchangeFields& fields, const char* tag) {
    return OneLine(fields.Text(tag));
}

double Number(const TExchangeFields& fields, const char* tag) {
    return ReadCardFlow(fields.Text(tag));
}

// Elements matched by a tag path below the node, in document order.
DomNodeList Matches(const DomNode& element, const char* path) {
    return element.getElementsByTagName(QLatin1String(path));
}

// A record stores at most MaxStoredChildren children: a record element with more child elements
// reads none of them and keeps their count for the import's refusal.
bool TooManyToRead(TVorn& record, const DomNodeList& children) {
    record.RefusedChildren = children.length() > TVorn::MaxStoredChildren ? children.length() : 0;
    return record.RefusedChildren > 0;
}

// Room names are read back from the room's data file cut to 14 characters, so they are unique
// within that length.
constexpr int RoomNameLength = 14;

// The first number of the tree that the card cannot store, as "PATH: ELEMENT"; empty when none.
QString UnstorableNumber(const TVorn& record, const QString& path) {
    struct Field {
        const char* Tag;
        double Value;
        bool Present;
    };
    std::vector<Field> fields;
    if (const auto* b = dynamic_cast<const TVornBuilding*>(&record)) {
        fields = {{"DESIGN_IN", b->DesignIn, true},
                  {"DESIGN_OUT", b->DesignOut, true},
                  {"DESIGN_RESULT", b->DesignResult, true},
                  {"MEASURED_IN", b->MeasuredIn, b->Measured},
                  {"MEASURED_OUT", b->MeasuredOut, b->Measured},
                  {"MEASURED_RESULT", b->MeasuredResult, b->Measured}};
    } else if (const auto* g = dynamic_cast<const TVornGrille*>(&record)) {
        fields = {{"DESIGN_FLOW", g->DesignFlow, true},
                  {"MEASURED_FLOW", g->MeasuredFlow, g->HasMeasuredFlow},
                  {"MEASURED_TEMP", g->MeasuredTemp, g->HasMeasuredTemp}};
    }
    for (const Field& f : fields) {
        if (f.Present && !IsStorableFlow(f.Value))
            return path + QLatin1String(": ") + QLatin1String(f.Tag);
    }
    for (int i = 0; i < record.ChildCount(); ++i) {
        if (const TVorn* child = record.ChildAt(i)) {
            const QString found =
                UnstorableNumber(*child, path.isEmpty() ? child->Name : path + u'/' + child->Name);
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

} // namespace

DomNode FirstElement(const DomNode& node, const QString& path) {
    try {
        return path.isEmpty() ? DomNode() : FirstElementByPath(node, path);
    } catch (const std::exception&) {
        return DomNode();
    }
}

QString ElementText(const DomNode& node, const QString& path) {
    try {
        const DomNode element = path.isEmpty() ? node : FirstElement(node, path);
        return element.isElement() ? element.text() : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

bool TVornProject::ReadXml(const DomNode& element) {
    ClearChildren();
    try {
        const TExchangeFields fields(element, {"PROJECT_NUMBER", "CLIENT", "EXECUTER", "VORN_NUMBER", "DATE",
                                               "FLOWUNITID", "TEMPUNITID", "REMARKS"});
        ProjectNumber = Line(fields, "PROJECT_NUMBER");
        Client = Line(fields, "CLIENT");
        Executer = Line(fields, "EXECUTER");
        VornNumber = Line(fields, "VORN_NUMBER");
        DateTimeStr2Double converter;
        converter.SetFormat(QStringLiteral("DDMMYYYY"));
        converter.Convert(fields.Text("DATE"), Date);
        SetFlowUnit(ReadCardInteger(fields.Text("FLOWUNITID")));
        SetTempUnit(ReadCardInteger(fields.Text("TEMPUNITID")));
        Remarks = Line(fields, "REMARKS");

        static const char* const paths[5] = {"FANPOSITIONS/FANPOSITION", "ROOMTYPES/ROOMTYPE",
                                             "GRILLETYPES/GRILLETYPE", "GRILLEPOSITIONS/GRILLEPOSITION",
                                             "GRILLESITUATIONS/GRILLESITUATION"};
        for (int i = 0; i < 5; ++i) {
            QStringList& list = this->*Lists[i].List;
            list.clear();
            const DomNodeList entries = Matches(element, paths[i]);
            for (int j = 0; j < entries.length(); ++j)
                list.append(OneLine(entries.item(j).text()));
        }

        const DomNodeList buildings = Matches(element, "BUILDINGS/BUILDING");
        if (TooManyToRead(*this, buildings))
            return false;
        TImportedNames names;
        for (int i = 0; i < buildings.length(); ++i) {
            const DomNode b = buildings.item(i);
            const QString name =
                names.Take(TExchangeFields(b, {"NAME"}).Text("NAME"), GeneratedBuildingName(*this));
            CreateChild(name)->ReadXml(b);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TVornBuilding::ReadXml(const DomNode& element) {
    ClearChildren();
    try {
        const TExchangeFields fields(element, {"FAN_POSITION_IN", "FAN_POSITION_OUT", "FAN_TYPE", "DESIGN_IN",
                                               "DESIGN_OUT", "DESIGN_RESULT", "MEASURED_IN", "MEASURED_OUT",
                                               "MEASURED_RESULT", "REMARKS"});
        FanPositionIn = Line(fields, "FAN_POSITION_IN");
        FanPositionOut = Line(fields, "FAN_POSITION_OUT");
        FanType = Line(fields, "FAN_TYPE");
        DesignIn = Number(fields, "DESIGN_IN");
        DesignOut = Number(fields, "DESIGN_OUT");
        DesignResult = Number(fields, "DESIGN_RESULT");
        MeasuredIn = Number(fields, "MEASURED_IN");
        MeasuredOut = Number(fields, "MEASURED_OUT");
        const QString result = fields.Text("MEASURED_RESULT");
        Measured = !result.isEmpty();
        MeasuredResult = ReadCardFlow(result);
        Remarks = Line(fields, "REMARKS");

        const DomNodeList rooms = Matches(element, "ROOMS/ROOM");
        if (TooManyToRead(*this, rooms))
            return false;
        TImportedNames names;
        for (int i = 0; i < rooms.length(); ++i) {
            const DomNode r = rooms.item(i);
            const QString read = TExchangeFields(r, {"NAME"}).Text("NAME");
            // A room without a usable name is named after its room type, as the windows name rooms.
            QString fallback;
            if (CleanName(read).isEmpty()) {
                fallback = TExchangeFields(r, {"TYPE"}).Text("TYPE");
                if (CleanName(fallback).isEmpty())
                    fallback = CatalogueText(QStringLiteral("ROOM")).toUpper();
                if (CleanName(fallback).isEmpty())
                    fallback = QStringLiteral("ROOM");
            }
            const QString name = names.Take(read, fallback, RoomNameLength);
            CreateChild(name)->ReadXml(r);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TVornRoom::ReadXml(const DomNode& element) {
    ClearChildren();
    return AddGrilles([&] { return ReadGrillesXml(element); });
}

bool TVornRoom::ReadGrillesXml(const DomNode& element) {
    try {
        RoomType = Line(TExchangeFields(element, {"TYPE"}), "TYPE");

        const DomNodeList grilles = Matches(element, "GRILLES/GRILLE");
        if (TooManyToRead(*this, grilles))
            return false;
        TImportedNames names;
        int supplies = 0;
        int exhausts = 0;
        for (int i = 0; i < grilles.length(); ++i) {
            const DomNode g = grilles.item(i);
            const QString read = TExchangeFields(g, {"NAME"}).Text("NAME");
            // A grille without a usable name is named as the windows name grilles: its kind and
            // its number within that kind.
            QString fallback;
            if (CleanName(read).isEmpty()) {
                const bool supply = TVornGrille::SupplyByFlow(
                    Number(TExchangeFields(g, {"DESIGN_FLOW"}), "DESIGN_FLOW"), false);
                fallback = supply ? QStringLiteral("SUPPLY%1").arg(supplies + 1)
                                  : QStringLiteral("EXHAUST%1").arg(exhausts + 1);
            }
            TVorn* grille = CreateChild(names.Take(read, fallback));
            grille->ReadXml(g);
            if (static_cast<TVornGrille*>(grille)->Supply)
                ++supplies;
            else
                ++exhausts;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TVornGrille::ReadXml(const DomNode& element) {
    try {
        const TExchangeFields fields(
            element, {"TYPE", "POSITION", "SITUATION", "DESIGN_FLOW", "MEASURED_FLOW", "MEASURED_TEMP"});
        GrilleType = Line(fields, "TYPE");
        Position = Line(fields, "POSITION");
        Situation = Line(fields, "SITUATION");
        DesignFlow = Number(fields, "DESIGN_FLOW");
        // The kind follows the sign of the design flow; near zero it stays as the name set it.
        Supply = TVornGrille::SupplyByFlow(DesignFlow, Supply);
        const QString flow = fields.Text("MEASURED_FLOW");
        HasMeasuredFlow = !flow.isEmpty();
        MeasuredFlow = ReadCardFlow(flow);
        const QString temp = fields.Text("MEASURED_TEMP");
        HasMeasuredTemp = !temp.isEmpty();
        MeasuredTemp = ReadCardFlow(temp);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ImportProject(TVornProject* project, const QString& path, QString* error) {
    if (error)
        error->clear();
    if (!project)
        return false;
    // The file is no exchange file this program can read; detail says why.
    const auto notExchangeFile = [error](const QString& detail) {
        if (error)
            *error = CatalogueMessage("IMPORT_NOT_EXCHANGE_FILE", detail);
        return false;
    };
    try {
        DomDocument document;
        document.loadFile(path);
        // An exchange file declares no entities; one that does could expand a small file into
        // gigabytes of text.
        if (document.declaresEntities()) {
            if (error)
                *error = CatalogueText(QStringLiteral("IMPORT_ENTITIES_DECLARED"));
            return false;
        }
        // The first project element only: the walk stops there.
        const QString projectPath = QStringLiteral("VORNDATA/PROJECTS/PROJECT");
        const DomNode element = FirstElementByPath(document.documentElement(), projectPath, true);
        if (!element.isObject())
            return notExchangeFile(QStringLiteral("no element ") + projectPath);
        // Read into a scratch project so a failed read leaves the project as it was.
        TVornProject scratch(project->Name, project->Parent);
        scratch.Date = project->Date;
        const bool read = scratch.ReadXml(element);
        // A save would write only the first live children of a fuller record: refuse it whole.
        // A record element with more child elements than that was not read at all.
        const QString overfull = OverfullRecord(scratch);
        if (!overfull.isEmpty()) {
            if (error)
                *error = CatalogueMessage("IMPORT_TOO_MANY_RECORDS", overfull);
            return false;
        }
        if (!read)
            return notExchangeFile(QStringLiteral("the element ") + projectPath +
                                   QStringLiteral(" cannot be read"));
        // "1e400" reads as infinity, which the card's text would turn into 0 and another kind of
        // grille: such a file is refused, naming the element.
        const QString number = UnstorableNumber(scratch, QString());
        if (!number.isEmpty()) {
            if (error)
                *error = CatalogueMessage("IMPORT_NUMBER_NOT_STORABLE", number);
            return false;
        }
        project->TakeContent(scratch);
        return true;
    } catch (const std::exception& e) {
        // A file that cannot be read or is not well-formed XML (empty, cut short, another format).
        return notExchangeFile(QString::fromUtf8(e.what()));
    }
}
