/*
 * Implements the shared dialog-test helpers. The catalogue fixture copies the source tree's
 * language file into its temporary folder, loads it and points LanguageXml at it. The modal script
 * polls every 10 ms for the active modal window and gives each step to the next new window of its
 * class. The free helpers click a named button and save screenshots.
 */
#include "dialogfixture.h"

#include "xml/languagexml.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QtTest>

TCatalogueFixture::TCatalogueFixture(const QString& languageId) {
    const QString folder = Dir.path() + u'/';
    QFile::copy(QStringLiteral(VORNIX_SOURCE_DIR "/resources/vornlanguage.xml"), folder + "vornlanguage.xml");
    Catalogue = std::make_unique<TVornLanguageXml>(languageId, folder);
    // Loads twice, first with true and then with false; a failed load only logs ErrorText, and the
    // fixture still sets LanguageXml.
    if (!Catalogue->Load(true) || !Catalogue->Load(false))
        qWarning("catalogue not loaded: %s", qPrintable(Catalogue->ErrorText));
    LanguageXml = Catalogue.get();
}

TCatalogueFixture::~TCatalogueFixture() {
    // Clears the pointer only while it still names this fixture's catalogue, so it does not dangle
    // once the unique_ptr frees it.
    if (LanguageXml == Catalogue.get())
        LanguageXml = nullptr;
}

void TCatalogueFixture::SetLanguage(const QString& languageId) {
    LanguageXml->LanguageId = languageId;
    // Only the load with false is repeated after the id changes, as the second of the
    // constructor's two loads.
    LanguageXml->Load(false);
}

TModalScript::TModalScript(QList<TStep> steps)
    : Steps(std::move(steps)) {
    connect(&Timer, &QTimer::timeout, this, &TModalScript::Tick);
    Timer.start(10);
}

TModalScript::~TModalScript() = default;

void TModalScript::Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (modal && QTest::currentTestFailed()) {
        // A step failed: close what is open so that the test ends instead of waiting.
        if (dialog)
            dialog->done(2);
        return;
    }
    // A step runs only when a visible modal exists, is not the window answered last, and inherits
    // the class of the first step; Last is a QPointer, so it reads as null once that window is
    // gone.
    if (!Steps.isEmpty() && modal && modal->isVisible() && (Last.isNull() || modal != Last.data()) &&
        modal->inherits(Steps.first().ClassName)) {
        Last = modal;
        // The time-out counts again from each answered window.
        Waited = 0;
        const TStep step = Steps.takeFirst();
        // Run the step after this tick: a step that opens a nested modal window must not block
        // the timer that answers it.
        QTimer::singleShot(0, modal, [step, modal] { step.Act(modal); });
        return;
    }
    if (!modal) {
        // With no modal window, nothing is waiting, so the count starts over.
        Waited = 0;
        return;
    }
    // Waited counts ticks of the 10 ms timer.
    if (++Waited > 500) { // 5 s with a window that no step answers
        Waited = 0;
        qWarning("modal script: %s left open, %d step(s) not run", modal->metaObject()->className(),
                 static_cast<int>(Steps.size()));
        Steps.clear();
        if (dialog)
            dialog->done(2);
    }
}

void ClickButton(QWidget* window, const QString& objectName) {
    auto* button = window->findChild<QAbstractButton*>(objectName);
    QVERIFY2(button, qPrintable(objectName));
    button->click();
}

void Screenshot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("VORNIX_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}
