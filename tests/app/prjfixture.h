#pragma once

// A started main window over a storage folder on a fake card, with the shipped catalogue, and
// a script that answers the modal windows the project panel opens (the chooser, the question,
// message boxes) as a user would.

#include "appfixture.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QMessageBox;
class TOpenPrjDlg;
class TVornProject;

// Answers modal windows in order. Each step waits for a modal window of its class; modal windows
// of other classes that nobody waits for (the save progress window) are left alone. A question
// or message that no step expects is closed and counted, so a test sees windows that should not
// have opened. Only the answers made last are at work.
class TModalAnswers : public QObject {
    Q_OBJECT
public:
    TModalAnswers();
    ~TModalAnswers() override;
    template <class T> TModalAnswers& On(std::function<void(T*)> act) {
        Steps.append({&T::staticMetaObject, [act](QWidget* w) {
                          act(static_cast<T*>(w));
                      }});
        return *this;
    }
    bool Done() const { return Steps.isEmpty(); }
    int Unexpected = 0;
    // Texts of the message boxes answered by Ok().
    QStringList Messages;

    TModalAnswers& Yes();
    TModalAnswers& No();
    TModalAnswers& CloseQuestion();
    TModalAnswers& Ok(); // a message box
    TModalAnswers& Chooser(std::function<void(TOpenPrjDlg*)> act);

private:
    struct TStep {
        const QMetaObject* Meta;
        std::function<void(QWidget*)> Act;
    };
    void Tick();

    QList<TStep> Steps;
    QPointer<QWidget> Last;
    QTimer Timer;
    int Waited = 0;
    static inline TModalAnswers* Active = nullptr;
};

struct TPrjFixture {
    TPrjFixture();

    // Writes a project into the storage folder before the window starts.
    void StoreProject(const QString& name, const QString& number = QStringLiteral("NR1"));
    // Starts the window: it finds the storage folder on the card and reads it.
    void Start();

    // Opens a project with the chooser: the stored one of that entry text, or a new one for an
    // empty name.
    void Open(const QString& name, TModalAnswers& answers);
    void Open(const QString& name);

    TVornProject* Project() const;
    bool StoredFolder(const QString& name) const;

    TAppFixture App;
    QString Storage; // the storage folder, without a trailing "/"
    std::unique_ptr<TMainForm> Form;
};

// Selects the chooser's entry of that text and opens it.
void OpenEntry(TOpenPrjDlg* chooser, const QString& name);
