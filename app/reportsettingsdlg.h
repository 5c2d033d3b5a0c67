#pragma once

#include "model/reportsettings.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TSettingsStore;

// The report settings of the user: the letterhead (company, address, logo, technician,
// instrument, calibration date) and the tolerance profile. It opens with what the store holds;
// OK checks the custom tolerances (whole per cents from 1 to 50) and the logo, refuses with a
// message and keeps the window open when one fails, and stores the settings; Cancel stores
// nothing.
class TReportSettingsDlg : public QDialog {
    Q_OBJECT
public:
    TReportSettingsDlg(QWidget* owner, TSettingsStore& store);

    QLabel* CompanyLab = nullptr;
    QLineEdit* CompanyEdit = nullptr;
    QLabel* AddressLab = nullptr;
    QPlainTextEdit* AddressMemo = nullptr;
    QLabel* LogoLab = nullptr;
    QLineEdit* LogoEdit = nullptr;
    QPushButton* LogoBtn = nullptr;
    QLabel* TechnicianLab = nullptr;
    QLineEdit* TechnicianEdit = nullptr;
    QLabel* InstrumentLab = nullptr;
    QLineEdit* InstrumentEdit = nullptr;
    QLabel* CalibrationLab = nullptr;
    QLineEdit* CalibrationEdit = nullptr;
    QLabel* ProfileLab = nullptr;
    QComboBox* ProfileBox = nullptr;
    QLabel* RoomTolLab = nullptr;
    QLineEdit* RoomTolEdit = nullptr;
    QLabel* BuildingTolLab = nullptr;
    QLineEdit* BuildingTolEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The profile at each entry of ProfileBox.
    static TToleranceProfile ProfileAt(int index);

private:
    void FormCreate();
    void ProfileBoxChange();
    void LogoBtnClick();
    void OKBtnClick();
    // The tolerance typed into the field, or a message box and the field marked red.
    bool ReadTolerance(QLineEdit* edit, int& percent);

    TSettingsStore& Store;
    TTolerances Custom;       // the custom figures while another profile shows its own
    bool CustomShown = false; // the fields show the custom figures
};
