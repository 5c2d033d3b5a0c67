// vornix_guideshots: takes the user's guide's pictures of the program in one language. It
// prepares a card in a temporary folder with the sample project, starts the real main window
// over it and opens the windows the guide shows, as a user would, saving each as a PNG file:
//
//   storage.png        the storage window of the first start, no card in
//   projects.png       the project chooser
//   mainform.png       the main window with the sample's first building shown
//   building.png       the building panel with its totals and the count of measured grilles
//   rooms.png          the rooms and grilles grid with the deviation column
//   roomdlg.png        the room dialog
//   lists.png          the list editor of the room types beside the window that renames an entry
//   reportsettings.png the report settings window with a letterhead filled in
//
// It also prints the building's report as the Print button does and leaves the page, as
// vornhtm-<LANG>.htm, in the work folder for scripts/guide-shots.sh to render.
//
//   vornix_guideshots PROGRAM_FOLDER LANG IMAGE_FOLDER WORK_FOLDER
//
// With --trim-page it shortens the picture of a printed page instead: the blank space between
// the page's last section and its footer goes, everything printed stays.
//
//   vornix_guideshots --trim-page PAGE.png OUTPUT.png
//
// Run it under a real X server with a window manager (scripts/with-wm.sh): the windows are
// then taken with their frames and titles. Elsewhere the windows are taken without frames.

#include "app/editdatabasedlg.h"
#include "app/edititemdlg.h"
#include "app/mainform.h"
#include "app/reportsettingsdlg.h"
#include "app/vornapplication.h"
#include "dialogs/diskselectdlg.h"
#include "dialogs/openprjdlg.h"
#include "dialogs/roomdlg.h"
#include "model/buildingtotals.h"
#include "model/exchange.h"
#include "model/uievents.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "platform/core/fakefoldercopier.h"
#include "platform/core/fakeprogramlocation.h"
#include "platform/fakedesktopopener.h"
#include "platform/fakeremovablevolumes.h"
#include "platform/fakesettingsstore.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

bool Failed = false;

void Fail(const QString& what) {
    std::fprintf(stderr, "vornix_guideshots: %s\n", qPrintable(what));
    Failed = true;
}

// A window's widget of class T by its object name, as a user finds it; a missing one ends the
// run, since every picture after it would be wrong.
template <class T> T* Child(const QObject& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    if (child == nullptr) {
        Fail(QStringLiteral("no %1 named %2")
                 .arg(QLatin1String(T::staticMetaObject.className()), QLatin1String(name)));
        std::exit(1);
    }
    return child;
}

// Lets the window system show and paint what was just opened.
void Settle(int milliseconds = 400) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A window as the screen shows it, frame and title included, when a window manager draws them;
// the window's own content otherwise.
QImage Picture(QWidget* window) {
    Settle();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window->isWindow()) {
        // The window manager puts its frame around a new window a little later: wait for it.
        // The platform window knows the frame; the widget's copy of it can stay stale.
        QWindow* handle = window->windowHandle();
        for (int i = 0; i < 30 && handle->frameMargins().isNull(); ++i)
            Settle(100);
        Settle(200);
        const QRect frame = handle->frameGeometry();
        return window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    }
    return window->grab().toImage();
}

QString ImageFolder;

void Save(const QImage& image, const QString& name) {
    const QString path = ImageFolder + name + QStringLiteral(".png");
    if (!image.save(path))
        Fail(QStringLiteral("cannot write %1").arg(path));
}

