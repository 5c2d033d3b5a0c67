// The language box of the top band and the captions of the main window. Choosing a language
// reloads the catalogue's texts for it, stores the choice and captions the window again;
// start-up runs the same switch once for the language it selected. Qt's own texts (file dialogs,
// standard buttons) switch with it.

#include "app/dateformat.h"
#include "app/mainform.h"
#include "app/qttranslations.h"
#include "app/topband.h"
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
    QList<QPair<QString, QString>> languages;
    if (LanguageXml != nullptr && LanguageXml->Languages != nullptr)
        for (TVornXmlNode* node = LanguageXml->Languages->First.get(); node != nullptr;
             node = node->Next.get())
            languages.append({node->Name, node->Id});
    TopBand->FillLanguages(languages, LanguageXml != nullptr ? LanguageXml->LanguageId : QString());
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
    if (TopBand->ChosenLanguage().isEmpty() || LanguageXml == nullptr)
        return;
    // An open building that fails its checks keeps the active language; the box shows the
    // new choice all the same.
    if (!CheckBuilding())
        return;

    {
        TWaitCursor wait;
        LanguageXml->LanguageId = TopBand->ChosenLanguage();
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
    PrjPanel->SetCaptions(LanguageXml->LanguageId);
    RoomsPanel->SetCaptions();
    SetAccessibleNames();
    ShowLogo();
}

// Names for screen readers of the controls that no label names: the language box and the two
// unit boxes (one label stands before both). The two panels are named after their first label,
// so that a reader tells the project's Remarks, Open and Print from the building's.
void TMainForm::SetAccessibleNames() {
    BldPanel->SetCaptions();
    TopBand->SetCaptions();
}
