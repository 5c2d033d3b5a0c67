#include "app/vornapplication.h"

#include <QMessageBox>

#include <exception>

TVornApplication::TVornApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Quendal"));
    setApplicationName(QStringLiteral("Vornix"));
}

bool TVornApplication::notify(QObject* receiver, QEvent* event) {
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        text = QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    QMessageBox::critical(nullptr, QStringLiteral("Vornix"), text);
    return false;
}