// Runs `act` once on the next modal window of class T when it has been shown. A window that
// does not come within ten seconds is reported.
template <class T> void OnModal(const char* what, std::function<void(T*)> act) {
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, act, what] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal == nullptr || !modal->isVisible()) {
            if (++*ticks > 200) {
                Fail(QStringLiteral("%1 did not open").arg(QLatin1String(what)));
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(50);
}

// Two windows side by side on white, top aligned.
QImage SideBySide(const QImage& left, const QImage& right) {
    const int gap = 16;
    QImage both(left.width() + gap + right.width(), qMax(left.height(), right.height()),
                QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width() + gap, 0, right);
    return both;
}

// The desktop a user of that language would have: numbers and dates as the language writes them.
QLocale LocaleOf(const QString& language) {
    if (language == QLatin1String("NLD"))
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    if (language == QLatin1String("DEU"))
        return QLocale(QLocale::German, QLocale::Germany);
    if (language == QLatin1String("FRA"))
        return QLocale(QLocale::French, QLocale::France);
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// The record at the end of a path of names below `from`, or nullptr.
TVorn* FindRecord(TVorn* from, std::initializer_list<const char*> names) {
    TVorn* record = from;
    for (const char* name : names) {
        TVorn* next = nullptr;
        for (int i = 0; record != nullptr && i < record->ChildCount() && next == nullptr; ++i) {
            if (record->ChildAt(i)->Name == QLatin1String(name))
                next = record->ChildAt(i);
        }
        record = next;
    }
    return record;
}

// The card: the program's companion files in its root, the sample project and two more
// projects for the chooser in its storage folder.
bool PrepareCard(const QString& programFolder, const QString& card) {
    for (const char* name : {"vornlanguage.xml", "vornhtm.xsl", "vornxls.xsl"}) {
        if (!QFile::copy(programFolder + QLatin1String(name), card + QLatin1String(name))) {
            Fail(QStringLiteral("cannot copy %1 from %2").arg(QLatin1String(name), programFolder));
            return false;
        }
        QFile::setPermissions(card + QLatin1String(name), QFile::ReadOwner | QFile::WriteOwner);
    }
    TVornApp root(card + QStringLiteral("VORNDATA"));
    root.Load();
    auto* sample = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("SAMPLE")));
    QString error;
    if (!ImportProject(sample, programFolder + QStringLiteral("vornsample.vorn"), &error)) {
        Fail(QStringLiteral("cannot import the sample: %1").arg(error));
        return false;
    }
    // Two more grilles measured since the sample was stored, one too high and one too low: the
    // pictures then show every flag the window and the report give.
    for (const auto& [grille, flow] : {std::pair{"SUPPLY1", 106.0}, std::pair{"SUPPLY2", 72.0}}) {
        auto* record = static_cast<TVornGrille*>(FindRecord(sample, {"OFFICE_A", "OFFICE4", grille}));
        if (record == nullptr) {
            Fail(QStringLiteral("the sample has no grille OFFICE_A/OFFICE4/%1").arg(QLatin1String(grille)));
            return false;
        }
        record->HasMeasuredFlow = true;
        record->MeasuredFlow = flow;
    }
    // The building's totals as the program keeps them, so that the sample opens unchanged.
    ComputeProjectTotals(*sample);
    const struct {
        const char* Name;
        const char* Number;
        const char* Client;
    } others[] = {{"SCHOOL_NORTH", "2024011", "NORTHTOWN"}, {"CLINIC_WEST", "2024023", "HEALTHCARE"}};
    for (const auto& other : others) {
        auto* project = static_cast<TVornProject*>(root.CreateChild(QLatin1String(other.Name)));
        project->ProjectNumber = QLatin1String(other.Number);
        project->Client = QLatin1String(other.Client);
        project->Executer = QStringLiteral("AJANSSEN");
        project->VornNumber = QStringLiteral("VX1042");
        if (!project->Save(NowDateTime()))
            Fail(QStringLiteral("cannot store %1").arg(QLatin1String(other.Name)));
    }
    if (!sample->Save(NowDateTime())) {
        Fail(QStringLiteral("cannot store the sample"));
        return false;
    }
    return true;
}

void SelectEntry(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) {
        Fail(QStringLiteral("no entry %1").arg(text));
        return;
    }
    list->setCurrentItem(items.first());
}

bool Blank(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 245)
                return false;
        }
    }
    return true;
}

bool BlankRow(const QImage& image, int y) {
    return Blank(image, QRect(0, y, image.width(), 1));
}

bool BlankColumn(const QImage& image, int x) {
    return Blank(image, QRect(x, 0, 1, image.height()));
}

