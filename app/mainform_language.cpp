// The language box of the top band and the captions of the main window. Choosing a language
// reloads the catalogue's texts for it, stores the choice and captions the window again;
// start-up runs the same switch once for the language it selected. Qt's own texts (file dialogs,
// standard buttons) switch with it.

#include "app/dateformat.h"
#include "app/mainform.h"
#include "app/qttranslations.h"
#include "app/waitcursor.h"

#include "platform/settingsstore.h"
#include "xml/languagexml.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QTreeView>

#include "app/roomlistmodel.h"

#include <utility>

void TMainForm::FillLanguageBox() {
    LanguageCB->clear();
    if (LanguageXml == nullptr || LanguageXml->Languages == nullptr)
        return;
    int selected = -1;
    for (TVornXmlNode* node = LanguageXml->Languages->First.get(); node != nullptr; node = node->Next.get()) {
        LanguageCB->addItem(node->Name, node->Id);
        if (selected < 0 && node->Id == LanguageXml->LanguageId)
            selected = LanguageCB->count() - 1;
    }
    if (LanguageCB->count() > 0)
        LanguageCB->setCurrentIndex(selected >= 0 ? selected : 0);
}

QStringList TMainForm::CatalogueLanguageIds() const {
    QStringList ids;
    if (LanguageXml != nullptr && LanguageXml->Languages != nullptr) {
        for (TVornXmlNode* node = LanguageXml->Languages->First.get(); node != nullptr;
             node = node->Next.get())
            ids.append(node->Id);
    }
    return ids;
}

void TMainForm::LanguageCBChange() {
    if (LanguageCB->currentIndex() < 0 || LanguageXml == nullptr)
        return;
    // An open building that fails its checks keeps the active language; the box shows the
    // new choice all the same.
    if (!CheckBuilding())
        return;

    {
        TWaitCursor wait;
        LanguageXml->LanguageId = LanguageCB->currentData().toString();
        if (!LanguageXml->Load(false)) {
            wait.Restore();
            ShowFatalMessage(LanguageXml->ErrorText);
            EndProgram();
            return;
        }
        Settings.WriteText(QString::fromLatin1(SettingLanguageId), LanguageXml->LanguageId);
        // Qt's own dialogs and buttons follow the catalogue's language.
        if (QtTranslator == nullptr)
            QtTranslator = new QTranslator(this);
        UseQtTranslation(*QtTranslator, LanguageXml->LanguageId);
        SetCaptions();
    }
    ShowBuilding();
}

void TMainForm::SetCaptions() {
    // Buttons, labels and the check box, in the order their texts are looked up: the project
    // panel's controls first, then the building panel's and the grid's.
    const std::pair<QWidget*, const char*> controls[] = {
        {PrjLab, "PROJECT"},
        {PrjOpenBtn, "OPEN"},
        {PrjSaveBtn, "SAVE"},
        {ReportSettingsBtn, "REPORT_SETTINGS"},
        {HelpBtn, "HELP"},
        {PrjPrnBtn, "PRINT"},
        {PrjNrLab, "PROJECT_NUMBER"},
        {VornNrLab, "VORN_NUMBER"},
        {ClientLab, "CLIENT"},
        {UnitLab, "UNITS"},
        {ShowTempBox, "SHOW_TEMP"},
        {ShowDeviationBox, "SHOW_DEVIATION"},
        {NewRoundBtn, "NEW_ROUND"},
        {ShowBalancingBox, "BALANCING"},
        {BalanceByRoomBox, "PER_ROOM"},
        {ExecuterLab, "EXECUTED_BY"},
        {DateLab, "DATE"},
        {PrjRemarksLab, "REMARKS"},
        {FanPositionsBtn, "DATABASE_FANPOSITIONS"},
        {RoomTypesBtn, "DATABASE_ROOMTYPES"},
        {GrilleTypesBtn, "DATABASE_GRILLETYPES"},
        {GrillePositionsBtn, "DATABASE_GRILLEPOSITIONS"},
        {GrilleSituationsBtn, "DATABASE_GRILLESITUATIONS"},
        {BldLab, "BUILDING"},
        {BldOpenBtn, "OPEN"},
        {BldPrnBtn, "PRINT"},
        {FanPosInLab, "FAN_POSITION_IN"},
        {FanPosOutLab, "FAN_POSITION_OUT"},
        {FanTypeLab, "FAN_TYPE"},
        {ResultLab, "RESULT"},
        {SupplyLab, "TOTAL_SUPPLY"},
        {ExhaustLab, "TOTAL_EXHAUST"},
        {BldRemarksLab, "REMARKS"},
    };
    for (const auto& [control, id] : controls) {
        const QString text = LanguageXml->LookupText(QString::fromLatin1(id));
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
    }

    const std::pair<int, const char*> headers[] = {
        {RoomCol, "ROOM"},
        {GrilleCol, "GRILLE"},
        {TypeCol, "GRILLE_TYPE"},
        {PosCol, "GRILLE_POSITION"},
        {SituationCol, "GRILLE_SITUATION"},
    };
    for (const auto& [column, id] : headers)
        RoomModel->SetHeader(column, LanguageXml->LookupText(QString::fromLatin1(id)));

    const std::pair<QAbstractButton*, const char*> roomButtons[] = {
        {NewRoomBtn, "NEW"},
        {EditRoomBtn, "EDIT"},
        {DelRoomBtn, "DELETE"},
    };
    for (const auto& [button, id] : roomButtons)
        button->setText(LanguageXml->LookupText(QString::fromLatin1(id)));
    // The print buttons' menus: the report, the balancing sheet, the spreadsheet for LibreOffice.
    for (QAction* action : BldPrnBtn->actions() + PrjPrnBtn->actions())
        action->setText(LanguageXml->LookupText(action->property("textId").toString()));
    SetAccessibleNames();
    SetRoomCaptions();
    ShowLogo();
    DateBox->setDisplayFormat(DateFieldFormat(LanguageXml->LanguageId));
}

// Names for screen readers of the controls that no label names: the language box and the two
// unit boxes (one label stands before both). The two panels are named after their first label,
// so that a reader tells the project's Remarks, Open and Print from the building's.
void TMainForm::SetAccessibleNames() {
    PrjPanel->setAccessibleName(PrjLab->text());
    BldPanel->setAccessibleName(BldLab->text());
    LanguageCB->setAccessibleName(LanguageXml->LookupText(QStringLiteral("LANGUAGE")));
    FlowUnitBox->setAccessibleName(LanguageXml->LookupText(QStringLiteral("FLOW_UNIT")));
    TempUnitBox->setAccessibleName(LanguageXml->LookupText(QStringLiteral("TEMP_UNIT")));
}
