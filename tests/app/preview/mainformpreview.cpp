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
#include <QTreeWidget>

#include "xml/languagexml.h"

int main(int argc, char** argv)
{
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
            w != form->MeasuredResultEdit && w != form->MeasuredSupplyEdit && w != form->MeasuredExhaustEdit &&
            w != form->DelRoomBtn && w != form->UpRoomBtn)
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
    form->PrjRemarksMemo->setPlainText(QStringLiteral("Second floor measured after the new fans were fitted."));
    form->BldEdit->setText(QStringLiteral("MAIN_BLOCK"));
    form->FanPosInEdit->addItem(QStringLiteral("ROOF"));
    form->FanPosOutEdit->addItem(QStringLiteral("ATTIC"));
    form->FanTypeEdit->setText(QStringLiteral("EC 400 / 2"));
    form->BldRemarksMemo->setPlainText(QStringLiteral("Access through the north stairwell."));
    form->DesignLab->setText(QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("DESIGN"))));
    form->MeasuredLab->setText(QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED"))));
    form->DesignResultEdit->setText(QStringLiteral("+0.0"));
    form->DesignSupplyEdit->setText(QStringLiteral("+450.0"));
    form->DesignExhaustEdit->setText(QStringLiteral("-450.0"));
    form->MeasuredResultEdit->setText(QStringLiteral("-12.5"));
    form->MeasuredSupplyEdit->setText(QStringLiteral("+431.0"));
    form->MeasuredExhaustEdit->setText(QStringLiteral("-443.5"));
    QTreeWidgetItem* header = form->RoomList->headerItem();
    header->setText(TempCol, QStringLiteral("%1 [°C]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED_TEMP"))));
    header->setText(DesignCol, QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("DESIGN_FLOW"))));
    header->setText(MeasuredCol,
                    QStringLiteral("%1 [m3/h]").arg(LanguageXml->LookupText(QStringLiteral("MEASURED_FLOW"))));
    const QString supply = LanguageXml->LookupText(QStringLiteral("SUPPLY")).toUpper();
    const QString exhaust = LanguageXml->LookupText(QStringLiteral("EXHAUST")).toUpper();
    const struct {
        const char* Room;
        bool Supply;
        int Number;
        const char* Design;
        const char* Measured;
    } rows[] = {{"KITCHEN", true, 1, "+150", "+148.0"},  {nullptr, false, 1, "-150", "-151.5"},
                {"OFFICE 1", true, 1, "+100", "+96.5"},  {nullptr, true, 2, "+100", "+99.0"},
                {"OFFICE 2", true, 1, "+100", "x"},      {"TOILET", false, 1, "-150", "-150.0"}};
    QTreeWidgetItem* room = nullptr;
    for (const auto& r : rows) {
        QTreeWidgetItem* item = r.Room ? new QTreeWidgetItem(form->RoomList) : new QTreeWidgetItem(room);
        if (r.Room)
            room = item;
        item->setText(RoomCol, r.Room ? QString::fromLatin1(r.Room) : QString());
        item->setText(GrilleCol, QStringLiteral("%1 %2").arg(r.Supply ? supply : exhaust).arg(r.Number));
        item->setText(TypeCol, QStringLiteral("DISC"));
        item->setText(PosCol, QStringLiteral("CEILING"));
        item->setText(SituationCol, QStringLiteral("NORMAL"));
        item->setText(TempCol, r.Measured[0] == 'x' ? QStringLiteral("x") : QStringLiteral("+21.5"));
        item->setText(DesignCol, QString::fromLatin1(r.Design));
        item->setText(MeasuredCol, QString::fromLatin1(r.Measured));
        for (int c : {TempCol, DesignCol, MeasuredCol})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        room->setExpanded(true);
    }
    form->resize(1024, height);
    form->show();
    return app.exec();
}
