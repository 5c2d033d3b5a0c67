// Shows the main window with all three bands open and sample texts in every field, over fake
// platform adapters and the delivered catalogue, for looking at the layout (screenshots) in
// a language: mainformpreview [LANGUAGEID] [HEIGHT]. Not a test; the window stays open.

#include "../appfixture.h"
#include "../formwidgets.h"
#include "app/panelfields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

#include <vector>

#include "app/roomlistmodel.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/languagexml.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString language = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ENG");
    const int height = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 740;

    // The fixture supplies the program folder, the catalogue and the settings; LANGUAGEID and
    // SHOWTEMP are set before the form is made and created.
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.UseShippedCatalogue();
    fx.Settings.Values[QStringLiteral("LANGUAGEID")] = language;
    fx.Settings.Values[QStringLiteral("SHOWTEMP")] = 1;
    auto form = fx.MakeForm();
    // A failed FormCreate ends the preview with exit code 1 before anything is shown.
    if (!form->FormCreate())
        return 1;

    // The bands are opened by hand: panel visibility and expansion are set directly, without
    // opening any project or building.
    form->SetPrjPanelExpanded(true);
    BldPanel(*form)->setVisible(true);
    form->SetBldPanelExpanded(true);
    RoomsPanel(*form)->setVisible(true);
    // Enables every widget except the six result fields and the Delete and Up buttons, which keep
    // the state the form gave them; each getter in the condition runs its own findChild, so the
    // tree is searched again for every widget.
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w != DesignResultEdit(*form) && w != DesignSupplyEdit(*form) && w != DesignExhaustEdit(*form) &&
            w != MeasuredResultEdit(*form) && w != MeasuredSupplyEdit(*form) &&
            w != MeasuredExhaustEdit(*form) && w != DelRoomBtn(*form) && w != UpRoomBtn(*form))
            w->setEnabled(true);
    // The project and building names get the normal mark and the client field the red one, shown
    // over an empty client text.
    SetFieldMark(PrjEdit(*form), TFieldMark::Normal);
    SetFieldMark(BldEdit(*form), TFieldMark::Normal);
    SetFieldMark(ClientEdit(*form), TFieldMark::Red);
    PrjEdit(*form)->setText(QStringLiteral("OFFICE_2024"));
    PrjNrEdit(*form)->setText(QStringLiteral("P24017"));
    VornNrEdit(*form)->setText(QStringLiteral("V0815"));
    ClientEdit(*form)->setText(QString());
    ExecuterEdit(*form)->setText(QStringLiteral("JDEVRIES"));
    DateBox(*form)->setDate(QDate(2024, 3, 14));
    // On an empty combo box, addItem makes the new entry current, so each unit box shows its one
    // unit.
    FlowUnitBox(*form)->addItem(QStringLiteral("m3/h"));
    TempUnitBox(*form)->addItem(QStringLiteral("°C"));
    PrjRemarksMemo(*form)->setPlainText(
        QStringLiteral("Second floor measured after the new fans were fitted."));
    BldEdit(*form)->setText(QStringLiteral("MAIN_BLOCK"));
    FanPosInEdit(*form)->addItem(QStringLiteral("ROOF"));
    FanPosOutEdit(*form)->addItem(QStringLiteral("ATTIC"));
    FanTypeEdit(*form)->setText(QStringLiteral("EC 400 / 2"));
    BldRemarksMemo(*form)->setPlainText(QStringLiteral("Access through the north stairwell."));
    DesignLab(*form)->setText(
        QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("DESIGN"))));
    MeasuredLab(*form)->setText(
        QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED"))));
    DesignResultEdit(*form)->setText(QStringLiteral("+0.0"));
    DesignSupplyEdit(*form)->setText(QStringLiteral("+450.0"));
    DesignExhaustEdit(*form)->setText(QStringLiteral("-450.0"));
    MeasuredResultEdit(*form)->setText(QStringLiteral("-12.5"));
    MeasuredSupplyEdit(*form)->setText(QStringLiteral("+431.0"));
    MeasuredExhaustEdit(*form)->setText(QStringLiteral("-443.5"));
    GridModel(*form)->SetHeader(
        TempCol, QStringLiteral("%1 [°C]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED_TEMP"))));
    GridModel(*form)->SetHeader(
        DesignCol, QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("DESIGN_FLOW"))));
    GridModel(*form)->SetHeader(
        MeasuredCol,
        QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED_FLOW"))));
    // The grid shows records: a project of its own with a building of four rooms.
    TVornProject project(QStringLiteral("OFFICE_2024"), nullptr);
    // Each list holds the single type, position or situation that every grille below is given.
    project.GrilleTypes = QStringList{QStringLiteral("DISC")};
    project.GrillePositions = QStringList{QStringLiteral("CEILING")};
    project.GrilleSituations = QStringList{QStringLiteral("NORMAL")};
    auto* building = static_cast<TVornBuilding*>(project.CreateChild(QStringLiteral("MAIN_BLOCK")));
    // An entry with a room name starts a new room; a null name adds one more grille to the room
    // before it, so the first entry must carry a name, or shown.back() below would be taken on an
    // empty vector.
    const struct {
        const char* Room;
        bool Supply;
        double Design;
        double Measured; // 0: not measured
    } rows[] = {{"KITCHEN", true, 150, 148.0}, {nullptr, false, -150, -151.5},
                {"OFFICE 1", true, 100, 96.5}, {nullptr, true, 100, 99.0},
                {"OFFICE 2", true, 100, 0},    {"TOILET", false, -150, -150.0}};
    std::vector<TRoomListModel::TShownRoom> shown;
    for (const auto& r : rows) {
        if (r.Room != nullptr) {
            shown.emplace_back();
            shown.back().Room = static_cast<TVornRoom*>(building->CreateChild(QString::fromLatin1(r.Room)));
            shown.back().Shown = QString::fromLatin1(r.Room);
        }
        // Taken after emplace_back, so any reallocation has already happened and the reference
        // stays valid for this pass.
        TRoomListModel::TShownRoom& room = shown.back();
        // Grilles are numbered per room by count: KITCHEN gets SUPPLY1 then EXHAUST2, OFFICE 1
        // gets SUPPLY1 and SUPPLY2, TOILET gets EXHAUST1.
        const int number = int(room.Grilles.size()) + 1;
        auto* grille = static_cast<TVornGrille*>(room.Room->CreateChild(
            (r.Supply ? QStringLiteral("SUPPLY%1") : QStringLiteral("EXHAUST%1")).arg(number)));
        grille->Supply = r.Supply;
        grille->DesignFlow = r.Design;
        grille->GrilleType = QStringLiteral("DISC");
        grille->Position = QStringLiteral("CEILING");
        grille->Situation = QStringLiteral("NORMAL");
        // A Measured of 0 marks a grille as unmeasured: OFFICE 2 then shows neither flow nor
        // temperature, while every measured grille shows 21.5.
        grille->HasMeasuredFlow = grille->HasMeasuredTemp = r.Measured != 0;
        grille->MeasuredFlow = r.Measured;
        grille->MeasuredTemp = 21.5;
        room.Grilles.push_back(grille);
        // Counts the supply grilles of the room: KITCHEN 1, OFFICE 1 2, OFFICE 2 1, TOILET 0.
        room.Supply += r.Supply ? 1 : 0;
    }
    // The project goes in before the rooms; the rooms point into its building, which lives on this
    // stack frame until main returns.
    GridModel(*form)->SetProject(&project);
    GridModel(*form)->SetRooms(std::move(shown));
    // Expands every room so its grille rows are visible.
    RoomList(*form)->expandAll();
    form->resize(1024, height);
    form->show();
    const int result = app.exec();
    // The grid's rows go before their records.
    GridModel(*form)->Clear();
    return result;
}
