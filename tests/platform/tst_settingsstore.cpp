/*
 * Tests the settings layer: TQtSettingsStore reads and writes typed values in a QSettings file and
 * reports each read as Present, Missing or WrongType. ReadUserSettings turns a store's values into
 * the start-up TUserSettings, and FirstStartLanguageId picks a language from the desktop's list.
 * TFakeSettingsStore keeps values in memory and counts writes, so the tests can check that reading
 * settings writes nothing.
 */
#include "platform/core/qtsettingsstore.h"
#include "platform/fakesettingsstore.h"
#include "platform/usersettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TSettingsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void StoreWritesAndReadsBothValues();
    void StoreReportsMissingAndWrongTypes();
    void StoreOfTheUserUsesQuendalVornix();
    void UserSettingsAtStart_data();
    void UserSettingsAtStart();
    void DeviationSwitchAtStart();
    void FirstStartLanguage_data();
    void FirstStartLanguage();
    void FakeRefusesWritesWhenNotWritable();
};

void TSettingsStoreTest::StoreWritesAndReadsBothValues() {
    QTemporaryDir dir;
    const QString ini = dir.path() + "/sub/Vornix.conf"; // the store creates what is missing
    TQtSettingsStore store(ini);
    QVERIFY(store.WriteText(SettingLanguageId, "DEU"));
    QVERIFY(store.WriteInteger(SettingShowTemp, 0));

    // A second store on the same file reads what the first wrote, so the values reached the file.
    const TQtSettingsStore reader(ini);
    const TTextSetting language = reader.ReadText(SettingLanguageId);
    QCOMPARE(language.State, TSettingState::Present);
    QCOMPARE(language.Value, QStringLiteral("DEU"));
    const TIntegerSetting showTemp = reader.ReadInteger(SettingShowTemp);
    QCOMPARE(showTemp.State, TSettingState::Present);
    QCOMPARE(showTemp.Value, 0);

    // The reader made earlier sees the new value, so its reads do not rest on the file as it stood
    // when it was made.
    QVERIFY(store.WriteInteger(SettingShowTemp, -7));
    QCOMPARE(reader.ReadInteger(SettingShowTemp).Value, -7);
}

void TSettingsStoreTest::StoreReportsMissingAndWrongTypes() {
    QTemporaryDir dir;
    const QString ini = dir.path() + "/Vornix.conf";
    const TQtSettingsStore store(ini);
    QCOMPARE(store.ReadText(SettingLanguageId).State, TSettingState::Missing);
    QCOMPARE(store.ReadInteger(SettingShowTemp).State, TSettingState::Missing);

    // Values as a user or another program may have left them in the file.
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QSettings reads an unquoted comma as a list separator, so LANGUAGEID is a list; 4294967296
    // is 2 to the 32nd, one above the largest 32-bit unsigned value.
    file.write("[General]\nLANGUAGEID=ENG, DEU\nSHOWTEMP=yes\nBIG=4294967296\nSPACED= 12 \nTEXTNUM=1\n");
    file.close();
    // A list: its text whole for the texts, no language for start-up.
    QCOMPARE(store.ReadText(SettingLanguageId).State, TSettingState::Present);
    QCOMPARE(store.ReadText(SettingLanguageId).Value, QStringLiteral("ENG, DEU"));
    QVERIFY(store.ReadText(SettingLanguageId).FromList);
    QCOMPARE(ReadUserSettings(store).LanguageId, QString());
    QVERIFY(ReadUserSettings(store).Defaulted);
    QCOMPARE(store.ReadInteger(SettingShowTemp).State, TSettingState::WrongType);
    QCOMPARE(store.ReadInteger("BIG").State, TSettingState::WrongType); // beyond 32 bits
    // Spaces around a number are tolerated, and an unquoted number still reads as text.
    QCOMPARE(store.ReadInteger("SPACED").Value, 12);
    QCOMPARE(store.ReadText("TEXTNUM").Value, QStringLiteral("1"));
}

void TSettingsStoreTest::StoreOfTheUserUsesQuendalVornix() {
    QStandardPaths::setTestModeEnabled(true);
    TQtSettingsStore store;
    QVERIFY(store.WriteText(SettingLanguageId, "NLD"));
    const QSettings settings("Quendal", "Vornix");
    QCOMPARE(settings.value(SettingLanguageId).toString(), QStringLiteral("NLD"));
    // The file is removed so the NLD written here does not carry into later runs.
    QFile::remove(settings.fileName());
}

