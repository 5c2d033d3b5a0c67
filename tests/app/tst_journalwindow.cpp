// The measurement journal in the window: readings recorded at start-up and on opening a project,
// a grille's readings over its measured flow for the pointer and screen readers, a new round
// from the project panel, a project restored from the chooser, and a damaged journal told once
// while the window works on.

#include "formwidgets.h"
#include "gridrows.h"
#include "prjfixture.h"

#include "dialogs/openprjdlg.h"
#include "journal/vornjournal.h"
#include "model/vornapp.h"
#include "tests/journal/journalcard.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeView>
#include <QtTest>

using namespace journaltest;

class TestJournalWindow : public QObject {
    Q_OBJECT

    // The card root (the program's volume) and the journal of the fixture.
    static QString Root(const TPrjFixture& f) { return f.App.ProgramDir.chopped(1); }
    static QString JournalOf(const TPrjFixture& f) {
        return f.App.Dir.path() + QStringLiteral("/data/journal.sqlite");
    }

    static void Start(TPrjFixture& f) {
        f.Form = f.App.MakeForm();
        f.Form->JournalPath = JournalOf(f);
        QVERIFY(f.Form->FormCreate());
        f.Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    }

private slots:
    void startUpAndOpeningRecordTheReadingsAndTheGridShowsThem() {
        TPrjFixture f;
        MakeCard(Root(f));
        QVERIFY(Measure(Root(f), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "+21.0", At(1)));
        Start(f);
        TVornJournal look(JournalOf(f));
        QVERIFY(look.Open());
        TVornApp app(f.Storage);
        app.Load();
        auto* stored = static_cast<TVornProject*>(app.FindChild("OFFICES"));
        QCOMPARE(look.History(*stored).size(), size_t(1));
        // The card's read at start-up keeps no snapshot: that costs an export per project.
        QVERIFY(look.SnapshotProjects().isEmpty());

        // The instrument measures again; opening the project reads it, and keeps it as read.
        QVERIFY(Measure(Root(f), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+58.0", "+21.0", At(5)));
        f.Open("OFFICES");
        QCOMPARE(look.History(*stored).size(), size_t(2));
        QCOMPARE(look.SnapshotProjects(), QStringList{"OFFICES"});
        QVERIFY(NewRoundBtn(*f.Form)->isEnabled());

        f.Form->OpenProject().SetBuilding(static_cast<TVornBuilding*>(f.Project()->ChildAt(0)));
        f.Form->ShowBuilding();
        TGridRow row = TopRow(RoomList(*f.Form), 0);
        QVERIFY(row != nullptr);
        QCOMPARE(row.Grille()->Name, QStringLiteral("SUPPLY1"));
        const QString tip = row->data(MeasuredCol, Qt::ToolTipRole).toString();
        QCOMPARE(row->data(MeasuredCol, Qt::AccessibleDescriptionRole).toString(), tip);
        QCOMPARE(tip.count(u'\n'), 2);
        QVERIFY2(tip.contains(QLocale().toString(61.5, 'f', 1)) &&
                     tip.contains(QLocale().toString(58.0, 'f', 1)),
                 qPrintable(tip));
    }

    void newRoundFromTheProjectPanel() {
        TPrjFixture f;
        MakeCard(Root(f));
        Start(f);
        f.Open("OFFICES");
        TModalAnswers answers;
        answers.On<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("After adjustment"));
            dialog->accept();
        });
        NewRoundBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        TVornJournal look(JournalOf(f));
        QVERIFY(look.Open());
        const auto rounds = look.Rounds(*f.Project());
        QCOMPARE(rounds.size(), size_t(1));
        QCOMPARE(rounds[0].first, 2);
        QCOMPARE(rounds[0].second, QStringLiteral("After adjustment"));
    }

    void restoreFromTheJournalInTheChooser() {
        TPrjFixture f;
        // Another card's project was opened on this computer; this card lacks it.
        QTemporaryDir other;
        MakeCard(other.path(), "LOST");
        QVERIFY(Measure(other.path(), "LOST/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        {
            TVornJournal journal(JournalOf(f));
            QVERIFY(journal.Open());
            TVornApp app(other.path() + "/VORNDATA");
            app.Load();
            // As the window opens it: with a snapshot of the project read.
            QCOMPARE(journal.RecordProject(*static_cast<TVornProject*>(app.FindChild("LOST")), -1, true), 1);
        }
        MakeCard(Root(f));
        Start(f);
        TModalAnswers answers;
        answers
            .Chooser([](TOpenPrjDlg* chooser) {
                QVERIFY(chooser->RestoreBtn->isEnabled());
                QCOMPARE(chooser->RestorableProjects(), QStringList{"LOST"});
                chooser->RestoreBtn->click();
            })
            .On<QInputDialog>([](QInputDialog* dialog) {
                QCOMPARE(dialog->comboBoxItems(), QStringList{"LOST"});
                dialog->setTextValue(QStringLiteral("LOST"));
                dialog->accept();
            });
        PrjOpenBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0);
        QVERIFY(f.Project() != nullptr);
        QCOMPARE(f.Project()->Name, QStringLiteral("LOST"));
        QVERIFY(f.StoredFolder("LOST"));
        TVornApp app(f.Storage);
        app.Load();
        auto* restored = static_cast<TVornProject*>(app.FindChild("LOST"));
        QVERIFY(restored != nullptr);
        restored->Load();
        auto* grille = static_cast<TVornGrille*>(restored->ChildAt(0)->ChildAt(0)->ChildAt(0));
        QVERIFY(grille->HasMeasuredFlow);
        QCOMPARE(grille->MeasuredFlow, 61.5);
    }

    void damagedJournalIsToldOnceAndTheWindowWorksOn() {
        TPrjFixture f;
        MakeCard(Root(f));
        QDir().mkpath(QFileInfo(JournalOf(f)).absolutePath());
        QFile damaged(JournalOf(f));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        TMessageRecord message;
        AcceptMessageBox(&message);
        Start(f);
        QVERIFY(message.Shown);
        QVERIFY2(message.Text.contains("journal-damaged-"), qPrintable(message.Text));
        // Nothing more is said; the project opens and its readings go into the new journal.
        QVERIFY(Measure(Root(f), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        f.Open("OFFICES");
        TVornJournal look(JournalOf(f));
        QVERIFY(look.Open());
        QCOMPARE(look.History(*f.Project()).size(), size_t(1));
    }

    void lockedJournalIsToldOnceAndTheWindowWorksOn() {
        TPrjFixture f;
        MakeCard(Root(f));
        {
            TVornJournal first(JournalOf(f));
            QVERIFY(first.Open());
        }
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "holder");
        db.setDatabaseName(JournalOf(f));
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("BEGIN IMMEDIATE"));
        TMessageRecord message;
        AcceptMessageBox(&message);
        Start(f);
        QVERIFY(message.Shown);
        QVERIFY2(message.Text.contains("locked"), qPrintable(message.Text));
        f.Open("OFFICES");
        QCOMPARE(f.Project()->Name, QStringLiteral("OFFICES"));
        QSqlQuery(db).exec("ROLLBACK");
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    }
};

QTEST_MAIN(TestJournalWindow)
#include "tst_journalwindow.moc"
