#include "dialogs/openprjdlg.h"

#include "dialogs/catalogue.h"
#include "dialogs/chooserform.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"
#include "journal/vornjournal.h"
#include "model/exchange.h"
#include "model/generatednames.h"
#include "model/vornapp.h"
#include "model/vornproject.h"
#include "xml/formattext.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ProjectRole = Qt::UserRole;

// Shows the hourglass while it lives and then restores the cursor shown before.
class TBusyCursor {
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace

TOpenPrjDlg::TOpenPrjDlg(QWidget* owner, QFileDialog& exportDlg, QFileDialog& importDlg,
                         TVornProject*& currentProject, TVornApp& app, TVornJournal* journal)
    : QDialog(owner)
    , ExportDlg(exportDlg)
    , ImportDlg(importDlg)
    , CurrentProject(currentProject)
    , App(app)
    , Journal(journal) {
    setObjectName(QStringLiteral("OpenPrjDlg"));
    MakeChooserFrame(this);

    PrjBox = MakeChooserList(this, "PrjBox", 233);
    OpenBtn = NewNavyButton(this, "OpenBtn");
    // Return opens the chosen project although the buttons take no focus; Escape gives Cancel.
    OpenBtn->setDefault(true);
    NewBtn = NewNavyButton(this, "NewBtn");
    ImpBtn = NewNavyButton(this, "ImpBtn");
    CloneBtn = NewNavyButton(this, "CloneBtn");
    ExpBtn = NewNavyButton(this, "ExpBtn");
    DelBtn = NewNavyButton(this, "DelBtn");
    RestoreBtn = NewNavyButton(this, "RestoreBtn");
    CancelBtn = NewNavyButton(this, "CancelBtn");

    auto* listSide = new QVBoxLayout;
    listSide->addWidget(PrjBox);
    LayOutChooser(this, listSide, {OpenBtn, NewBtn, ImpBtn, CloneBtn, ExpBtn, DelBtn, RestoreBtn}, CancelBtn);

    connect(PrjBox, &QListWidget::itemSelectionChanged, this, &TOpenPrjDlg::PrjBoxClick);
    connect(PrjBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { PrjBoxDblClick(); });
    connect(OpenBtn, &QPushButton::clicked, this, &TOpenPrjDlg::PrjBoxDblClick);
    connect(NewBtn, &QPushButton::clicked, this, &TOpenPrjDlg::NewBtnClick);
    connect(ImpBtn, &QPushButton::clicked, this, &TOpenPrjDlg::ImpBtnClick);
    connect(CloneBtn, &QPushButton::clicked, this, &TOpenPrjDlg::CloneBtnClick);
    connect(ExpBtn, &QPushButton::clicked, this, &TOpenPrjDlg::ExpBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TOpenPrjDlg::DelBtnClick);
    connect(RestoreBtn, &QPushButton::clicked, this, &TOpenPrjDlg::RestoreBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this]() { done(ResultCancel); });

    FormCreate();
}

// The close box ends the chooser like its Cancel button.
void TOpenPrjDlg::reject() {
    done(ResultCancel);
}

void TOpenPrjDlg::FormCreate() {
    setWindowTitle(CatalogueText("SELECT_PROJECT"));
    // The list has no label: screen readers name it after the window.
    PrjBox->setAccessibleName(windowTitle());
    OpenBtn->setText(CatalogueText("OPEN"));
    NewBtn->setText(CatalogueText("NEW"));
    ImpBtn->setText(CatalogueText("IMPORT"));
    CloneBtn->setText(CatalogueText("CLONE"));
    ExpBtn->setText(CatalogueText("EXPORT"));
    DelBtn->setText(CatalogueText("DELETE"));
    RestoreBtn->setText(CatalogueText("RESTORE_FROM_JOURNAL"));
    CancelBtn->setText(CatalogueText("CANCEL"));
    // The buttons take no focus: keys press them from the list (set after the texts, which would
    // replace them with their mnemonics). A disabled button ignores its key.
    NewBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ImpBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    CloneBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    ExpBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    DelBtn->setShortcut(QKeySequence(Qt::Key_Delete));
    FillPrjBox();
}

// Projects marked deleted and projects that exist in memory only are not offered.
void TOpenPrjDlg::FillPrjBox() {
    PrjBox->clear();
    for (int i = 0; i < App.ChildCount(); ++i) {
        auto* project = static_cast<TVornProject*>(App.ChildAt(i));
        if (project == nullptr || project->Deleted || project->NotStored)
            continue;
        AddEntry(App.EntryText(i), project);
    }
    PrjBoxClick();
}

void TOpenPrjDlg::AddEntry(const QString& text, TVornProject* project) {
    int row = 0;
    while (row < PrjBox->count() &&
           QString::compare(PrjBox->item(row)->text(), text, Qt::CaseInsensitive) <= 0)
        ++row;
    auto* item = new QListWidgetItem(text);
    item->setData(ProjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(project)));
    PrjBox->insertItem(row, item);
}

TVornProject* TOpenPrjDlg::SelectedProject() const {
    const QList<QListWidgetItem*> selected = PrjBox->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return reinterpret_cast<TVornProject*>(selected.first()->data(ProjectRole).value<quintptr>());
}

