#include "dialogs/diskselectdlg.h"

#include "dialogs/catalogue.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/copyfolder.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"
#include "platform/core/programlocation.h"
#include "platform/removablevolumes.h"
#include "xml/formattext.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TDiskSelectDlg::TDiskSelectDlg(QWidget* owner, TStorageTarget& target, const TRemovableVolumes& volumes,
                               const TProgramLocation& location, TFolderCopier& copier)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Target(target)
    , Volumes(volumes)
    , Location(location)
    , Copier(copier) {
    setObjectName(QStringLiteral("DiskSelectDlg"));
    Target = TStorageTarget::None();

    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::StyledPanel);
    Bevel->setFrameShadow(QFrame::Sunken);

    DiskLab = new QLabel(Bevel);
    DiskLab->setObjectName(QStringLiteral("DiskLab"));
    DiskLab->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    DiskLab->setWordWrap(true);
    DiskLab->setTextFormat(Qt::PlainText);
    DiskLab->setMinimumSize(265, 41);

    DiskBox = new QComboBox(Bevel);
    DiskBox->setObjectName(QStringLiteral("DiskBox"));
    DiskBox->setEditable(false);
    // A mount path is longer than a drive letter: the list takes the bevel's width.
    DiskBox->setMinimumWidth(75);
    DiskBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DiskBox->installEventFilter(this);

    OKBtn = NewNavyButton(this, "OKBtn");
    // Return answers OK although the buttons take no focus; Escape gives Cancel.
    OKBtn->setDefault(true);
    CancelBtn = NewNavyButton(this, "CancelBtn");

    auto* inside = new QVBoxLayout(Bevel);
    inside->setContentsMargins(15, 11, 15, 12);
    inside->setSpacing(10);
    inside->addWidget(DiskLab);
    inside->addWidget(DiskBox);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 14);
    layout->setSpacing(14);
    layout->addWidget(Bevel, 1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TDiskSelectDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDiskSelectDlg::reject);
    connect(DiskBox, &QComboBox::currentIndexChanged, this, &TDiskSelectDlg::DiskBoxChange);

    ApplyDialogStyle(this);
    FormCreate();

    // 313 pixels wide; taller when the explanation needs more lines in the chosen language.
    setFixedWidth(313);
    setFixedHeight(qMax(159, layout->heightForWidth(313)));
}

void TDiskSelectDlg::FormCreate() {
    setWindowTitle(CatalogueText("SELECT_SDCARD"));
    DiskLab->setText(CatalogueText("SELECT_SDCARD_TEXT"));
    // The list is named after the window; the text above it says what the choice means.
    DiskBox->setAccessibleName(windowTitle());
    DiskBox->setAccessibleDescription(DiskLab->text());
    OKBtn->setText(CatalogueText("OK"));
    CancelBtn->setText(CatalogueText("CANCEL"));
    for (const QString& mountPoint : Volumes.MountPoints())
        DiskBox->addItem(mountPoint, mountPoint);
    // The hard disk has an entry of its own after the cards, without a mount point. Without a
    // card it is the only choice and is shown chosen; with cards the user picks one.
    DiskBox->addItem(CatalogueText("THIS_COMPUTER"), QString());
    DiskBox->setCurrentIndex(DiskBox->count() == 1 ? 0 : -1);
}

void TDiskSelectDlg::OKBtnClick() {
    if (DiskBox->currentIndex() < 0 || DiskBox->currentData().toString().isEmpty()) {
        // No volume chosen: the hard disk, in the program's folder (the user's data folder
        // when the program's folder cannot be written).
        TConfirmDlg confirm(this,
                            FormatText(CatalogueText("SELECT_HDD_CONFIRMATION"), Location.DataFolder()));
        if (confirm.exec() != ResultYes)
            return;
        Target = TStorageTarget::ProgramFolder();
        done(ResultOK);
        return;
    }

    const QString shown = DiskBox->currentText();
    const QString mountPoint = WithTrailingSlash(DiskBox->currentData().toString());
    TConfirmDlg confirm(this, FormatText(CatalogueText("SELECT_SDCARD_CONFIRMATION"), shown));
    if (confirm.exec() != ResultYes)
        return;

    // The copy handles waiting window events; the controls are locked meanwhile so that a
    // click cannot start a second copy or close the dialog in the middle of this one.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetControlsEnabled(false);
    // The card receives the program's own files, also when the user's data folder stands in
    // for the program's folder.
    const bool copied = CopyFolder(Copier, Location.Folder(), mountPoint, QStringLiteral("vorn*"));
    SetControlsEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    if (copied)
        Target = TStorageTarget::Volume(mountPoint);

    if (Target.IsNone()) {
        QMessageBox failed(QMessageBox::Warning, QStringLiteral("Vornix"),
                           FormatText(CatalogueText("INITIALIZING_SDCARD_FAILED"), shown), QMessageBox::Ok,
                           this);
        failed.setObjectName(QStringLiteral("InitializingFailedBox"));
        failed.exec();
    }
    // Closed in failure as well: start-up then ends without a storage folder.
    done(ResultOK);
}

void TDiskSelectDlg::DiskBoxChange() {
    // Choosing a volume only marks it; OK acts on it.
}

void TDiskSelectDlg::reject() {
    if (!OKBtn->isEnabled())
        return;
    // Without a storage folder the program ends: the user hears so first and may choose
    // after all. Return answers No, so that a key pressed out of habit keeps the window.
    TConfirmDlg confirm(this, CatalogueText("END_WITHOUT_STORAGE_CONFIRMATION"), TReturnAnswer::No);
    if (confirm.exec() == ResultYes)
        done(ResultCancel);
}

void TDiskSelectDlg::SetControlsEnabled(bool enabled) {
    DiskBox->setEnabled(enabled);
    OKBtn->setEnabled(enabled);
    CancelBtn->setEnabled(enabled);
}

bool TDiskSelectDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DiskBox && event->type() == QEvent::MouseButtonDblClick) {
        OKBtnClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDiskSelectDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen: at start-up the main window is not shown yet.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
