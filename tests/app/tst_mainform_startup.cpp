// Start-up of the main window over fake settings and fake removable volumes: the settings,
// the language box, the storage location, the three messages that end start-up, the fit to
// small screens and the decimal separator.

#include "appfixture.h"
#include "formwidgets.h"

#include "app/framefit.h"

#include "model/vornapp.h"
#include "xml/languagexml.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <unistd.h>

namespace {

using TLanguages = QList<QPair<QString, QString>>;

const TLanguages TwoLanguages = {{QStringLiteral("NLD"), QStringLiteral("Nederlands")},
                                 {QStringLiteral("ENG"), QStringLiteral("English")}};

} // namespace

class TestMainFormStartup : public QObject {
    Q_OBJECT

private slots:
    void firstStart_data();
    void firstStart();
    void storedLanguageMissingFromCatalogue();
    void storedSettingsAreUsed();
    void oneLanguageHidesTheBox();
    void programInVolumeRootScansNothing();
    void writableCopyOnRemovableVolume();
    void twoCandidateVolumesTakeTheFirst();
    void storageDialog_data();
    void storageDialog();
    void readOnlyProgramFolder_data();
    void readOnlyProgramFolder();
    void endingMessages_data();
    void endingMessages();
    void storageNotReadable_data();
    void storageNotReadable();
    void fitToScreen_data();
    void fitToScreen();
    void fitFollowsALateFrame();
    void decimalSeparatorFollowsTheLocale();
    void closingWithoutProjectGoesAhead();
};

void TestMainFormStartup::firstStart_data() {
    QTest::addColumn<TLanguages>("languages");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("selected");
    const TLanguages four = {{QStringLiteral("ENG"), QStringLiteral("English")},
                             {QStringLiteral("NLD"), QStringLiteral("Nederlands")},
                             {QStringLiteral("DEU"), QStringLiteral("Deutsch")},
                             {QStringLiteral("FRA"), QStringLiteral("Francais")}};
    QTest::newRow("ENG listed second") << TwoLanguages << "en-US" << QStringLiteral("ENG");
    QTest::newRow("no ENG: the first") << TLanguages{{QStringLiteral("DEU"), QStringLiteral("Deutsch")},
                                                     {QStringLiteral("FRA"), QStringLiteral("Francais")}}
                                       << "en-GB" << QStringLiteral("DEU");
    QTest::newRow("German desktop") << four << "de-DE" << QStringLiteral("DEU");
    QTest::newRow("Dutch desktop") << four << "nl" << QStringLiteral("NLD");
    QTest::newRow("French desktop") << four << "fr-FR" << QStringLiteral("FRA");
    QTest::newRow("Italian desktop: English") << four << "it-IT" << QStringLiteral("ENG");
    QTest::newRow("German desktop, no DEU") << TwoLanguages << "de-DE" << QStringLiteral("ENG");
}

// No settings at all: the desktop's language when the catalogue has it, else English (or the
// first language), the temperature column shown, and both values written back at once.
void TestMainFormStartup::firstStart() {
    QFETCH(TLanguages, languages);
    QFETCH(QString, desktop);
    QFETCH(QString, selected);
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue(languages);
    fx.Settings.Desktop = {desktop};
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    QVERIFY(!form->StartupEnded());

    QCOMPARE(LanguageCB(*form)->currentData().toString(), selected);
    QCOMPARE(LanguageXml->LanguageId, selected);
    QVERIFY(LanguageCB(*form)->isVisibleTo(form.get()));
    QVERIFY(ShowTempBox(*form)->isChecked());
    QCOMPARE(RoomsPanel(*form)->TempColWidth(), 120);
    QCOMPARE(fx.Settings.Values.value(QStringLiteral("SHOWTEMP")), QVariant(1));
    QCOMPARE(fx.Settings.Values.value(QStringLiteral("LANGUAGEID")), QVariant(selected));
    QCOMPARE(PrjOpenBtn(*form)->text(), selected + QStringLiteral(":OPEN"));

    QCOMPARE(form->StorageRoot, fx.ProgramDir);
    QVERIFY(form->App != nullptr);
    QCOMPARE(form->App->Name, fx.ProgramDir + QStringLiteral("VORNDATA"));
    QVERIFY(!form->PrjPanelExpanded());
    QVERIFY(fx.Volumes.Probed.isEmpty());
}