void TOpenPrjDlg::PrjBoxClick() {
    TVornProject* selected = SelectedProject();
    const bool room = PrjBox->count() < MaxProjects;
    OpenBtn->setEnabled(selected != nullptr);
    NewBtn->setEnabled(room);
    ImpBtn->setEnabled(room);
    CloneBtn->setEnabled(selected != nullptr && room);
    ExpBtn->setEnabled(selected != nullptr);
    DelBtn->setEnabled(selected != nullptr && selected != CurrentProject);
    RestoreBtn->setEnabled(Journal != nullptr && room);
}

void TOpenPrjDlg::PrjBoxDblClick() {
    TVornProject* selected = SelectedProject();
    if (selected == nullptr)
        return;
    CurrentProject = selected;
    // What storage holds is shown, whatever an earlier visit left in memory.
    selected->Load();
    done(ResultOK);
}

TVornProject* TOpenPrjDlg::CreateProject() {
    auto* project = static_cast<TVornProject*>(App.CreateChild(GeneratedProjectName(App)));
    CurrentProject = project;
    return project;
}

void TOpenPrjDlg::NewBtnClick() {
    if (!NewBtn->isEnabled())
        return;
    CreateProject();
    done(ResultOK);
}

// The clone takes the design of the source from storage; measured values stay behind.
void TOpenPrjDlg::CloneBtnClick() {
    TVornProject* source = SelectedProject();
    if (source == nullptr || !CloneBtn->isEnabled())
        return;
    TVornProject* clone = CreateProject();
    source->Load();
    source->CopyTo(clone, true);
    done(ResultOK);
}

void TOpenPrjDlg::ImpBtnClick() {
    if (!ImpBtn->isEnabled())
        return;
    if (ImportDlg.exec() != QDialog::Accepted)
        return;
    const QString file = ImportDlg.selectedFiles().value(0);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    RememberFolder(file);
    // Read into a project outside the list first: a file that is no exchange file, or holds what
    // the card cannot store, is refused with its message; no project is added and the chooser
    // stays open.
    TVornProject scratch(GeneratedProjectName(App), &App);
    QString error;
    if (!ImportProject(&scratch, file, &error)) {
        ShowFileFailure(file, error);
        return;
    }
    TVornProject* project = CreateProject();
    // The project keeps its generated name, whatever name the file gives.
    project->TakeContent(scratch);
    if (Journal != nullptr)
        Journal->RecordImport(*project);
    done(ResultOK);
}

void TOpenPrjDlg::ExpBtnClick() {
    TVornProject* selected = SelectedProject();
    if (selected == nullptr)
        return;
    // Proposed: the project's name, in the folder of the last import or export.
    ExportDlg.selectFile(selected->Name + QStringLiteral(".vorn"));
    if (ExportDlg.exec() != QDialog::Accepted)
        return;
    const QString file = ExportDlg.selectedFiles().value(0);
    if (file.isEmpty())
        return;
    RememberFolder(file);
    // What is exported is what storage holds.
    selected->Load();
    // A failed export leaves the file as it was.
    QString error;
    if (!ExportProject(selected, file, &error))
        ShowFileFailure(file, error);
}

void TOpenPrjDlg::ShowFileFailure(const QString& file, const QString& error) {
    QMessageBox::warning(this, windowTitle(), QDir::toNativeSeparators(file) + QLatin1String("\n\n") + error);
}

void TOpenPrjDlg::DelBtnClick() {
    QListWidgetItem* item = PrjBox->selectedItems().value(0);
    if (item == nullptr || !DelBtn->isEnabled())
        return;
    const QString question = FormatText(CatalogueText("DELETE_PROJECT_CONFIRMATION"), item->text());
    {
        TConfirmDlg confirm(this, question, TReturnAnswer::No);
        if (confirm.exec() != ResultYes)
            return;
    }
    TBusyCursor busy;
    const int row = PrjBox->row(item);
    TVornProject* project = SelectedProject();
    App.DeleteChild(project);
    delete PrjBox->takeItem(row);
    if (PrjBox->count() > 0)
        PrjBox->setCurrentRow(row > 0 ? row - 1 : 0);
    PrjBoxClick();
}

void TOpenPrjDlg::RememberFolder(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    ImportDlg.setDirectory(folder);
    ExportDlg.setDirectory(folder);
}

QStringList TOpenPrjDlg::RestorableProjects() const {
    QStringList names;
    if (Journal == nullptr)
        return names;
    for (const QString& name : Journal->SnapshotProjects()) {
        const TVorn* stored = App.FindChild(name);
        if (stored == nullptr || stored->Deleted)
            names.append(name);
    }
    return names;
}

void TOpenPrjDlg::RestoreBtnClick() {
    if (Journal == nullptr || !RestoreBtn->isEnabled())
        return;
    const QStringList names = RestorableProjects();
    if (names.isEmpty()) {
        QMessageBox::information(this, windowTitle(), CatalogueText("JOURNAL_NOTHING_TO_RESTORE"));
        return;
    }
    QInputDialog choose(this);
    choose.setObjectName(QStringLiteral("RestoreDlg"));
    choose.setWindowTitle(CatalogueText("RESTORE_FROM_JOURNAL"));
    choose.setLabelText(CatalogueText("RESTORE_WHICH_PROJECT"));
    choose.setComboBoxItems(names);
    choose.setComboBoxEditable(false);
    if (choose.exec() != QDialog::Accepted)
        return;
    const QString name = choose.textValue();
    QString error;
    TVornProject* project = nullptr;
    {
        TBusyCursor busy;
        project = Journal->Restore(App, name, QString(), error);
    }
    if (project == nullptr) {
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    CurrentProject = project;
    done(ResultOK);
}
