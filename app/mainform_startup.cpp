// Start-up of the main window: the logo, the two user settings, the text catalogue and the
// language box, the storage location with the record tree, and the fit to small screens.
// Three failures end the program after a message: a catalogue that cannot be read, a
// catalogue without languages, and a storage folder that cannot be read or created.

#include "app/mainform.h"
#include "app/topband.h"

#include "model/cardfolder.h"
#include "model/vornapp.h"
#include "platform/core/datafolder.h"
#include "platform/core/programlocation.h"
#include "platform/logo.h"
#include "platform/removablevolumes.h"
#include "platform/settingsstore.h"
#include "platform/usersettings.h"
#include "xml/formattext.h"
#include "xml/languagexml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTreeView>

bool TMainForm::FormCreate() {
    // An installed copy's folder cannot be written: the user's data folder takes its place
    // for the logo, the catalogue and the hard-disk storage. A data folder that cannot be
    // made shows up as the catalogue's or the storage folder's failure below.
    PrepareDataFolder(Location);
    LogoFile = LogoReplacement(Location.DataFolder());
    ShowLogo();
    SetPrjPanelExpanded(false);

    // Ticking the switch stores it again at once (ShowTempBoxClick runs on the change).
    const TUserSettings user = ReadUserSettings(Settings);
    PrjPanel->RestoreSwitches(user.ShowTemp, user.ShowDeviation, user.BalanceByRoom, user.ShowBalancing);

    Catalogue = std::make_unique<TVornLanguageXml>(user.LanguageId, Location.DataFolder());
    LanguageXml = Catalogue.get();
    if (!LanguageXml->Load(true)) {
        ShowFatalMessage(LanguageXml->ErrorText);
        EndProgram();
        return false;
    }

    // A first start speaks the desktop's language when the catalogue has it; a stored choice
    // always wins.
    if (user.LanguageId.isEmpty())
        LanguageXml->LanguageId = FirstStartLanguageId(Settings.DesktopLanguages(), CatalogueLanguageIds());
    FillLanguageBox();
    if (TopBand->LanguageCount() == 0) {
        ShowFatalMessage(QStringLiteral("No languages available"));
        EndProgram();
        return false;
    }

    LanguageCBChange();
    // A catalogue that could not be read again has ended the program: nothing more is asked.
    if (Ended)
        return false;

    if (!LocateStorage()) {
        // A storage folder that cannot be read or created is named before the program ends; a
        // cancelled storage dialog ends quietly, as the user chose.
        if (App != nullptr)
            ShowFatalMessage(FormatText(LanguageXml->LookupText(QStringLiteral("STORAGE_NOT_READABLE")),
                                        QDir::toNativeSeparators(App->Name)));
        EndProgram();
    }

    // The frame is not known before the window is shown: ShowOnScreen fits it again then.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        FitToScreen(screen->geometry(), QMargins());

    const QString one = QLocale().toString(1.1);
    Open->SetDecimalMark(one.size() > 1 ? one.at(1) : QLatin1Char('.'));
    RoomsPanel->FillGridChoices();
    RoomsPanel->SetTempShown(PrjPanel->TempShown());
    if (!Ended)
        OpenJournal();
    return !Ended;
}

bool TMainForm::LocateStorage() {
    QString root;
    if (Location.InVolumeRoot()) {
        // The program lies in the root folder of its volume, as on a prepared card.
        root = Location.VolumeRoot();
    } else {
        // The first removable volume that holds a copy of the program that can be written.
        const QString programName = Location.FileName();
        for (const QString& mountPoint : Volumes.MountPoints()) {
            QCoreApplication::processEvents();
            if (Volumes.HasWritableFile(mountPoint, programName)) {
                root = mountPoint;
                break;
            }
        }
    }
    if (root.isEmpty())
        root = AskStorageTarget();
    if (root.isEmpty())
        return false;

    StorageRoot = WithTrailingSlash(root);
    App = std::make_unique<TVornApp>(StorageRoot + QStringLiteral("VORNDATA"));
    // A missing storage folder is made now, so that a medium where it cannot be made is told at
    // start-up and not at the first save.
    return App->Load() && (QFileInfo(App->Name).isDir() || MakeCardFolder(App->FolderPath()));
}

void TMainForm::ShowTempBoxClick() {
    const bool shown = PrjPanel->TempShown();
    Settings.WriteInteger(QString::fromLatin1(SettingShowTemp), shown ? 1 : 0);
    RoomsPanel->SetTempShown(shown);
}

void TMainForm::ShowFatalMessage(const QString& text) {
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok,
                    isVisible() ? this : nullptr);
    box.setObjectName(QStringLiteral("FatalMessage"));
    box.exec();
}

void TMainForm::EndProgram() {
    Ended = true;
    // At start-up no event loop runs yet: the caller sees StartupEnded() and does not start
    // one. Later (a language switch) the running loop is left.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(1);
}
