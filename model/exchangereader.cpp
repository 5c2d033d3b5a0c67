// Reading exchange documents: the element of every record level and the import of a project.
//
// A field of a record element R is the text of the first element of that name below R in
// document order: a record writes its fields before its children, so that is R's own field
// whenever R has it. Missing fields read as empty texts, numbers as 0, measurements as absent.

#include "model/exchange.h"

#include "model/cardnumbers.h"
#include "model/catalogtext.h"
#include "model/dts2d.h"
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

// The first element named name below the node in document order; the walk stops at the match.
DomNode FirstNamed(const DomNode& node, const QString& name) {
    std::vector<std::pair<DomNodeList, int>> stack;
    stack.emplace_back(node.childNodes(), 0);
    while (!stack.empty()) {
        const int index = stack.back().second++;
        if (index >= stack.back().first.length()) {
            stack.pop_back();
            continue;
        }
        DomNode child = stack.back().first.item(index);
        if (!child.isElement())
            continue;
        if (child.nodeName() == name)
            return child;
        DomNodeList grandChildren = child.childNodes();
        if (grandChildren.length() > 0)
            stack.emplace_back(std::move(grandChildren), 0);
    }
    return DomNode();
}

// Texts of the data files hold one line each: a line break read from a document would shift
// every later line of the record's data file, so it becomes a space.
QString OneLine(QString text) {
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

QString Field(const DomNode& element, const char* tag) {
    return OneLine(ElementText(element, QLatin1String(tag)));
}

double Number(const DomNode& element, const char* tag) {
    return ReadCardFlow(ElementText(element, QLatin1String(tag)));
}

// Elements matched by a tag path below the node, in document order.
DomNodeList Matches(const DomNode& element, const char* path) {
    return element.getElementsByTagName(QLatin1String(path));
}

// Kind of a grille by its design flow, as a grille's load decides it; a flow near zero leaves
// the kind its name gives (a name without SUPPLY: exhaust).
bool SupplyByFlow(double designFlow, const QString& name) {
    if (designFlow <= -0.1)
        return false;
    if (designFlow >= 0.1)
        return true;
    return name.toUpper().contains(QLatin1String("SUPPLY"));
}

// Room names are read back from the room's data file cut to 14 characters, so they are unique
// within that length.
constexpr int RoomNameLength = 14;

} // namespace

DomNode FirstElement(const DomNode& node, const QString& path) {
    try {
        if (!node.isObject() || path.isEmpty())
            return DomNode();
        if (!path.contains(u'/'))
            return FirstNamed(node, path);
        const DomNodeList list = node.getElementsByTagName(path);
        return list.length() > 0 ? list.item(0) : DomNode();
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
        ProjectNumber = Field(element, "PROJECT_NUMBER");
        Client = Field(element, "CLIENT");
        Executer = Field(element, "EXECUTER");
        VornNumber = Field(element, "VORN_NUMBER");
        DateTimeStr2Double converter;
        converter.SetFormat(QStringLiteral("DDMMYYYY"));
        converter.Convert(ElementText(element, QStringLiteral("DATE")), Date);
        SetFlowUnit(ReadCardInteger(ElementText(element, QStringLiteral("FLOWUNITID"))));
        SetTempUnit(ReadCardInteger(ElementText(element, QStringLiteral("TEMPUNITID"))));
        Remarks = Field(element, "REMARKS");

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

        TImportedNames names;
        const DomNodeList buildings = Matches(element, "BUILDINGS/BUILDING");
        for (int i = 0; i < buildings.length(); ++i) {
            const DomNode b = buildings.item(i);
            const QString name =
                names.Take(ElementText(b, QStringLiteral("NAME")), GeneratedBuildingName(*this));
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
        FanPositionIn = Field(element, "FAN_POSITION_IN");
        FanPositionOut = Field(element, "FAN_POSITION_OUT");
        FanType = Field(element, "FAN_TYPE");
        DesignIn = Number(element, "DESIGN_IN");
        DesignOut = Number(element, "DESIGN_OUT");
        DesignResult = Number(element, "DESIGN_RESULT");
        MeasuredIn = Number(element, "MEASURED_IN");
        MeasuredOut = Number(element, "MEASURED_OUT");
        const QString result = ElementText(element, QStringLiteral("MEASURED_RESULT"));
        Measured = !result.isEmpty();
        MeasuredResult = ReadCardFlow(result);
        Remarks = Field(element, "REMARKS");

        TImportedNames names;
        const DomNodeList rooms = Matches(element, "ROOMS/ROOM");
        for (int i = 0; i < rooms.length(); ++i) {
            const DomNode r = rooms.item(i);
            // A room without a usable name is named after its room type, as the windows name rooms.
            QString fallback = ElementText(r, QStringLiteral("TYPE"));
            if (CleanName(fallback).isEmpty())
                fallback = CatalogueText(QStringLiteral("ROOM")).toUpper();
            if (CleanName(fallback).isEmpty())
                fallback = QStringLiteral("ROOM");
            const QString name = names.Take(ElementText(r, QStringLiteral("NAME")), fallback, RoomNameLength);
            CreateChild(name)->ReadXml(r);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TVornRoom::ReadXml(const DomNode& element) {
    ClearChildren();
    try {
        RoomType = Field(element, "TYPE");

        TImportedNames names;
        int supplies = 0;
        int exhausts = 0;
        const DomNodeList grilles = Matches(element, "GRILLES/GRILLE");
        for (int i = 0; i < grilles.length(); ++i) {
            const DomNode g = grilles.item(i);
            const QString read = ElementText(g, QStringLiteral("NAME"));
            // A grille without a usable name is named as the windows name grilles: its kind and
            // its number within that kind.
            QString fallback;
            if (CleanName(read).isEmpty()) {
                const bool supply = SupplyByFlow(Number(g, "DESIGN_FLOW"), QString());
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
        GrilleType = Field(element, "TYPE");
        Position = Field(element, "POSITION");
        Situation = Field(element, "SITUATION");
        DesignFlow = Number(element, "DESIGN_FLOW");
        // The kind follows the sign of the design flow; near zero it stays as the name set it.
        if (DesignFlow <= -0.1)
            Supply = false;
        else if (DesignFlow >= 0.1)
            Supply = true;
        const QString flow = ElementText(element, QStringLiteral("MEASURED_FLOW"));
        HasMeasuredFlow = !flow.isEmpty();
        MeasuredFlow = ReadCardFlow(flow);
        const QString temp = ElementText(element, QStringLiteral("MEASURED_TEMP"));
        HasMeasuredTemp = !temp.isEmpty();
        MeasuredTemp = ReadCardFlow(temp);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ImportProject(TVornProject* project, const QString& path) {
    if (!project)
        return false;
    try {
        DomDocument document;
        document.loadFile(path);
        const DomNodeList projects =
            document.getElementsByTagName(QStringLiteral("VORNDATA/PROJECTS/PROJECT"));
        if (projects.length() == 0)
            return false;
        // Read into a scratch project so a failed read leaves the project as it was.
        TVornProject scratch(project->Name, project->Parent);
        scratch.Date = project->Date;
        if (!scratch.ReadXml(projects.item(0)))
            return false;
        project->TakeContent(scratch);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
