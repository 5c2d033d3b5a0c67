// Construction and teardown of the main window, the shared state of its panels and closing.

#include "app/mainform.h"

#include "app/cardfollower.h"
#include "journal/vornjournal.h"
#include "model/reportreadings.h"

#include "app/roomlistdelegate.h"
#include "dialogs/accessiblecombobox.h"

#include "model/vornapp.h"
#include "platform/systemdesktopopener.h"
#include "xml/languagexml.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Screen readers announce a top-level window by its role and title; a plain widget would count
// as a filler inside some other window. The project and building panels are groups named after
// their first label (a plain frame would be read as a window of its own).
QAccessibleInterface* MainFormAccessible(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TMainForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QFrame") && qobject_cast<TMainForm*>(widget->parentWidget()) != nullptr &&
        (widget->objectName() == QLatin1String("PrjPanel") ||
         widget->objectName() == QLatin1String("BldPanel")))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

} // namespace

TMainForm::TMainForm(TSettingsStore& settings, TRemovableVolumes& volumes, TProgramLocation& location,
                     TFolderCopier& copier, QWidget* parent)
    : QWidget(parent)
    , Settings(settings)
    , Volumes(volumes)
    , Location(location)
    , Copier(copier)
    , SystemOpener(std::make_unique<TSystemDesktopOpener>()) {
    Opener = SystemOpener.get();
    // Screen readers read the drop-down lists of every window by their names, not their entries.
    InstallComboBoxNames();
    QAccessible::installFactory(MainFormAccessible);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vornix"));
    setMinimumSize(FormWidth, FormMinHeight);
    setMaximumWidth(FormWidth);
    resize(FormWidth, FormHeight);
    ApplyStyle();

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->setSpacing(6);
    BuildTopPanel(form);
    BuildPrjPanel(form);
    BuildBldPanel(form);
    BuildRoomsPanel(form);
    Follower = new TCardFollower(this);
    connect(Follower, &TCardFollower::Look, this, &TMainForm::LookAtCard);
    connect(Follower, &TCardFollower::StorageGone, this, &TMainForm::CardGone);
    connect(Follower, &TCardFollower::StorageBack, this, &TMainForm::CardBack);
    ConnectPrjPanel();
    ConnectBldPanel();
    ConnectListButtons();
    ConnectReports();
    ConnectRoomsPanel();
    ConnectVerdicts();
    SetTabOrder();
    // Takes the space below the panels while the room panel is hidden.
    form->addStretch(0);

    // The state of a window without a project.
    SetPrjPanelExpanded(true);
    PrjEdit->setEnabled(false);
    SetMark(PrjEdit, TFieldMark::Greyed);
    PrjSaveBtn->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{FlowUnitBox, TempUnitBox, FanPositionsBtn, RoomTypesBtn,
                                                      GrillePositionsBtn, GrilleSituationsBtn, GrilleTypesBtn,
                                                      PrjPrnBtn, PrjExcelBtn})
        w->setEnabled(false);
    BldPanel->setVisible(false);
    ClearBuilding();
}

// The record tree goes first, then the catalogue.
TMainForm::~TMainForm() {
    // The widgets outlive this body: a cell editor that closes with the grid must store nothing
    // into the window or the records, both gone by then.
    if (RoomListDelegate != nullptr) {
        RoomListDelegate->Edited = nullptr;
        RoomListDelegate->IsSupply = nullptr;
    }
    // The grid's model reads the records whenever the grid asks: its rows go before the
    // records do.
    RoomModel->History = nullptr;
    RoomModel->Clear();
    Follower->Stop();
    CurrentBuilding = nullptr;
    CurrentProject = nullptr;
    SetReportReadingsSource({});
    App.reset();
    Journal.reset();
    if (LanguageXml == Catalogue.get())
        LanguageXml = nullptr;
    Catalogue.reset();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (Ended || QuerySaveProject())
        event->accept();
    else
        event->ignore();
}

void TMainForm::SetUnsaved(bool on) {
    PrjSaveBtn->setEnabled(on);
}

bool TMainForm::Unsaved() const {
    return PrjSaveBtn->isEnabled();
}

void TMainForm::ClearBuilding() {
    CurrentBuilding = nullptr;
    // No row stays bound to a record that may go with its project.
    RoomModel->Clear();
    SetBldPanelExpanded(false);
    BldEdit->setEnabled(false);
    SetMark(BldEdit, TFieldMark::Greyed);
    BldEdit->clear();
    BldPrnBtn->setEnabled(false);
    BldExcelBtn->setEnabled(false);
    RoomsPanel->setVisible(false);
    for (QPushButton* b : {DelRoomBtn, EditRoomBtn, UpRoomBtn, DownRoomBtn})
        b->setEnabled(false);
}
