/*
 * Sets the application's identity and icon. It catches exceptions thrown while an event is
 * delivered and shows them in a critical message box instead of ending the program.
 */
#include "app/vornapplication.h"

#include <QIcon>
#include <QMessageBox>

#include <exception>

TVornApplication::TVornApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Quendal"));
    setApplicationName(QStringLiteral("Vornix"));
    // The desktop entry and the icon of an installed copy (none from a build folder).
    setDesktopFileName(QStringLiteral("com.quendal.vornix"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("com.quendal.vornix")));
}

bool TVornApplication::notify(QObject* receiver, QEvent* event) {
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        text = QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    // Reached only after an exception; a non-standard one leaves the text empty. Returning false
    // reports the event as not handled.
    QMessageBox::critical(nullptr, QStringLiteral("Vornix"), text);
    return false;
}