void TestMainFormStartup::storedLanguageMissingFromCatalogue() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue(TwoLanguages);
    fx.Settings.Values[QStringLiteral("LANGUAGEID")] = QStringLiteral("XYZ");
    fx.Settings.Values[QStringLiteral("SHOWTEMP")] = 0;
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());

    QCOMPARE(LanguageCB(*form)->currentIndex(), 0);
    QCOMPARE(LanguageXml->LanguageId, QStringLiteral("NLD"));
    QCOMPARE(fx.Settings.Values.value(QStringLiteral("LANGUAGEID")), QVariant(QStringLiteral("NLD")));
    QCOMPARE(PrjOpenBtn(*form)->text(), QStringLiteral("NLD:OPEN"));
    // The switch stays off and is not written again.
    QVERIFY(!ShowTempBox(*form)->isChecked());
    QCOMPARE(RoomsPanel(*form)->TempColWidth(), 0);
    QCOMPARE(fx.Settings.Values.value(QStringLiteral("SHOWTEMP")), QVariant(0));
    QCOMPARE(fx.Settings.Writes, 1);
}

void TestMainFormStartup::storedSettingsAreUsed() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue(TwoLanguages);
    fx.Settings.Values[QStringLiteral("LANGUAGEID")] = QStringLiteral("ENG");
    fx.Settings.Values[QStringLiteral("SHOWTEMP")] = 2;
    fx.Settings.Desktop = {QStringLiteral("nl-NL")}; // the stored choice wins
    // A store that cannot be written changes nothing visible.
    fx.Settings.Writable = false;
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    QCOMPARE(LanguageCB(*form)->currentData().toString(), QStringLiteral("ENG"));
    QVERIFY(ShowTempBox(*form)->isChecked());
    QCOMPARE(RoomsPanel(*form)->TempColWidth(), 120);

    // The switch is stored on every change and hides or shows the column.
    fx.Settings.Writable = true;
    ShowTempBox(*form)->setChecked(false);
    QCOMPARE(fx.Settings.Values.value(QStringLiteral("SHOWTEMP")), QVariant(0));
    QCOMPARE(RoomsPanel(*form)->TempColWidth(), 0);
    ShowTempBox(*form)->setChecked(true);
    QCOMPARE(fx.Settings.Values.value(QStringLiteral("SHOWTEMP")), QVariant(1));
    QCOMPARE(RoomsPanel(*form)->TempColWidth(), 120);
}

void TestMainFormStartup::oneLanguageHidesTheBox() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue({{QStringLiteral("ENG"), QStringLiteral("English")}});
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    QCOMPARE(LanguageCB(*form)->count(), 1);
    QVERIFY(!LanguageCB(*form)->isVisibleTo(form.get()));
}

// A program in a volume's root uses that volume and asks no removable volume.
void TestMainFormStartup::programInVolumeRootScansNothing() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue(TwoLanguages);
    const QString stick = fx.Folder(QStringLiteral("stick"));
    fx.Volumes.Volumes = {stick};
    fx.Volumes.Writable[stick + QStringLiteral("Vornix")] = true;
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    QCOMPARE(form->StorageRoot, fx.ProgramDir);
    QVERIFY(fx.Volumes.Probed.isEmpty());
}

// From a hard-disk folder: a read-only copy is passed over, a writable one is taken without a
// question, in the order of the mount points.
void TestMainFormStartup::writableCopyOnRemovableVolume() {
    TAppFixture fx;
    fx.WriteCatalogue(TwoLanguages);
    const QString readOnly = fx.Folder(QStringLiteral("media/a"));
    const QString writable = fx.Folder(QStringLiteral("media/b"));
    const QString without = fx.Folder(QStringLiteral("media/c"));
    fx.Volumes.Volumes = {readOnly, writable, without};
    fx.Volumes.Writable[readOnly + QStringLiteral("VORNIX")] = false;
    fx.Volumes.Writable[writable + QStringLiteral("vornix")] = true;
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    QCOMPARE(form->StorageRoot, writable);
    QCOMPARE(form->App->Name, writable + QStringLiteral("VORNDATA"));
    QCOMPARE(fx.Volumes.Probed, QStringList({readOnly, writable}));
    QVERIFY(!form->StorageInProgramFolder);
}

