// The storage root: loading the projects, deleting a project at once, its save, and the
// generated names of new projects and buildings.

#include "model/generatednames.h"
#include "model/vornapp.h"
#include "model/vornproject.h"
#include "testcatalogue.h"
#include "testtree.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const double T = DateNumber(2022, 5, 2) + 9.0 / 24.0;

TVornProject* NewProject(TVornApp& root, const QString& name) {
    return static_cast<TVornProject*>(root.CreateChild(name));
}

} // namespace

class TestVornApp : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    void missingStorageFolderLoadsEmpty() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        TVornApp root(storage);
        QCOMPARE(root.FolderPath(), storage + u'/');
        QVERIFY(root.Load());
        QCOMPARE(root.ChildCount(), 0);
        QVERIFY(!QFileInfo::exists(storage));
        TVornProject* p = NewProject(root, QStringLiteral("P1"));
        QVERIFY(p->NotStored);
        QVERIFY(p->Save(T)); // the first save creates the storage folder
        QVERIFY(QFileInfo(storage).isDir());
        QVERIFY(!QFileInfo::exists(storage + QLatin1String("/VORNDATA.DAT"))); // the root writes no file
    }

    void loadKeepsTheOrderOfTheLastSaves() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        {
            TVornApp root(storage);
            NewProject(root, QStringLiteral("ZULU"))->Save(T + 0.5);
            NewProject(root, QStringLiteral("ALPHA"))->Save(T + 0.2);
            NewProject(root, QStringLiteral("MIKE"))->Save(T + 0.9);
        }
        TVornApp root(storage);
        QVERIFY(root.Load());
        QCOMPARE(EntryTexts(root), (QStringList{"ALPHA", "ZULU", "MIKE"}));
        for (int i = 0; i < root.ChildCount(); ++i)
            QVERIFY(!static_cast<TVornProject*>(root.ChildAt(i))->NotStored);
    }

    void deleteChildRemovesTheProjectAtOnce() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        TVornApp root(storage);
        for (const char* name : {"P1", "P2", "P3"}) {
            TVornProject* p = NewProject(root, QLatin1String(name));
            p->CreateChild(QStringLiteral("B1"))->CreateChild(QStringLiteral("R1"));
            QVERIFY(p->Save(T));
        }
        root.DeleteChild(root.ChildAt(1));
        QCOMPARE(EntryTexts(root), (QStringList{"P1", "P3"}));
        QVERIFY(!QFileInfo::exists(storage + QLatin1String("/P2")));
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/P1/B1/R1/R1.DAT")));
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/P3/B1/R1/R1.DAT")));

        root.DeleteChildNamed(QStringLiteral("p3")); // found ignoring case
        QCOMPARE(EntryTexts(root), QStringList{"P1"});
        QVERIFY(!QFileInfo::exists(storage + QLatin1String("/P3")));

        // Unknown names and records that are no child change nothing.
        root.DeleteChildNamed(QStringLiteral("P9"));
        TVornProject stranger(QStringLiteral("P1"), &root);
        root.DeleteChild(&stranger);
        root.DeleteChild(nullptr);
        QCOMPARE(EntryTexts(root), QStringList{"P1"});
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/P1/P1.DAT")));
    }

    void deletingANewProjectLeavesAStoredNamesakeAlone() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        TVornApp root(storage);
        QVERIFY(NewProject(root, QStringLiteral("P1"))->Save(T));
        TVornProject* twin = NewProject(root, QStringLiteral("P1")); // in memory only
        root.DeleteChild(twin);
        QCOMPARE(root.ChildCount(), 1);
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/P1/P1.DAT")));
    }

    void saveGivesEntriesTheirNamesAndCreatesNothingElse() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/card/VORNDATA");
        TVornApp root(storage);
        NewProject(root, QStringLiteral("A"))->Name = QStringLiteral("B");
        QVERIFY(root.FindChild(QStringLiteral("A")));
        QVERIFY(!root.FindChild(QStringLiteral("B")));
        QVERIFY(root.Save(T));
        QVERIFY(root.FindChild(QStringLiteral("B")));
        QCOMPARE(QDir(storage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(root.RemoveFromDisk());
        QVERIFY(QFileInfo(storage).isDir()); // the storage folder is never removed
        QStringList lines;
        QVERIFY(root.WriteXml(lines));
        QVERIFY(lines.isEmpty());
    }

    void generatedNamesCountEveryEntry() {
        TVornApp root(QStringLiteral("/nonexistent/VORNDATA"));
        QCOMPARE(GeneratedProjectName(root), QStringLiteral("PROJECT_1"));
        NewProject(root, QStringLiteral("A"));
        NewProject(root, QStringLiteral("B"));
        NewProject(root, QStringLiteral("C")); // new, so hidden by the chooser: still counted
        QCOMPARE(GeneratedProjectName(root), QStringLiteral("PROJECT_4"));

        TVornProject* p = static_cast<TVornProject*>(root.ChildAt(0));
        p->CreateChild(QStringLiteral("A"));
        p->CreateChild(QStringLiteral("B"));
        p->DeleteChildNamed(QStringLiteral("B")); // deleted, not yet saved: still counted
        QCOMPARE(GeneratedBuildingName(*p), QStringLiteral("BUILDING_3"));
    }

    // The count plus one, or the next number above it that no live building or project uses
    // (by name or entry, ignoring case): BUILDING_3, OFFICE_B, OFFICE_A with OFFICE_B deleted
    // and saved away leave two entries, and New must not make BUILDING_3 again.
    void generatedNamesPassOverLiveNames() {
        TVornApp root(QStringLiteral("/nonexistent/VORNDATA"));
        NewProject(root, QStringLiteral("P"));
        auto* p = static_cast<TVornProject*>(root.ChildAt(0));
        p->CreateChild(QStringLiteral("BUILDING_3"));
        p->CreateChild(QStringLiteral("OFFICE_A"));
        QCOMPARE(GeneratedBuildingName(*p), QStringLiteral("BUILDING_4"));
        p->ChildAt(1)->Name = QStringLiteral("building_4"); // renamed, not yet saved
        QCOMPARE(GeneratedBuildingName(*p), QStringLiteral("BUILDING_5"));
        p->DeleteChild(p->ChildAt(0)); // a deleted building leaves its name free
        QCOMPARE(GeneratedBuildingName(*p), QStringLiteral("BUILDING_3"));

        NewProject(root, QStringLiteral("PROJECT_2"));
        QCOMPARE(GeneratedProjectName(root), QStringLiteral("PROJECT_3"));
    }
};

QTEST_GUILESS_MAIN(TestVornApp)
#include "tst_vornapp.moc"
