// Construction and teardown of the main window, the shared state of its panels and closing.

#include "app/mainform.h"
#include "app/panelfields.h"

#include "app/bldpanel.h"
#include "app/cardfollower.h"
#include "app/openproject.h"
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
    Open = new TOpenProject(this);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->setSpacing(6);
    BuildTopPanel(form);
    BuildPrjPanel(form);
    BuildBldPanel(form);
    BuildRoomsPanel(form);
    // After the room panel has shown the edited cell: the totals moved by the edit.
    connect(Open, &TOpenProject::DesignFlowChanged, this, &TMainForm::DesignFlowChanged);
    Follower = new TCardFollower(this);
    connect(Follower, &TCardFollower::Look, this, &TMainForm::LookAtCard);
    connect(Follower, &TCardFollower::StorageGone, this, &TMainForm::CardGone);
    connect(Follower, &TCardFollower::StorageBack, this, &TMainForm::CardBack);
    SetTabOrder();
    // Takes the space below the panels while the room panel is hidden.
    form->addStretch(0);

    // The state of a window without a project.
    BldPanel->setVisible(false);
    ClearBuilding();
}

// The record tree goes first, then the catalogue.
TMainForm::~TMainForm() {
    // The grid lets go of the records before they go.
    RoomsPanel->Release();
    Follower->Stop();
    Open->SetProject(nullptr);
    SetReportReadingsSource({});
    App.reset();
    Journal.reset();
    if (LanguageXml == Catalogue.get())
        LanguageXml = nullptr;
    Catalogue.reset();
    // The panels go while the open project they hold still lives (it is the window's first
    // child, which Qt would delete before them).
    delete RoomsPanel;
    delete BldPanel;
    delete PrjPanel;
    delete TopBand;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (Ended || QuerySaveProject())
        event->accept();
    else
        event->ignore();
}

void TMainForm::ClearBuilding() {
    Open->SetBuilding(nullptr);
    RoomsPanel->Clear();
    BldPanel->Clear();
}