void TestMainFormStartup::twoCandidateVolumesTakeTheFirst() {
    TAppFixture fx;
    fx.WriteCatalogue(TwoLanguages);
    const QString first = fx.Folder(QStringLiteral("media/d"));
    const QString second = fx.Folder(QStringLiteral("media/e"));
    // Real program files on the volumes, both writable.
    for (const QString& volume : {first, second}) {
        QFile file(volume + QStringLiteral("Vornix"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    fx.Volumes.Volumes = {first, second};
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    QCOMPARE(form->StorageRoot, first);
    QCOMPARE(fx.Volumes.Probed, QStringList({first}));
}

void TestMainFormStartup::storageDialog_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("started");
    QTest::newRow("cancelled") << QStringLiteral("cancel") << false;
    QTest::newRow("hard disk") << QStringLiteral("disk") << true;
    QTest::newRow("card prepared") << QStringLiteral("card") << true;
    QTest::newRow("card preparation failed") << QStringLiteral("card fails") << false;
}

// No card with the program: the storage target dialog asks. Cancelling it or a failed card
// preparation ends start-up without a record tree; the hard disk keeps VORNDATA in the
// program's folder; a prepared card holds the program's "vorn" files and the storage.
void TestMainFormStartup::storageDialog() {
    QFETCH(QString, answer);
    QFETCH(bool, started);
    TAppFixture fx;
    fx.WriteCatalogue(TwoLanguages);
    QFile(fx.ProgramDir + QStringLiteral("Vornix")).open(QIODevice::WriteOnly);
    QFile(fx.ProgramDir + QStringLiteral("readme.txt")).open(QIODevice::WriteOnly);
    const QString card = fx.Folder(QStringLiteral("media/card"));
    fx.Volumes.Volumes = {card};
    if (answer == QLatin1String("card fails"))
        fx.Copier.FailNames = {QStringLiteral("vornix")};

    bool asked = false;
    TMessageRecord failure;
    AnswerModal(
        [&](QWidget* dialog) {
            if (answer == QLatin1String("cancel")) {
                ClickInModal("TConfirmDlg", "YesBtn"); // yes, end the program
                dialog->findChild<QAbstractButton*>(QStringLiteral("CancelBtn"))->click();
                return;
            }
            if (answer.startsWith(QLatin1String("card")))
                dialog->findChild<QComboBox*>(QStringLiteral("DiskBox"))->setCurrentIndex(0);
            ClickInModal("TConfirmDlg", "YesBtn");
            if (answer == QLatin1String("card fails"))
                AcceptMessageBox(&failure);
            dialog->findChild<QAbstractButton*>(QStringLiteral("OKBtn"))->click();
        },
        "TDiskSelectDlg", &asked);
    auto form = fx.MakeForm();
    QCOMPARE(form->FormCreate(), started);
    QVERIFY(asked);
    QCOMPARE(form->StartupEnded(), !started);
    QCOMPARE(fx.Volumes.Probed, QStringList({card}));
    if (!started) {
        QVERIFY(form->App == nullptr);
        QCOMPARE(failure.Shown, answer == QLatin1String("card fails"));
        return;
    }
    QVERIFY(form->App != nullptr);
    if (answer == QLatin1String("disk")) {
        QCOMPARE(form->StorageRoot, fx.ProgramDir);
        QVERIFY(form->StorageInProgramFolder);
        QVERIFY(!QFile::exists(card + QStringLiteral("Vornix")));
    } else {
        QCOMPARE(form->StorageRoot, card);
        QVERIFY(!form->StorageInProgramFolder);
        QVERIFY(QFile::exists(card + QStringLiteral("Vornix")));
        QVERIFY(QFile::exists(card + QStringLiteral("vornlanguage.xml")));
        QVERIFY(!QFile::exists(card + QStringLiteral("readme.txt")));
    }
    QCOMPARE(form->App->Name, form->StorageRoot + QStringLiteral("VORNDATA"));
}

void TestMainFormStartup::readOnlyProgramFolder_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("hard disk") << QStringLiteral("disk");
    QTest::newRow("card prepared") << QStringLiteral("card");
}

// An installed copy: the program's folder cannot be written. The user's data folder receives
// the companion files and takes the program folder's place for the catalogue and the hard-disk
// storage, while a card is still prepared from the installed files. The program's folder is
// left exactly as it was.
void TestMainFormStartup::readOnlyProgramFolder() {
    QFETCH(QString, answer);
    TAppFixture fx;
    fx.UseShippedCatalogue();
    QFile program(fx.ProgramDir + QStringLiteral("Vornix"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    QFile::setPermissions(program.fileName(), QFile::ReadOwner | QFile::ExeOwner);
    const QString data = fx.Folder(QStringLiteral("home/.local/share/Quendal/Vornix"));
    QDir(data).removeRecursively(); // made by the program on its first start
    fx.Location.Writable = false;
    fx.Location.UserData = data;
    const QString card = fx.Folder(QStringLiteral("media/card"));
    fx.Volumes.Volumes = {card};
    QFile::setPermissions(fx.ProgramDir, QFile::ReadOwner | QFile::ExeOwner);
    const QStringList installed = QDir(fx.ProgramDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QString question;
    AnswerModal(
        [&](QWidget* dialog) {
            if (answer == QLatin1String("card"))
                dialog->findChild<QComboBox*>(QStringLiteral("DiskBox"))->setCurrentIndex(0);
            AnswerModal(
                [&](QWidget* confirm) {
                    question = confirm->findChild<QLabel*>(QStringLiteral("QuestionLab"))->text();
                    confirm->findChild<QAbstractButton*>(QStringLiteral("YesBtn"))->click();
                },
                "TConfirmDlg");
            dialog->findChild<QAbstractButton*>(QStringLiteral("OKBtn"))->click();
        },
        "TDiskSelectDlg");
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    QFile::setPermissions(fx.ProgramDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(QFile::exists(data + QStringLiteral("vornlanguage.xml")));
    QVERIFY(!QFile::exists(data + QStringLiteral("Vornix")));
    QCOMPARE(LanguageXml->Folder(), data);
    if (answer == QLatin1String("disk")) {
        QVERIFY2(question.contains(data), qPrintable(question));
        QCOMPARE(form->StorageRoot, data);
        QVERIFY(form->StorageInProgramFolder);
    } else {
        QCOMPARE(form->StorageRoot, card);
        QVERIFY(QFile::exists(card + QStringLiteral("Vornix")));
        QVERIFY(QFile::exists(card + QStringLiteral("vornlanguage.xml")));
    }
    QCOMPARE(form->App->Name, form->StorageRoot + QStringLiteral("VORNDATA"));
    QCOMPARE(QDir(fx.ProgramDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), installed);
}

void TestMainFormStartup::endingMessages_data() {
    QTest::addColumn<QString>("catalogue"); // empty: no file
    QTest::addColumn<QString>("message");   // "%1" stands for the catalogue's path
    const QString invalid = QStringLiteral("File %1 is not a valid vornlanguage file!");
    QTest::newRow("missing") << QString() << invalid;
    QTest::newRow("not XML") << QStringLiteral("<vornlanguage><languages>") << invalid;
    QTest::newRow("other root") << QStringLiteral("<catalogue><languages/></catalogue>") << invalid;
    QTest::newRow("no languages") << QStringLiteral("<vornlanguage><languages/><texts/></vornlanguage>")
                                  << QStringLiteral("No languages available");
    QTest::newRow("no languages element") << QStringLiteral("<vornlanguage><texts/></vornlanguage>")
                                          << QStringLiteral("No languages available");
}

// A catalogue that cannot be had ends start-up after a message titled with the window caption;
// nothing more happens (no volume is asked, no record tree is made).
void TestMainFormStartup::endingMessages() {
    QFETCH(QString, catalogue);
    QFETCH(QString, message);
    TAppFixture fx;
    if (!catalogue.isEmpty()) {
        QFile file(fx.ProgramDir + QStringLiteral("vornlanguage.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(catalogue.toLatin1());
    }
    fx.Volumes.Volumes = {fx.Folder(QStringLiteral("media/a"))};
    auto form = fx.MakeForm();
    TMessageRecord shown;
    AcceptMessageBox(&shown);
    QVERIFY(!form->FormCreate());
    QVERIFY(form->StartupEnded());
    QVERIFY(shown.Shown);
    QCOMPARE(shown.Title, QStringLiteral("Vornix"));
    if (message.contains(QLatin1String("%1")))
        message = message.arg(fx.ProgramDir + QStringLiteral("vornlanguage.xml"));
    QCOMPARE(shown.Text, message);
    QVERIFY(form->App == nullptr);
    QVERIFY(fx.Volumes.Probed.isEmpty());
    QVERIFY(fx.Settings.Values.value(QStringLiteral("LANGUAGEID")).isNull());
    form.reset();
    QVERIFY(LanguageXml == nullptr);
}

void TestMainFormStartup::storageNotReadable_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a file named VORNDATA") << QStringLiteral("file");
    QTest::newRow("folder not readable") << QStringLiteral("unreadable");
    QTest::newRow("volume not writable") << QStringLiteral("read-only volume");
}

// A storage folder that cannot be read, or cannot be made, ends start-up after a message that
// names the folder.
void TestMainFormStartup::storageNotReadable() {
    QFETCH(QString, kind);
    if (kind != QLatin1String("file") && ::geteuid() == 0)
        QSKIP("file permissions do not hold for root");
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.UseShippedCatalogue();
    const QString storage = fx.ProgramDir + QStringLiteral("VORNDATA");
    if (kind == QLatin1String("file")) {
        QFile file(storage);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(QDir().mkpath(storage + QStringLiteral("/ALPHA")));
        QVERIFY(QFile::setPermissions(storage, QFileDevice::Permissions()));
    } else {
        QVERIFY(QFile::setPermissions(fx.ProgramDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    TMessageRecord shown;
    AcceptMessageBox(&shown);
    auto form = fx.MakeForm();
    const bool started = form->FormCreate();
    QFile::setPermissions(storage, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(fx.ProgramDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!started);
    QVERIFY(form->StartupEnded());
    QVERIFY(shown.Shown);
    QCOMPARE(shown.Title, QStringLiteral("Vornix"));
    QCOMPARE(shown.Text, QStringLiteral("The storage folder %1 cannot be read or created. Vornix will close.")
                             .arg(QDir::toNativeSeparators(storage)));
}

void TestMainFormStartup::fitToScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QRect>("available");
    const QMargins none;
    const QMargins openbox(1, 22, 1, 5);
    QTest::newRow("720 high") << QRect(0, 0, 1280, 720) << none << QRect(0, 0, 1024, 690) << QRect();
    QTest::newRow("600 high") << QRect(0, 0, 800, 600) << none << QRect(0, 0, 1024, 570) << QRect();
    // A screen lower than the window: the window is made as low as the screen.
    QTest::newRow("721 high: centred")
        << QRect(0, 0, 1280, 721) << none << QRect(128, 0, 1024, 721) << QRect();
    QTest::newRow("1080 high: centred")
        << QRect(0, 0, 1920, 1080) << none << QRect(448, 170, 1024, 740) << QRect();
    // With a frame: the frame's outer corner at (0, 0) and its outer height 690.
    QTest::newRow("720 high, framed")
        << QRect(0, 0, 1280, 720) << openbox << QRect(1, 22, 1024, 663) << QRect();
    QTest::newRow("768 high, framed: centred")
        << QRect(0, 0, 1366, 768) << openbox << QRect(171, 22 + 0, 1024, 740) << QRect();
    QTest::newRow("1080 high, framed: centred")
        << QRect(0, 0, 1920, 1080) << openbox << QRect(447 + 1, 156 + 22, 1024, 740) << QRect();
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 720) << openbox << QRect(1921, 22, 1024, 663)
                                   << QRect();
    // A desktop panel takes the screen's top 40 pixels: the frame moves below it.
    QTest::newRow("720 high, panel on top")
        << QRect(0, 0, 1280, 720) << openbox << QRect(1, 62, 1024, 653) << QRect(0, 40, 1280, 680);
    // An area lower than the window: the frame is made as low as the area.
    QTest::newRow("768 high, area of 700")
        << QRect(0, 0, 1366, 768) << openbox << QRect(171, 22, 1024, 673) << QRect(0, 0, 1366, 700);
}

// The client area that places the frame as required (the real frame is checked on a real X
// server by tst_mainform_placement).
void TestMainFormStartup::fitToScreen() {
    QFETCH(QRect, screen);
    QFETCH(QMargins, frame);
    QFETCH(QRect, client);
    QFETCH(QRect, available);
    TAppFixture fx;
    auto form = fx.MakeForm();
    form->FitToScreen(screen, frame, available);
    QCOMPARE(form->geometry(), client);
}

// The window manager's frame may arrive after the window was first shown and exposed, and the
// window may be put off the screen meanwhile: the fit is made again until the window settles
// with its frame on the screen; after that a move is the user's and stays.
void TestMainFormStartup::fitFollowsALateFrame() {
    TAppFixture fx;
    auto form = fx.MakeForm();
    QMargins frame; // no frame yet
    form->SetFrameSource([&frame] { return frame; });
    form->ShowOnScreen();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect area = form->screen()->availableGeometry();
    // The test screen may be narrower than the window: its left edge and its bottom count.
    const auto frameOnScreen = [&] {
        const QRect outer = form->geometry().marginsAdded(frame);
        return area.contains(outer.topLeft()) && outer.bottom() <= area.bottom();
    };
    QTRY_VERIFY(frameOnScreen());

    // Placed off the screen, and far too high, before any frame came.
    form->setGeometry(QRect(area.left() + 700, area.top() + 500, TMainForm::FormWidth, 1379));
    QTRY_VERIFY(frameOnScreen());
    QVERIFY(form->height() < 1379);

    // The frame arrives late; the window system then reports a move of the window.
    frame = QMargins(1, 22, 1, 5);
    QMoveEvent moved(form->windowHandle()->position(), form->windowHandle()->position());
    QCoreApplication::sendEvent(form->windowHandle(), &moved);
    auto probe = fx.MakeForm();
    probe->FitToScreen(form->screen()->geometry(), frame, area);
    QTRY_COMPARE(form->geometry(), probe->geometry());
    QVERIFY(frameOnScreen());

    // Settled: the user's move stays.
    for (int i = 0; i < TFrameFit::SettledChecks; ++i)
        QCoreApplication::sendEvent(form->windowHandle(), &moved);
    QCoreApplication::processEvents();
    const int fits = form->FrameFit()->Fits();
    form->move(form->pos() + QPoint(40, 30));
    const QPoint moveByUser = form->pos();
    QTest::qWait(20);
    QCOMPARE(form->pos(), moveByUser);
    QCOMPARE(form->FrameFit()->Fits(), fits);
}

void TestMainFormStartup::decimalSeparatorFollowsTheLocale() {
    const QLocale before;
    for (const auto& [locale, separator] :
         {std::pair{QLocale::German, QLatin1Char(',')}, std::pair{QLocale::English, QLatin1Char('.')}}) {
        QLocale::setDefault(QLocale(locale));
        TAppFixture fx;
        fx.ProgramInVolumeRoot();
        fx.WriteCatalogue(TwoLanguages);
        auto form = fx.MakeForm();
        QVERIFY(form->FormCreate());
        QCOMPARE(form->OpenProject().DecimalMark(), QChar(separator));
    }
    QLocale::setDefault(before);
}

void TestMainFormStartup::closingWithoutProjectGoesAhead() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue(TwoLanguages);
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    form->show();
    QVERIFY(form->close());
    form.reset();
    QVERIFY(LanguageXml == nullptr);
}

QTEST_MAIN(TestMainFormStartup)
#include "tst_mainform_startup.moc"
