// The language switch: every caption of the main window follows the chosen language, the
// choice is stored, the texts that are not translated stay, a text missing from the catalogue
// shows its id and is added to the file, and a catalogue that cannot be read again ends the
// program.

#include "appfixture.h"
#include "formwidgets.h"
#include "gridrows.h"

#include "dialogs/exchangefiledlg.h"
#include "xml/languagexml.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// Tests that switching the language of the main window recaptions it, using a catalogue written by
// the fixture or the one shipped with the program. The fixture sets up the program folder,
// settings and catalogue, then builds the form. Each test calls FormCreate before any switch, and
// every switch goes through Choose so it takes the same path as a user. Captions are read back
// through the Captions table and compared with the text the test expects for each id. The test
// also reads the catalogue file and the stored LANGUAGEID setting to check what a switch wrote.
const QList<QPair<QString, QString>> ThreeLanguages = {{QStringLiteral("ENG"), QStringLiteral("English")},
                                                       {QStringLiteral("NLD"), QStringLiteral("Nederlands")},
                                                       {QStringLiteral("DEU"), QStringLiteral("Deutsch")}};

// Every captioned control with its text id; columns of the room grid by number.
struct TCaption {
    const char* Control;
    int Column;
    const char* Id;
};

// Each caption a switch must change. Ids may repeat across controls, as OPEN, PRINT and REMARKS
// do. Widget entries carry Column -1. Entries with a null Control are headers of the room grid,
// read by column number.
const TCaption Captions[] = {
    {"PrjLab", -1, "PROJECT"},
    {"PrjOpenBtn", -1, "OPEN"},
    {"PrjSaveBtn", -1, "SAVE"},
    {"ReportSettingsBtn", -1, "REPORT_SETTINGS"},
    {"HelpBtn", -1, "HELP"},
    {"PrjPrnBtn", -1, "PRINT"},
    {"PrjNrLab", -1, "PROJECT_NUMBER"},
    {"VornNrLab", -1, "VORN_NUMBER"},
    {"ClientLab", -1, "CLIENT"},
    {"UnitLab", -1, "UNITS"},
    {"ShowTempBox", -1, "SHOW_TEMP"},
    {"ShowDeviationBox", -1, "SHOW_DEVIATION"},
    {"ExecuterLab", -1, "EXECUTED_BY"},
    {"DateLab", -1, "DATE"},
    {"PrjRemarksLab", -1, "REMARKS"},
    {"FanPositionsBtn", -1, "DATABASE_FANPOSITIONS"},
    {"RoomTypesBtn", -1, "DATABASE_ROOMTYPES"},
    {"GrilleTypesBtn", -1, "DATABASE_GRILLETYPES"},
    {"GrillePositionsBtn", -1, "DATABASE_GRILLEPOSITIONS"},
    {"GrilleSituationsBtn", -1, "DATABASE_GRILLESITUATIONS"},
    {"BldLab", -1, "BUILDING"},
    {"BldOpenBtn", -1, "OPEN"},
    {"BldPrnBtn", -1, "PRINT"},
    {"FanPosInLab", -1, "FAN_POSITION_IN"},
    {"FanPosOutLab", -1, "FAN_POSITION_OUT"},
    {"FanTypeLab", -1, "FAN_TYPE"},
    {"ResultLab", -1, "RESULT"},
    {"SupplyLab", -1, "TOTAL_SUPPLY"},
    {"ExhaustLab", -1, "TOTAL_EXHAUST"},
    {"BldRemarksLab", -1, "REMARKS"},
    {nullptr, RoomCol, "ROOM"},
    {nullptr, GrilleCol, "GRILLE"},
    {nullptr, TypeCol, "GRILLE_TYPE"},
    {nullptr, PosCol, "GRILLE_POSITION"},
    {nullptr, SituationCol, "GRILLE_SITUATION"},
    {"NewRoomBtn", -1, "NEW"},
    {"EditRoomBtn", -1, "EDIT"},
    {"DelRoomBtn", -1, "DELETE"},
    {"NextGrilleBtn", -1, "NEXT_TO_MEASURE"},
};

