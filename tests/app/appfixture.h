#pragma once

// A main window over fake platform adapters: a temporary program folder with a catalogue
// written by the test, fake settings and fake removable volumes.

#include "app/mainform.h"
#include "platform/core/fakefoldercopier.h"
#include "platform/core/fakeprogramlocation.h"
#include "platform/fakeremovablevolumes.h"
#include "platform/fakesettingsstore.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The text ids the main window captions itself with, in the order it looks them up.
extern const QStringList MainFormTextIds;

struct TAppFixture {
    TAppFixture();

    // A folder under the temporary folder, created, ending with "/".
    QString Folder(const QString& relative) const;

    // Writes the catalogue into the program folder: the languages (id -> name, in the given
    // order) and, for every id of `ids` and every language, the text "<language>:<id>".
    void WriteCatalogue(const QList<QPair<QString, QString>>& languages,
                        const QStringList& ids = MainFormTextIds);
    // Copies the catalogue the program ships with into the program folder.
    void UseShippedCatalogue();
    QString CatalogueText() const;

    // Puts the program into the root of a volume (as on a prepared card) or into a folder
    // that is not a volume's root.
    void ProgramInVolumeRoot();
    void ProgramInFolder();

    std::unique_ptr<TMainForm> MakeForm();

    QTemporaryDir Dir;
    QString ProgramDir; // ends with "/"
    TFakeSettingsStore Settings;
    TFakeRemovableVolumes Volumes;
    TFakeProgramLocation Location;
    TFakeFolderCopier Copier;
};

// Runs `answer` on the next modal widget that opens (within a few seconds) and inherits
// `className` (any modal widget when it is null), from a timer, and returns at once.
// `answered` (if given) is set once it ran.
void AnswerModal(std::function<void(QWidget*)> answer, const char* className = nullptr,
                 bool* answered = nullptr);
// Clicks the button of the given object name in the next modal widget of the class.
void ClickInModal(const char* className, const char* buttonName, bool* answered = nullptr);

// Answers the next message box with OK and records its title and text.
struct TMessageRecord {
    bool Shown = false;
    QString Title;
    QString Text;
};
void AcceptMessageBox(TMessageRecord* record);
