/*
 * Builds a test harness for the main window: a temporary folder holding a program folder and its
 * catalogue, fake adapters handed to the form, and timer-driven helpers that answer modal dialogs
 * while the test's own call is blocked in their event loop. The constructor puts the program in a
 * plain folder, and a test may move it to a volume root and write a catalogue before MakeForm
 * builds the form.
 */
#include "appfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <memory>

// The default id list of WriteCatalogue, so a catalogue written without ids covers every caption
// of the main window.
const QStringList MainFormTextIds = {
    QStringLiteral("PROJECT"),
    QStringLiteral("OPEN"),
    QStringLiteral("SAVE"),
    QStringLiteral("REPORT_SETTINGS"),
    QStringLiteral("HELP"),
    QStringLiteral("PRINT"),
    QStringLiteral("PROJECT_NUMBER"),
    QStringLiteral("VORN_NUMBER"),
    QStringLiteral("CLIENT"),
    QStringLiteral("UNITS"),
    QStringLiteral("SHOW_TEMP"),
    QStringLiteral("SHOW_DEVIATION"),
    QStringLiteral("EXECUTED_BY"),
    QStringLiteral("DATE"),
    QStringLiteral("REMARKS"),
    QStringLiteral("DATABASE_FANPOSITIONS"),
    QStringLiteral("DATABASE_ROOMTYPES"),
    QStringLiteral("DATABASE_GRILLETYPES"),
    QStringLiteral("DATABASE_GRILLEPOSITIONS"),
    QStringLiteral("DATABASE_GRILLESITUATIONS"),
    QStringLiteral("BUILDING"),
    QStringLiteral("FAN_POSITION_IN"),
    QStringLiteral("FAN_POSITION_OUT"),
    QStringLiteral("FAN_TYPE"),
    QStringLiteral("RESULT"),
    QStringLiteral("TOTAL_SUPPLY"),
    QStringLiteral("TOTAL_EXHAUST"),
    QStringLiteral("ROOM"),
    QStringLiteral("GRILLE"),
    QStringLiteral("GRILLE_TYPE"),
    QStringLiteral("GRILLE_POSITION"),
    QStringLiteral("GRILLE_SITUATION"),
    QStringLiteral("NEW"),
    QStringLiteral("EDIT"),
    QStringLiteral("DELETE"),
    QStringLiteral("LANGUAGE"),
    QStringLiteral("FLOW_UNIT"),
    QStringLiteral("TEMP_UNIT"),
    QStringLiteral("MOVE_ROOM_UP"),
    QStringLiteral("MOVE_ROOM_DOWN"),
    QStringLiteral("ROOMS_AND_GRILLES"),
    QStringLiteral("LOGO_SUBTITLE"),
    QStringLiteral("NEXT_TO_MEASURE"),
    QStringLiteral("NEXT_TO_MEASURE_HINT"),
};

// Location starts with an empty path and root "/", and ProgramInFolder then fills in both. The
// temporary folder is deleted together with the fixture.
TAppFixture::TAppFixture()
    : Location(QString(), QStringLiteral("/")) {
    Dir.setAutoRemove(true);
    ProgramInFolder();
}

QString TAppFixture::Folder(const QString& relative) const {
    // Each call creates the folder, so the path can be used at once; Folder("card") gives
    // "<temporary folder>/card/".
    const QString path = Dir.path() + QLatin1Char('/') + relative + QLatin1Char('/');
    QDir().mkpath(path);
    return path;
}

void TAppFixture::ProgramInVolumeRoot() {
    ProgramDir = Folder(QStringLiteral("card"));
    Location.Path = ProgramDir + QStringLiteral("Vornix");
    Location.Root = ProgramDir;
}