// Reads the caption the user sees, whether it sits on a grid header, a label or any button
// (including the check box ShowTempBox).
QString CaptionOf(TMainForm& form, const TCaption& caption) {
    // A null Control selects a grid header, so Column must be a valid room-grid column in that
    // case.
    if (caption.Control == nullptr)
        return HeaderText(RoomList(form), caption.Column);
    QWidget* control = form.findChild<QWidget*>(QString::fromLatin1(caption.Control));
    // qobject_cast of a missing control gives null, so neither cast matches and the marker text
    // below is returned instead of dereferencing null.
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    // A missing or unexpected control yields this marker. The comparison then fails with the
    // control's name in the message rather than crashing.
    return QStringLiteral("<no control %1>").arg(QString::fromLatin1(caption.Control));
}

// Chooses a language in the box as the user does.
void Choose(TMainForm& form, const QString& id) {
    // The box stores language ids as item data, so the id must be one the catalogue offered.
    const int index = LanguageCB(form)->findData(id);
    // Inside this helper a failed QVERIFY records the failure and returns from Choose only. No
    // index is set and no signal is sent.
    QVERIFY(index >= 0);
    LanguageCB(form)->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction. The signal
    // is emitted by hand so the form's handler runs as if the user had picked the entry.
    emit LanguageCB(form)->activated(index);
}

} // namespace

class TestMainFormLanguage : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionFollowsTheLanguage();
    void missingTextShowsItsIdAndIsAdded();
    void unreadableCatalogueEndsTheProgram();
    void shippedCatalogueCaptionsEverything();
    void qtDialogsFollowTheLanguage();
    void logoTagLineFollowsTheLanguage();
};

void TestMainFormLanguage::everyCaptionFollowsTheLanguage() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue(ThreeLanguages);
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());

    // NLD is chosen twice in a row. Choosing the language already active must still leave every
    // caption, LanguageXml and the stored setting correct.
    for (const QString& language :
         {QStringLiteral("ENG"), QStringLiteral("DEU"), QStringLiteral("NLD"), QStringLiteral("NLD")}) {
        Choose(*form, language);
        // The expected caption is the language id, a colon and the text id; for example, DEU and
        // PROJECT give DEU:PROJECT.
        QCOMPARE(LanguageXml->LanguageId, language);
        QCOMPARE(fx.Settings.Values.value(QStringLiteral("LANGUAGEID")), QVariant(language));
        for (const TCaption& caption : Captions)
            QCOMPARE(CaptionOf(*form, caption), language + QLatin1Char(':') + QLatin1String(caption.Id));
        // Texts that are not translated.
        QCOMPARE(form->windowTitle(), QStringLiteral("Vornix"));
        QCOMPARE(Label1(*form)->text(), QStringLiteral("Vornix"));
        QCOMPARE(VersionLab(*form)->text(), QStringLiteral("Version 1.03"));
        QCOMPARE(PrjExcelBtn(*form)->text(), QStringLiteral("Excel"));
        QCOMPARE(BldExcelBtn(*form)->text(), QStringLiteral("Excel"));
        QCOMPARE(HeaderText(RoomList(*form), RoomTypeCol), QStringLiteral("Nr."));
    }
    // The catalogue held every text: nothing was added.
    QVERIFY(!fx.CatalogueText().contains(QStringLiteral("<ENG>ENG</ENG>")));
}

