#pragma once

#include <QApplication>

// The application object of the program. An error that escapes an event handler is shown in
// a message box titled "Vornix" with the error's text (empty text for anything that is not a
// standard exception), and the program goes on.
class TVornApplication : public QApplication {
    Q_OBJECT

public:
    TVornApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
