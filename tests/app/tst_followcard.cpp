// The open window follows the card: what the flow hood writes into a shown grille file appears in
// the grid and the totals within seconds, with or without file change notification, without the
// unsaved mark; a card taken out is said and a save waits for it; a save keeps the hood's
// measurement beside the user's design edit.

#include "formwidgets.h"
#include "gridrows.h"
#include "prjfixture.h"

#include "app/cardfollower.h"
#include "app/roomlistrow.h"
#include "model/cardtext.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// P1 with building B1: room OFFICE1 with SUPPLY1 (design 100) and EXHAUST1 (design -90), nothing
// measured; the window open on it.
struct TFollowFixture : TPrjFixture {
    TFollowFixture() {
        TVornApp root(Storage);
        root.Load();
        auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
        project->ProjectNumber = QStringLiteral("NR1");
        project->Client = QStringLiteral("CLIENT");
        project->Executer = QStringLiteral("EXECUTER");
        project->VornNumber = QStringLiteral("V1");
        project->FanPositions = QStringList{QStringLiteral("ROOF")};
        project->RoomTypes = QStringList{QStringLiteral("OFFICE")};
        project->GrilleTypes = QStringList{QStringLiteral("DISC")};
        project->GrillePositions = QStringList{QStringLiteral("WALL")};
        project->GrilleSituations = QStringList{QStringLiteral("FREE")};
        auto* building = static_cast<TVornBuilding*>(project->CreateChild(QStringLiteral("B1")));
        building->FanPositionIn = building->FanPositionOut = QStringLiteral("ROOF");
        building->FanType = QStringLiteral("FAN");
        auto* room = static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("OFFICE1")));
        room->RoomType = QStringLiteral("OFFICE");
        for (const auto& [name, design] : {std::pair{"SUPPLY1", 100.0}, std::pair{"EXHAUST1", -90.0}}) {
            auto* grille = static_cast<TVornGrille*>(room->CreateChild(QLatin1String(name)));
            grille->DesignFlow = design;
            grille->GrilleType = QStringLiteral("DISC");
            grille->Position = QStringLiteral("WALL");
            grille->Situation = QStringLiteral("FREE");
        }
        QVERIFY(project->Save(NowDateTime()));
        Start();
        Open(QStringLiteral("P1"));
        Form->OpenProject().SetBuilding(
            static_cast<TVornBuilding*>(Project()->FindChild(QStringLiteral("B1"))));
        QVERIFY(Form->OpenProject().Building());
        Form->ShowBuilding();
    }

    QString GrilleFile(const char* grille) const {
        return QStringLiteral("%1/P1/B1/OFFICE1/%2/%2.DAT").arg(Storage, QLatin1String(grille));
    }
    // The hood measuring: an ordinary write into the grille file.
    void Measure(const char* grille, const QString& flow) const {
        QStringList lines;
        QCOMPARE(ReadCardLines(GrilleFile(grille), lines), CardRead::Read);
        while (lines.size() < 6)
            lines.append(QString());
        lines[4] = flow;
        lines[5] = QStringLiteral("+20.0");
        const int fd = ::open(QFile::encodeName(GrilleFile(grille)).constData(), O_WRONLY | O_TRUNC);
        QVERIFY(fd >= 0);
        const QByteArray bytes = JoinCardLines(lines);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }
    QString Local(QString text) const { return text.replace(u'.', Form->OpenProject().DecimalMark()); }
    TGridRow SupplyRow() const { return TopRow(RoomList(*Form), 0); }
};

} // namespace