// FAN_TYPE is left out of the catalogue, while every other main-form id is written.
void TestMainFormLanguage::missingTextShowsItsIdAndIsAdded() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    QStringList ids = MainFormTextIds;
    ids.removeAll(QStringLiteral("FAN_TYPE"));
    fx.WriteCatalogue(ThreeLanguages, ids);
    QVERIFY(!fx.CatalogueText().contains(QStringLiteral("FAN_TYPE")));
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    // Without an entry, the label shows the bare id, with no language prefix. A neighbouring label
    // shows the catalogued text for comparison.
    QCOMPARE(FanTypeLab(*form)->text(), QStringLiteral("FAN_TYPE"));
    QCOMPARE(FanPosInLab(*form)->text(), QStringLiteral("ENG:FAN_POSITION_IN"));
    // The missing id is added to the file during FormCreate, before any switch.
    QVERIFY(fx.CatalogueText().contains(QStringLiteral("FAN_TYPE")));

    Choose(*form, QStringLiteral("DEU"));
    QCOMPARE(FanTypeLab(*form)->text(), QStringLiteral("FAN_TYPE"));
    QCOMPARE(FanPosInLab(*form)->text(), QStringLiteral("DEU:FAN_POSITION_IN"));
    // After switching, the added entry holds its id as the German text, so the label still shows
    // FAN_TYPE.
    QVERIFY(fx.CatalogueText().contains(QStringLiteral("<DEU>FAN_TYPE</DEU>")));
}

void TestMainFormLanguage::unreadableCatalogueEndsTheProgram() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue(ThreeLanguages);
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    // The catalogue is removed only after start-up, so the next switch is the first read that
    // fails.
    QVERIFY(QFile::remove(fx.ProgramDir + QStringLiteral("vornlanguage.xml")));

    TMessageRecord shown;
    // The message box is answered automatically and its title and text are recorded in shown.
    AcceptMessageBox(&shown);
    Choose(*form, QStringLiteral("NLD"));
    QVERIFY(shown.Shown);
    QCOMPARE(shown.Title, QStringLiteral("Vornix"));
    QVERIFY(shown.Text.contains(QStringLiteral("is not a valid vornlanguage file!")));
    QVERIFY(form->StartupEnded());
    // The stored choice stays the language that was active.
    QCOMPARE(fx.Settings.Values.value(QStringLiteral("LANGUAGEID")), QVariant(QStringLiteral("ENG")));
}

// The catalogue delivered with the program holds every caption in every language: no caption
// shows a bare id.
void TestMainFormLanguage::shippedCatalogueCaptionsEverything() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.UseShippedCatalogue();
    // The file is captured before start-up so that any text added later shows up as a difference
    // at the end.
    const QString before = fx.CatalogueText();
    QVERIFY(!before.isEmpty());
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    // At least four languages are expected, since the test below uses FRA besides ENG, NLD and
    // DEU.
    QVERIFY(LanguageCB(*form)->count() >= 4);
    for (int i = 0; i < LanguageCB(*form)->count(); ++i) {
        Choose(*form, LanguageCB(*form)->itemData(i).toString());
        for (const TCaption& caption : Captions) {
            const QString text = CaptionOf(*form, caption);
            // The message names the language id and the caption id that failed.
            QVERIFY2(!text.isEmpty() && text != QLatin1String(caption.Id),
                     qPrintable(LanguageCB(*form)->itemData(i).toString() + QLatin1Char(' ') + caption.Id));
        }
    }
    // An unchanged file shows that no caption was missing in any language, since a missing text
    // would have been added.
    QCOMPARE(fx.CatalogueText(), before);
}

