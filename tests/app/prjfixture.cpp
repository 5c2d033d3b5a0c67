/*
 * Implements the modal-window script and the project fixture. TModalAnswers polls every 10 ms from
 * its own timer; only the instance made last acts, through the static Active, and it matches the
 * active modal widget against the first queued step by class, running the step on a later
 * event-loop pass. TPrjFixture keeps storage in the fixture's program folder, writes projects
 * there before Start makes and shows the form, and Open queues a chooser step, clicks the open
 * button and then checks that every step ran.
 */
#include "prjfixture.h"

#include "dialogs/confirmdlg.h"
#include "dialogs/openprjdlg.h"
#include "formwidgets.h"
#include "model/vornapp.h"
#include "model/vorndate.h"
#include "model/vornproject.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

TModalAnswers::TModalAnswers() {
    connect(&Timer, &QTimer::timeout, this, &TModalAnswers::Tick);
    Timer.start(10);
    Active = this;
}

// Active is cleared only if it still points here; a newer instance keeps its claim, and an older
// one does not get it back.
TModalAnswers::~TModalAnswers() {
    if (Active == this)
        Active = nullptr;
}

void TModalAnswers::Tick() {
    if (Active != this)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    // Last is a QPointer, so a closed and deleted window becomes null and is not mistaken for a
    // new window at the same address; a window already answered is never answered twice.
    if (modal == nullptr || !modal->isVisible() || modal == Last.data()) {
        // Waited only grows while steps are pending and is reset whenever a new modal window
        // appears.
        if (!Steps.isEmpty() && ++Waited > 500) { // 5 s: the expected window never came
            qWarning("modal answers: %d step(s) not run", static_cast<int>(Steps.size()));
            Steps.clear();
        }
        return;
    }
    Waited = 0;
    // inherits with the step's class name also accepts subclasses of that class.
    if (!Steps.isEmpty() && modal->inherits(Steps.first().Meta->className())) {
        Last = modal;
        const TStep step = Steps.takeFirst();
        // Run after this tick, so that a window the step opens is answered by the timer too.
        QTimer::singleShot(0, modal, [step, modal] { step.Act(modal); });
        return;
    }
    // Only these three classes are closed; any other modal window, such as a progress window, is
    // left to run.
    if (qobject_cast<QMessageBox*>(modal) || qobject_cast<TConfirmDlg*>(modal) ||
        qobject_cast<TOpenPrjDlg*>(modal)) {
        Last = modal;
        ++Unexpected;
        qWarning("unexpected window: %s %s", modal->metaObject()->className(),
                 qPrintable(modal->findChild<QLabel*>() ? modal->findChild<QLabel*>()->text() : QString()));
        QTimer::singleShot(0, modal, [modal] { static_cast<QDialog*>(modal)->reject(); });
    }
}

TModalAnswers& TModalAnswers::Yes() {
    return On<TConfirmDlg>([](TConfirmDlg* dlg) { dlg->YesBtn->click(); });
}

TModalAnswers& TModalAnswers::No() {
    return On<TConfirmDlg>([](TConfirmDlg* dlg) { dlg->NoBtn->click(); });
}

TModalAnswers& TModalAnswers::CloseQuestion() {
    return On<TConfirmDlg>([](TConfirmDlg* dlg) { dlg->close(); });
}

TModalAnswers& TModalAnswers::Ok() {
    return On<QMessageBox>([this](QMessageBox* box) {
        Messages << box->text();
        box->accept();
    });
}

TModalAnswers& TModalAnswers::Chooser(std::function<void(TOpenPrjDlg*)> act) {
    return On<TOpenPrjDlg>(std::move(act));
}

void OpenEntry(TOpenPrjDlg* chooser, const QString& name) {
    const auto items = chooser->PrjBox->findItems(name, Qt::MatchExactly);
    // QVERIFY2 returns from this function on failure, so nothing is clicked when the entry is
    // missing or appears more than once.
    QVERIFY2(items.size() == 1, qPrintable(name));
    chooser->PrjBox->setCurrentItem(items.first());
    chooser->OpenBtn->click();
}

TPrjFixture::TPrjFixture() {
    App.ProgramInVolumeRoot();
    App.UseShippedCatalogue();
    Storage = App.ProgramDir + QStringLiteral("VORNDATA");
}

void TPrjFixture::StoreProject(const QString& name, const QString& number) {
    TVornApp root(Storage);
    root.Load();
    auto* project = static_cast<TVornProject*>(root.CreateChild(name));
    project->ProjectNumber = number;
    project->Client = QStringLiteral("CLIENT");
    project->Executer = QStringLiteral("EXECUTER");
    project->VornNumber = QStringLiteral("V1");
    QVERIFY(project->Save(NowDateTime()));
}

void TPrjFixture::Start() {
    Form = App.MakeForm();
    QVERIFY(Form->FormCreate());
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void TPrjFixture::Open(const QString& name, TModalAnswers& answers) {
    answers.Chooser([name](TOpenPrjDlg* chooser) {
        if (name.isEmpty())
            chooser->NewBtn->click();
        else
            OpenEntry(chooser, name);
    });
    PrjOpenBtn(*Form)->click();
    // Checked after click() returns: false means the chooser step was never taken.
    QVERIFY(answers.Done());
}

void TPrjFixture::Open(const QString& name) {
    TModalAnswers answers;
    Open(name, answers);
    QCOMPARE(answers.Unexpected, 0);
}

TVornProject* TPrjFixture::Project() const {
    return Form->OpenProject().Project();
}

bool TPrjFixture::StoredFolder(const QString& name) const {
    return QDir(Storage + u'/' + name).exists();
}