void TAppFixture::ProgramInFolder() {
    // When the program moves to a new folder, a catalogue already written moves with it. This lets
    // a test write the catalogue before it picks the program's place. On the first call old is
    // empty, so nothing is copied.
    const QString old = ProgramDir;
    ProgramDir = Folder(QStringLiteral("disk/opt/vornix"));
    Location.Path = ProgramDir + QStringLiteral("Vornix");
    // Root is the "disk" folder two levels above the program folder, so the program folder is not
    // the root of a volume.
    Location.Root = Folder(QStringLiteral("disk"));
    if (!old.isEmpty() && old != ProgramDir && QFile::exists(old + QStringLiteral("vornlanguage.xml")))
        QFile::copy(old + QStringLiteral("vornlanguage.xml"),
                    ProgramDir + QStringLiteral("vornlanguage.xml"));
}

void TAppFixture::WriteCatalogue(const QList<QPair<QString, QString>>& languages, const QStringList& ids) {
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<vornlanguage>\n<languages>\n");
    for (const auto& [id, name] : languages)
        xml += QStringLiteral("<language id=\"%1\" name=\"%2\"/>\n").arg(id, name);
    xml += QStringLiteral("</languages>\n<texts>\n");
    for (const QString& text : ids) {
        xml += QStringLiteral("<text id=\"%1\">").arg(text);
        for (const auto& language : languages)
            xml += QStringLiteral("<%1>%1:%2</%1>").arg(language.first, text);
        xml += QStringLiteral("</text>\n");
    }
    xml += QStringLiteral("</texts>\n</vornlanguage>\n");
    QFile file(ProgramDir + QStringLiteral("vornlanguage.xml"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The file is written as Latin-1 to match the encoding its header declares. Ids and names are
    // inserted as they are, without XML escaping.
    file.write(xml.toLatin1());
}

void TAppFixture::UseShippedCatalogue() {
    const QString target = ProgramDir + QStringLiteral("vornlanguage.xml");
    QFile::remove(target);
    // QFile::copy does not replace an existing file, hence the remove first. The copy is then made
    // readable and writable by its owner.
    QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornlanguage.xml"), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

QString TAppFixture::CatalogueText() const {
    QFile file(ProgramDir + QStringLiteral("vornlanguage.xml"));
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll());
}

std::unique_ptr<TMainForm> TAppFixture::MakeForm() {
    auto form = std::make_unique<TMainForm>(Settings, Volumes, Location, Copier);
    // Reports run their style sheets in the card tool of the build's program folder.
    form->ReportHelper = QStringLiteral(VORNIX_PROGRAM_DIR "/vornix-card");
    return form;
}

void AnswerModal(std::function<void(QWidget*)> answer, const char* className, bool* answered) {
    // The timer is parented to the application, so it outlives this call while the caller goes on
    // to open the dialog and blocks in its event loop. It polls every 10 ms.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    // Counts the polls that found no matching modal. It is held in a shared pointer because the
    // lambda captures by value and is not mutable.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, className, answered, tries]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || (className != nullptr && !modal->inherits(className))) {
            // After 500 empty polls, about 5 seconds at 10 ms, the timer gives up and deletes
            // itself, so a dialog that never opens does not leave it running.
            if (++*tries >= 500) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        // The timer stops before the answer runs: a click can start a nested event loop, where a
        // running timer would fire again on the same or a later modal.
        timer->stop();
        timer->deleteLater();
        answer(modal);
        if (answered != nullptr)
            *answered = true;
    });
    timer->start();
}

void ClickInModal(const char* className, const char* buttonName, bool* answered) {
    const QString name = QString::fromLatin1(buttonName);
    AnswerModal(
        [name](QWidget* modal) {
            // When the button is missing, the dialog is closed instead, so the test does not hang
            // in its event loop; answered is still set.
            if (auto* button = modal->findChild<QAbstractButton*>(name))
                button->click();
            else
                modal->close();
        },
        className, answered);
}

void AcceptMessageBox(TMessageRecord* record) {
    AnswerModal(
        [record](QWidget* modal) {
            // The "QMessageBox" class filter lets only message boxes reach this point, so the cast
            // does not give null.
            auto* box = qobject_cast<QMessageBox*>(modal);
            record->Shown = true;
            record->Title = box->windowTitle();
            record->Text = box->text();
            // accept() ends the box with an accepted result, which stands for OK.
            box->accept();
        },
        "QMessageBox");
}