// Qt's own dialogs speak the catalogue's language from start-up on and switch with the language
// box: the exchange file dialog's labels (also of a dialog made before the switch) and the
// question before a file is replaced.
void TestMainFormLanguage::qtDialogsFollowTheLanguage() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.UseShippedCatalogue();
    // The stored choice is set before the form is made, so start-up itself must load German.
    fx.Settings.Values[QStringLiteral("LANGUAGEID")] = QStringLiteral("DEU");
    fx.Settings.Values[QStringLiteral("SHOWTEMP")] = 1;
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    TExchangeFileDlg dialog(form.get(), TExchangeFileDlg::TKind::Export);
    // Reads the look-in label that the file dialog builds internally, found by its object name.
    const auto lookIn = [&dialog] {
        return dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
    };
    const auto replace = [] {
        // Asks the installed Qt translators for the overwrite question, so it reflects whichever
        // language is active at the time of the call.
        return QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    };
    // The first check runs before any switch, so the German texts come from start-up alone.
    QCOMPARE(lookIn(), QStringLiteral("Suchen in:"));
    QVERIFY2(replace().contains(QStringLiteral("überschrieben")), qPrintable(replace()));

    const struct {
        const char* Id;
        const char* LookIn;
        const char* ReplaceWord;
    } languages[] = {
        {"FRA", "Voir dans :", "écraser"},
        {"NLD", "Zoeken in:", "vervangen"},
        {"ENG", "Look in:", "replace"},
        {"DEU", "Suchen in:", "überschrieben"},
    };
    // The order ends back at DEU, so a switch to a language that was active earlier is covered
    // too.
    for (const auto& language : languages) {
        Choose(*form, QString::fromLatin1(language.Id));
        // Open dialogs are told of the new language through the event loop.
        QTRY_COMPARE(lookIn(), QString::fromUtf8(language.LookIn));
        QVERIFY2(replace().contains(QString::fromUtf8(language.ReplaceWord)), qPrintable(replace()));
        // A dialog made after the switch must carry the new texts at once, with no waiting.
        TExchangeFileDlg fresh(form.get(), TExchangeFileDlg::TKind::Import);
        QCOMPARE(fresh.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
                 QString::fromUtf8(language.LookIn));
    }
}

// The built-in logo carries its tag line in the active language, under the product name and
// nowhere else; a logo of the user's own (vornlogo.bmp) is shown as it is.
void TestMainFormLanguage::logoTagLineFollowsTheLanguage() {
    {
        // The scope ends this fixture before the second fixture, with its own logo, is built.
        TAppFixture fx;
        fx.ProgramInVolumeRoot();
        fx.WriteCatalogue(ThreeLanguages);
        auto form = fx.MakeForm();
        QVERIFY(form->FormCreate());
        const QImage english = form->LogoImage();
        Choose(*form, QStringLiteral("DEU"));
        const QImage german = form->LogoImage();
        // The English image is read with the same size, so the pixel loop walks both images over
        // the same area.
        QCOMPARE(german.size(), QSize(1008, 112));
        // The tag line area spans x 150 to 849 and y 76 to 101; every pixel that differs must lie
        // inside it.
        const QRect tagLine(150, 76, 700, 26);
        int differing = 0;
        for (int y = 0; y < english.height(); ++y) {
            for (int x = 0; x < english.width(); ++x) {
                if (english.pixel(x, y) == german.pixel(x, y))
                    continue;
                QVERIFY2(tagLine.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++differing;
            }
        }
        // More than 100 changed pixels shows that the tag line really was redrawn, not just left
        // alone.
        QVERIFY(differing > 100);
    }

    TAppFixture own;
    own.ProgramInVolumeRoot();
    own.WriteCatalogue(ThreeLanguages);
    // A plain red picture whose size differs from the built-in 1008×112, so a replaced or rescaled
    // logo would be noticed.
    QImage picture(400, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(own.ProgramDir + QStringLiteral("vornlogo.bmp"), "BMP"));
    auto ownForm = own.MakeForm();
    QVERIFY(ownForm->FormCreate());
    Choose(*ownForm, QStringLiteral("NLD"));
    // The loaded bitmap is converted to the picture's pixel format so that the comparison checks
    // pixels, not storage format.
    QCOMPARE(ownForm->LogoImage().convertToFormat(QImage::Format_RGB32), picture);
}

QTEST_MAIN(TestMainFormLanguage)
#include "tst_mainform_language.moc"