// The printed part of the page: the paper's white margins and the blank band above the footer
// (the last line of print on the page) go, everything printed stays.
QImage TrimPage(const QImage& page) {
    const int margin = 16;
    int footerEnd = page.height() - 1;
    while (footerEnd > 0 && BlankRow(page, footerEnd))
        --footerEnd;
    int footerStart = footerEnd;
    while (footerStart > 0 && !BlankRow(page, footerStart - 1))
        --footerStart;
    int contentEnd = footerStart - 1;
    while (contentEnd > 0 && BlankRow(page, contentEnd))
        --contentEnd;
    int contentStart = 0;
    while (contentStart < contentEnd && BlankRow(page, contentStart))
        ++contentStart;
    int left = 0;
    while (left < page.width() - 1 && BlankColumn(page, left))
        ++left;
    int right = page.width() - 1;
    while (right > left && BlankColumn(page, right))
        --right;
    if (contentEnd <= contentStart)
        return page;
    left = qMax(0, left - margin);
    right = qMin(page.width() - 1, right + margin);
    const int top = qMax(0, contentStart - margin);
    const int width = right - left + 1;
    // The footer stays below the content, with the blank band between them shortened.
    const int bodyEnd = qMin(footerStart, contentEnd + 2 * margin);
    const int footerBottom = qMin(page.height(), footerEnd + margin);
    const int footerTop = qMax(bodyEnd, footerStart - margin);
    QImage trimmed(width, (bodyEnd - top) + (footerBottom - footerTop), QImage::Format_RGB32);
    trimmed.fill(Qt::white);
    QPainter painter(&trimmed);
    painter.drawImage(QPoint(0, 0), page, QRect(left, top, width, bodyEnd - top));
    painter.drawImage(QPoint(0, bodyEnd - top), page,
                      QRect(left, footerTop, width, footerBottom - footerTop));
    return trimmed;
}

} // namespace