class TestFollowCard : public QObject {
    Q_OBJECT

private slots:
    void measurementAppears_data() {
        QTest::addColumn<bool>("notify");
        QTest::newRow("notified") << true;
        QTest::newRow("polled only") << false;
    }
    void measurementAppears() {
        QFETCH(bool, notify);
        TFollowFixture f;
        TMainForm& form = *f.Form;
        // Showing the rooms named them as the window names rooms: saved, that is no change.
        form.OpenProject().SetUnsaved(false);
        // Notified: the poll is slowed beyond the test's patience, so notification alone shows it.
        form.CardFollower().SetNotify(notify);
        form.CardFollower().SetPollInterval(notify ? 60000 : TCardFollower::DefaultPollMs);
        QCOMPARE(f.SupplyRow()->text(MeasuredCol), QStringLiteral("x"));

        ShowDeviationBox(form)->setChecked(true);
        f.Measure("SUPPLY1", QStringLiteral("+98.0"));
        QTRY_COMPARE_WITH_TIMEOUT(f.SupplyRow()->text(MeasuredCol), f.Local("+98.0"), 5000);
        // The deviation and the room's totals follow the new figure.
        QVERIFY2(f.SupplyRow()->text(DeviationCol).startsWith(f.Local("-2.0 %")),
                 qPrintable(f.SupplyRow()->text(DeviationCol)));
        QCOMPARE(f.SupplyRow()->text(TempCol), f.Local("+20.0"));
        QCOMPARE(MeasuredSupplyEdit(form)->text(), f.Local("+98.0"));
        QVERIFY(!form.OpenProject().Unsaved());

        // A second measurement of the same grille, and one of the other grille.
        f.Measure("SUPPLY1", QStringLiteral("+101.5"));
        f.Measure("EXHAUST1", QStringLiteral("-88.0"));
        QTRY_COMPARE_WITH_TIMEOUT(MeasuredExhaustEdit(form)->text(), f.Local("-88.0"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(f.SupplyRow()->text(MeasuredCol), f.Local("+101.5"), 5000);
        QCOMPARE(MeasuredResultEdit(form)->text(), f.Local("+13.5"));
        QVERIFY(!form.OpenProject().Unsaved());
    }

    // The storage folder goes (a card taken out) and comes back: the window says so meanwhile and
    // reads what was measured elsewhere once it is back.
    void cardOutAndBack() {
        TFollowFixture f;
        TMainForm& form = *f.Form;
        form.CardFollower().SetPollInterval(200);
        QLabel* state = CardStateLab(form);
        QVERIFY(!state->isVisible());
        const QString aside = f.Storage + QStringLiteral("-out");
        QVERIFY(QDir().rename(f.Storage, aside));
        QTRY_VERIFY_WITH_TIMEOUT(state->isVisible(), 5000);
        QVERIFY(!state->text().isEmpty());
        QVERIFY(QDir().rename(aside, f.Storage));
        f.Measure("SUPPLY1", QStringLiteral("+55.0"));
        QTRY_VERIFY_WITH_TIMEOUT(!state->isVisible(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(f.SupplyRow()->text(MeasuredCol), f.Local("+55.0"), 5000);
    }

    // Save while the card is out: the window waits for it, and saves once it is back.
    void saveWaitsForTheCard() {
        TFollowFixture f;
        TMainForm& form = *f.Form;
        form.CardFollower().SetPollInterval(100);
        RoomsPanel(form)->RoomListEdited(f.SupplyRow().Cell(DesignCol), f.Local("120.0"));
        const QString aside = f.Storage + QStringLiteral("-out");
        QVERIFY(QDir().rename(f.Storage, aside));
        QTRY_VERIFY_WITH_TIMEOUT(!form.CardFollower().StorageThere(), 5000);

        bool waited = false;
        AnswerModal(
            [&](QWidget* wait) {
                waited = wait->objectName() == QLatin1String("CardWaitDlg");
                QDir().rename(aside, f.Storage);
            },
            "QProgressDialog");
        TModalAnswers answers;
        answers.Yes();
        PrjSaveBtn(form)->click();
        QVERIFY(answers.Done());
        QVERIFY(waited);
        QVERIFY(!form.OpenProject().Unsaved());
        QStringList lines;
        QCOMPARE(ReadCardLines(f.SupplyRow().Grille()->DataFilePath(), lines), CardRead::Read);
        QCOMPARE(lines.value(3), QStringLiteral("+120.0"));
    }

    // The field routine that lost a day's work: the hood measures while the window, not yet
    // aware of it, holds an edit; the save writes the user's design and keeps the measurement.
    void saveKeepsWhatTheHoodWrote() {
        TFollowFixture f;
        TMainForm& form = *f.Form;
        form.CardFollower().SetNotify(false);
        form.CardFollower().SetPollInterval(600000);
        RoomsPanel(form)->RoomListEdited(f.SupplyRow().Cell(DesignCol), f.Local("150.0"));
        QVERIFY(form.OpenProject().Unsaved());
        f.Measure("SUPPLY1", QStringLiteral("+98.0"));

        TModalAnswers answers;
        answers.Yes();
        PrjSaveBtn(form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0);
        QVERIFY(!form.OpenProject().Unsaved());
        // Where the grille lies now: the window may have named the room anew.
        QStringList lines;
        const TVornGrille* grille = f.SupplyRow().Grille();
        QCOMPARE(ReadCardLines(grille->DataFilePath(), lines), CardRead::Read);
        QCOMPARE(lines.mid(3, 3), QStringList({"+150.0", "+98.0", "+20.0"}));
        QCOMPARE(f.SupplyRow()->text(MeasuredCol), f.Local("+98.0"));
        // The building file holds totals of the merged figures.
        QCOMPARE(ReadCardLines(f.Form->OpenProject().Building()->DataFilePath(), lines), CardRead::Read);
        QCOMPARE(lines.value(7), QStringLiteral("+98.0"));
    }
};

QTEST_MAIN(TestFollowCard)
#include "tst_followcard.moc"
