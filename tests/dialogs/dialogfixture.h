#pragma once

// What the dialog tests share: the real catalogue (a copy, since the catalogue writes missing
// texts back into its file), a script that answers modal windows as they open, and screenshots
// for a look when VORNIX_SCREENSHOTS names a folder.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

class TVornLanguageXml;

class TCatalogueFixture {
public:
    explicit TCatalogueFixture(const QString& languageId = QStringLiteral("ENG"));
    ~TCatalogueFixture();
    TCatalogueFixture(const TCatalogueFixture&) = delete;
    TCatalogueFixture& operator=(const TCatalogueFixture&) = delete;
    // Makes another language active.
    void SetLanguage(const QString& languageId);

private:
    QTemporaryDir Dir;
    std::unique_ptr<TVornLanguageXml> Catalogue;
};

// Answers modal windows: each step runs once on the next modal window of its class that
// becomes active (a window that comes back after a nested one closed counts as a new one). A step that waits
// longer than the time-out ends the window with Cancel, so a broken test fails instead of
// hanging.
class TModalScript : public QObject {
    Q_OBJECT
public:
    struct TStep {
        // A step for whatever modal window comes next.
        template <class F, class = std::enable_if_t<std::is_invocable_v<F&, QWidget*>>>
        TStep(F act)
            : ClassName("QWidget")
            , Act(std::move(act)) {}
        // A step that waits for a modal window that inherits the class `className`.
        TStep(const char* className, std::function<void(QWidget* modal)> act)
            : ClassName(className)
            , Act(std::move(act)) {}

        const char* ClassName;
        std::function<void(QWidget* modal)> Act;
    };
    explicit TModalScript(QList<TStep> steps);
    ~TModalScript() override;
    bool Done() const { return Steps.isEmpty(); }
    int Remaining() const { return static_cast<int>(Steps.size()); }

private:
    void Tick();

    QList<TStep> Steps;
    QPointer<QWidget> Last;
    QTimer Timer;
    int Waited = 0;
};

// The modal window as the expected class, or nullptr (the step then fails the test).
template <class T> T* ModalAs(QWidget* modal) {
    return qobject_cast<T*>(modal);
}

// Clicks the child button with the given objectName.
void ClickButton(QWidget* window, const QString& objectName);

// Saves a picture of the widget as <VORNIX_SCREENSHOTS>/<name>.png when that is set.
void Screenshot(QWidget* widget, const QString& name);