int main(int argc, char** argv) {
    TVornApplication application(argc, argv);
    SetProcessEventsHook([] { QCoreApplication::processEvents(); });
    // A steady caret: the pictures of one state are the same from one run to the next.
    QApplication::setCursorFlashTime(0);
    if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--trim-page")) {
        const QImage page(QString::fromLocal8Bit(argv[2]));
        if (page.isNull() ||
            !TrimPage(page.convertToFormat(QImage::Format_RGB32)).save(QString::fromLocal8Bit(argv[3]))) {
            std::fprintf(stderr, "vornix_guideshots: cannot trim %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: vornix_guideshots PROGRAM_FOLDER LANG IMAGE_FOLDER WORK_FOLDER\n");
        return 2;
    }
    const QString programFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    const QString language = QString::fromLocal8Bit(argv[2]);
    ImageFolder = QDir(QString::fromLocal8Bit(argv[3])).absolutePath() + u'/';
    const QString workFolder = QDir(QString::fromLocal8Bit(argv[4])).absolutePath() + u'/';
    QDir().mkpath(ImageFolder);
    QDir().mkpath(workFolder);
    QLocale::setDefault(LocaleOf(language));

    QTemporaryDir temporary;
    const QString card = temporary.path() + QStringLiteral("/card/");
    QDir().mkpath(card);
    if (!PrepareCard(programFolder, card))
        return 1;

    // The program runs from the card; the user's settings show the deviation and hold the
    // letterhead of the report.
    TFakeSettingsStore settings;
    settings.Values[QLatin1String(SettingLanguageId)] = language;
    settings.Values[QLatin1String(SettingShowTemp)] = 0;
    settings.Values[QLatin1String(SettingShowDeviation)] = 1;
    settings.Values[QStringLiteral("Report/Company")] = QStringLiteral("Kestrel Air Balancing");
    settings.Values[QStringLiteral("Report/Address")] = QStringLiteral("12 Harbour Road\nNorthtown");
    settings.Values[QStringLiteral("Report/Technician")] = QStringLiteral("A. Janssen");
    settings.Values[QStringLiteral("Report/Instrument")] = QStringLiteral("FH-2 / VX-1042");
    settings.Values[QStringLiteral("Report/CalibrationDate")] = QStringLiteral("03-03-2026");
    settings.Values[QStringLiteral("Report/Profile")] = QStringLiteral("EN12599");
    // The firm's flow hood, calibrated before the sample was measured: the report names it.
    settings.Values[QStringLiteral("Report/Instruments/size")] = 1;
    settings.Values[QStringLiteral("Report/Instruments/1/Serial")] = QStringLiteral("VX1042");
    settings.Values[QStringLiteral("Report/Instruments/1/Model")] = QStringLiteral("FH-2");
    settings.Values[QStringLiteral("Report/Instruments/1/CalibrationDate")] = QStringLiteral("2024-01-15");
    settings.Values[QStringLiteral("Report/Instruments/1/CalibrationValidMonths")] = 12;
    settings.Values[QStringLiteral("Report/Instruments/1/AccuracyPercent")] = QStringLiteral("3");
    settings.Values[QStringLiteral("Report/Instruments/1/AccuracyFlow")] = QStringLiteral("2");
    TFakeRemovableVolumes volumes;
    TFakeProgramLocation location(card + QStringLiteral("Vornix"), card);
    TFakeFolderCopier copier;
    TFakeDesktopOpener opener;

    TMainForm form(settings, volumes, location, copier);
    if (!form.FormCreate())
        return 1;
    form.Opener = &opener;
    // The report runs its style sheet in the card tool of the program folder.
    form.ReportHelper = programFolder + QStringLiteral("vornix-card");
    form.ShowOnScreen();
    Settle(800);

    // The first start's storage window, with no card in: the window the program asks with.
    {
        TStorageTarget target;
        TFakeRemovableVolumes noCards;
        TFakeProgramLocation installed(temporary.path() + QStringLiteral("/disk/Vornix"),
                                       temporary.path() + QStringLiteral("/disk/"));
        TDiskSelectDlg storage(&form, target, noCards, installed, copier);
        storage.show();
        Save(Picture(&storage), QStringLiteral("storage"));
        storage.hide();
    }

    OnModal<TOpenPrjDlg>("the project chooser", [](TOpenPrjDlg* chooser) {
        SelectEntry(chooser->PrjBox, QStringLiteral("SAMPLE"));
        Save(Picture(chooser), QStringLiteral("projects"));
        chooser->OpenBtn->click();
    });
    Child<QPushButton>(form, "PrjOpenBtn")->click();
    TOpenProject& open = form.OpenProject();
    if (open.Project() == nullptr || open.Project()->ChildCount() == 0) {
        Fail(QStringLiteral("the sample did not open"));
        return 1;
    }
    open.SetBuilding(static_cast<TVornBuilding*>(open.Project()->ChildAt(0)));
    form.ShowBuilding();
    auto* grid = Child<QTreeView>(form, "RoomList");
    grid->setCurrentIndex(QModelIndex());
    grid->clearSelection();
    // The grid from the third office on: measured grilles above, the flags of the new
    // measurements, and grilles still to measure below.
    int offices = 0;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex room = grid->model()->index(row, RoomCol);
        if (room.data().toString().startsWith(QLatin1String("OFFICE")) && ++offices == 3) {
            grid->scrollTo(room, QAbstractItemView::PositionAtTop);
            break;
        }
    }
    Child<QLineEdit>(form, "PrjEdit")->setFocus();
    Settle();
    Save(Picture(&form), QStringLiteral("mainform"));
    Save(Child<QWidget>(form, "BldPanel")->grab().toImage(), QStringLiteral("building"));
    Save(Child<QWidget>(form, "RoomsPanel")->grab().toImage(), QStringLiteral("rooms"));

    OnModal<TRoomDlg>("the room dialog", [](TRoomDlg* dialog) {
        Save(Picture(dialog), QStringLiteral("roomdlg"));
        dialog->CancelBtn->click();
    });
    Child<QPushButton>(form, "NewRoomBtn")->click();

    // The room types with KITCHEN chosen, beside the window that renames it.
    OnModal<TEditDatabaseDlg>("the list editor", [](TEditDatabaseDlg* editor) {
        SelectEntry(Child<QListWidget>(*editor, "ItemBox"), QStringLiteral("KITCHEN"));
        const QImage list = Picture(editor);
        OnModal<TEditItemDlg>("the entry editor", [list](TEditItemDlg* item) {
            Save(SideBySide(list, Picture(item)), QStringLiteral("lists"));
            Child<QPushButton>(*item, "CancelBtn")->click();
        });
        Child<QPushButton>(*editor, "EditBtn")->click();
        Child<QPushButton>(*editor, "CloseBtn")->click();
    });
    Child<QPushButton>(form, "RoomTypesBtn")->click();

    OnModal<TReportSettingsDlg>("the report settings", [](TReportSettingsDlg* dialog) {
        Save(Picture(dialog), QStringLiteral("reportsettings"));
        Child<QPushButton>(*dialog, "CancelBtn")->click();
    });
    Child<QPushButton>(form, "ReportSettingsBtn")->click();

    // The building's report, printed as the Print button does; the page stays for the browser.
    Child<QPushButton>(form, "BldPrnBtn")->click();
    Settle();
    const QString page = form.StorageRoot + QStringLiteral("vornhtm.htm");
    const QString kept = workFolder + QStringLiteral("vornhtm-%1.htm").arg(language);
    QFile::remove(kept);
    if (opener.Opened.isEmpty() || !QFile::copy(page, kept))
        Fail(QStringLiteral("the report was not printed"));

    open.SetUnsaved(false);
    form.hide();
    return Failed ? 1 : 0;
}
