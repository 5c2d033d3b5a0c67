// Shows the main window with all three bands open and sample texts in every field, over fake
// platform adapters and the delivered catalogue, for looking at the layout (screenshots) in
// a language: mainformpreview [LANGUAGEID] [HEIGHT]. Not a test; the window stays open.

#include "../appfixture.h"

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

    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.UseShippedCatalogue();
    fx.Settings.Values[QStringLiteral("LANGUAGEID")] = language;
    fx.Settings.Values[QStringLiteral("SHOWTEMP")] = 1;
    auto form = fx.MakeForm();
    if (!form->FormCreate())
        return 1;

    form->SetPrjPanelExpanded(true);
    form->BldPanel->setVisible(true);
    form->SetBldPanelExpanded(true);
    form->RoomsPanel->setVisible(true);
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w != form->DesignResultEdit && w != form->DesignSupplyEdit && w != form->DesignExhaustEdit &&
            w != form->MeasuredResultEdit && w != form->MeasuredSupplyEdit &&
            w != form->MeasuredExhaustEdit && w != form->DelRoomBtn && w != form->UpRoomBtn)
            w->setEnabled(true);
    TMainForm::SetMark(form->PrjEdit, TFieldMark::Normal);
    TMainForm::SetMark(form->BldEdit, TFieldMark::Normal);
    TMainForm::SetMark(form->ClientEdit, TFieldMark::Red);
    form->PrjEdit->setText(QStringLiteral("OFFICE_2024"));
    form->PrjNrEdit->setText(QStringLiteral("P24017"));
    form->VornNrEdit->setText(QStringLiteral("V0815"));
    form->ClientEdit->setText(QString());
    form->ExecuterEdit->setText(QStringLiteral("JDEVRIES"));
    form->DateBox->setDate(QDate(2024, 3, 14));
    form->FlowUnitBox->addItem(QStringLiteral("m3/h"));
    form->TempUnitBox->addItem(QStringLiteral("°C"));
    form->PrjRemarksMemo->setPlainText(
        QStringLiteral("Second floor measured after the new fans were fitted."));
    form->BldEdit->setText(QStringLiteral("MAIN_BLOCK"));
    form->FanPosInEdit->addItem(QStringLiteral("ROOF"));
    form->FanPosOutEdit->addItem(QStringLiteral("ATTIC"));
    form->FanTypeEdit->setText(QStringLiteral("EC 400 / 2"));
    form->BldRemarksMemo->setPlainText(QStringLiteral("Access through the north stairwell."));
    form->DesignLab->setText(
        QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("DESIGN"))));
    form->MeasuredLab->setText(
        QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED"))));
    form->DesignResultEdit->setText(QStringLiteral("+0.0"));
    form->DesignSupplyEdit->setText(QStringLiteral("+450.0"));
    form->DesignExhaustEdit->setText(QStringLiteral("-450.0"));
    form->MeasuredResultEdit->setText(QStringLiteral("-12.5"));
    form->MeasuredSupplyEdit->setText(QStringLiteral("+431.0"));
    form->MeasuredExhaustEdit->setText(QStringLiteral("-443.5"));
    form->RoomModel->SetHeader(
        TempCol, QStringLiteral("%1 [°C]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED_TEMP"))));
    form->RoomModel->SetHeader(
        DesignCol, QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("DESIGN_FLOW"))));
    form->RoomModel->SetHeader(
        MeasuredCol,
        QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED_FLOW"))));
    // The grid shows records: a project of its own with a building of four rooms.
    TVornProject project(QStringLiteral("OFFICE_2024"), nullptr);
    project.GrilleTypes = QStringList{QStringLiteral("DISC")};
    project.GrillePositions = QStringList{QStringLiteral("CEILING")};
    project.GrilleSituations = QStringList{QStringLiteral("NORMAL")};
    auto* building = static_cast<TVornBuilding*>(project.CreateChild(QStringLiteral("MAIN_BLOCK")));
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
        TRoomListModel::TShownRoom& room = shown.back();
        const int number = int(room.Grilles.size()) + 1;
        auto* grille = static_cast<TVornGrille*>(room.Room->CreateChild(
            (r.Supply ? QStringLiteral("SUPPLY%1") : QStringLiteral("EXHAUST%1")).arg(number)));
        grille->Supply = r.Supply;
        grille->DesignFlow = r.Design;
        grille->GrilleType = QStringLiteral("DISC");
        grille->Position = QStringLiteral("CEILING");
        grille->Situation = QStringLiteral("NORMAL");
        grille->HasMeasuredFlow = grille->HasMeasuredTemp = r.Measured != 0;
        grille->MeasuredFlow = r.Measured;
        grille->MeasuredTemp = 21.5;
        room.Grilles.push_back(grille);
        room.Supply += r.Supply ? 1 : 0;
    }
    form->RoomModel->SetProject(&project);
    form->RoomModel->SetRooms(std::move(shown));
    form->RoomList->expandAll();
    form->resize(1024, height);
    form->show();
    const int result = app.exec();
    // The grid's rows go before their records.
    form->RoomModel->Clear();
    return result;
}