// From the rows: ShowTemp is on for a stored whole number above 0, and also when the switch is
// absent or not a number. Defaulted is set when the switch is absent or wrong-typed, or the
// language is a number; a merely absent language beside a valid switch leaves it clear.
void TSettingsStoreTest::UserSettingsAtStart_data() {
    QTest::addColumn<QVariant>("language"); // invalid: absent
    QTest::addColumn<QVariant>("showTemp");
    QTest::addColumn<QString>("languageId");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("defaulted");
    const QVariant absent;
    // An empty language id: none stored, start-up asks the desktop. A stored one always stands.
    QTest::newRow("first start") << absent << absent << "" << true << true;
    QTest::newRow("both stored") << QVariant("DEU") << QVariant(0) << "DEU" << false << false;
    QTest::newRow("shown above zero") << QVariant("DEU") << QVariant(2) << "DEU" << true << false;
    QTest::newRow("negative hides") << QVariant("DEU") << QVariant(-1) << "DEU" << false << false;
    QTest::newRow("language absent") << absent << QVariant(1) << "" << true << false;
    QTest::newRow("switch absent") << QVariant("DEU") << absent << "DEU" << true << true;
    QTest::newRow("switch as text") << QVariant("DEU") << QVariant("0") << "DEU" << true << true;
    QTest::newRow("language as number") << QVariant(7) << QVariant(0) << "" << true << true;
}

void TSettingsStoreTest::UserSettingsAtStart() {
    QFETCH(QVariant, language);
    QFETCH(QVariant, showTemp);
    QFETCH(QString, languageId);
    QFETCH(bool, shown);
    QFETCH(bool, defaulted);
    TFakeSettingsStore store;
    if (language.isValid())
        store.Values[SettingLanguageId] = language;
    if (showTemp.isValid())
        store.Values[SettingShowTemp] = showTemp;
    const TUserSettings settings = ReadUserSettings(store);
    QCOMPARE(settings.LanguageId, languageId);
    QCOMPARE(settings.ShowTemp, shown);
    QCOMPARE(settings.Defaulted, defaulted);
    QCOMPARE(store.Writes, 0); // reading writes nothing back
}

// The deviation switch is on only for a stored whole number above 0, whatever the other two hold.
void TSettingsStoreTest::DeviationSwitchAtStart() {
    // A 1 in ShowTemp does not turn the switch on, nor does the text "1" in it; text in ShowTemp
    // leaves a stored 1 in effect.
    const QList<std::tuple<QVariant, QVariant, bool>> cases = {
        {QVariant(), QVariant(1), false},      {QVariant(1), QVariant(0), true},
        {QVariant(2), QVariant(), true},       {QVariant(0), QVariant(1), false},
        {QVariant(-1), QVariant(1), false},    {QVariant("1"), QVariant(1), false},
        {QVariant(1), QVariant("text"), true},
    };
    for (const auto& [deviation, showTemp, shown] : cases) {
        TFakeSettingsStore store;
        store.Values[SettingLanguageId] = QStringLiteral("DEU");
        if (deviation.isValid())
            store.Values[SettingShowDeviation] = deviation;
        if (showTemp.isValid())
            store.Values[SettingShowTemp] = showTemp;
        const TUserSettings settings = ReadUserSettings(store);
        QCOMPARE(settings.ShowDeviation, shown);
    }
}

void TSettingsStoreTest::FirstStartLanguage_data() {
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QStringList>("catalogue");
    QTest::addColumn<QString>("languageId");
    // Desktop languages are tried in order and the first the catalogue lists wins, matched on the
    // language part, so fr-BE gives FRA and es-ES is skipped; with no match, C or an empty list,
    // these rows expect ENG.
    const QStringList four = {"ENG", "NLD", "DEU", "FRA"};
    QTest::newRow("de_DE") << QStringList{"de-DE", "de"} << four << "DEU";
    QTest::newRow("nl") << QStringList{"nl"} << four << "NLD";
    QTest::newRow("fr_BE") << QStringList{"fr-BE"} << four << "FRA";
    QTest::newRow("en_US") << QStringList{"en-US"} << four << "ENG";
    QTest::newRow("Spanish") << QStringList{"es-ES"} << four << "ENG";
    QTest::newRow("C locale") << QStringList{"C"} << four << "ENG";
    QTest::newRow("no desktop language") << QStringList{} << four << "ENG";
    QTest::newRow("the first the catalogue has") << QStringList{"es-ES", "fr-FR", "de"} << four << "FRA";
    QTest::newRow("catalogue without it") << QStringList{"de-AT"} << QStringList{"ENG", "NLD"} << "ENG";
}

void TSettingsStoreTest::FirstStartLanguage() {
    QFETCH(QStringList, desktop);
    QFETCH(QStringList, catalogue);
    QFETCH(QString, languageId);
    QCOMPARE(FirstStartLanguageId(desktop, catalogue), languageId);
}

void TSettingsStoreTest::FakeRefusesWritesWhenNotWritable() {
    TFakeSettingsStore store;
    store.Writable = false;
    // A refused write returns false and leaves nothing to read.
    QVERIFY(!store.WriteInteger(SettingShowTemp, 1));
    QCOMPARE(store.ReadInteger(SettingShowTemp).State, TSettingState::Missing);
}

QTEST_GUILESS_MAIN(TSettingsStoreTest)
#include "tst_settingsstore.moc"
