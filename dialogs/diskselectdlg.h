#pragma once

#include "dialogs/storagetarget.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TFolderCopier;
class TProgramLocation;
class TRemovableVolumes;

// Asks where the storage folder is to live when no card with the program was found: in the
// program's own folder on the hard disk (no volume chosen), or on a removable volume, which
// the dialog prepares by copying the program's "vorn*" entries onto it. It leaves its answer in
// the caller's target: the program-folder mark, the prepared volume, or none (cancelled, or
// the preparation failed).
class TDiskSelectDlg : public QDialog {
    Q_OBJECT
public:
    TDiskSelectDlg(QWidget* owner, TStorageTarget& target, const TRemovableVolumes& volumes,
                   const TProgramLocation& location, TFolderCopier& copier);

    QFrame* Bevel = nullptr;
    QLabel* DiskLab = nullptr;
    // The removable volumes' mount points, then "this computer" (the hard disk, as is no choice).
    QComboBox* DiskBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The OK button, or a double click in the volume list.
    void OKBtnClick();
    void DiskBoxChange();

public slots:
    // Cancel, Escape or the window manager's close: asks whether the program is to end without
    // a storage folder, and closes with Cancel on Yes.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void SetControlsEnabled(bool enabled);

    TStorageTarget& Target;
    const TRemovableVolumes& Volumes;
    const TProgramLocation& Location;
    TFolderCopier& Copier;
};
