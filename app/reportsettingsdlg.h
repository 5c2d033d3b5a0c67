#pragma once

#include "model/reportsettings.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TInstrumentsEdit;
class TReportJobBox;
class TSettingsStore;
class TVornJournal;
class TVornProject;

// The report settings of the user: the letterhead (company, address, logo, and the default
// technician and instrument of a project without its own), the tolerance profile and the firm's
// instruments; with an open, stored project and the journal also that project's report (status,
// number, revision, issue date, second signature), kept in the journal. It opens with what the
// store and the journal hold; OK checks the custom tolerances (whole per cents from 1 to 50), the
// logo, the instruments and the dates, refuses with a message and keeps the window open when one
// fails, and stores the settings and the project's report; Cancel stores nothing.
class TReportSettingsDlg : public QDialog {
    Q_OBJECT
public:
    TReportSettingsDlg(QWidget* owner, TSettingsStore& store, TVornJournal* journal = nullptr,
                       const TVornProject* project = nullptr);

    // The profile at each entry of ProfileBox.
    static TToleranceProfile ProfileAt(int index);

private:
    void FormCreate();
    void ProfileBoxChange();
    void LogoBtnClick();
    void OKBtnClick();
    // The tolerance typed into the field, or a message box and the field marked red.
    bool ReadTolerance(QLineEdit* edit, int& percent);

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
    QLabel* InstrumentsLab = nullptr;
    TInstrumentsEdit* InstrumentsEdit = nullptr;
    TReportJobBox* ReportJobBox = nullptr; // nullptr without a stored project and a usable journal
    QLabel* ProfileLab = nullptr;
    QComboBox* ProfileBox = nullptr;
    QLabel* RoomTolLab = nullptr;
    QLineEdit* RoomTolEdit = nullptr;
    QLabel* BuildingTolLab = nullptr;
    QLineEdit* BuildingTolEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    TSettingsStore& Store;
    TVornJournal* Journal = nullptr;
    const TVornProject* Project = nullptr;
    QString StoredCalibrationDate; // kept as stored: a report prints the instrument entry's
    TTolerances Custom;            // the custom figures while another profile shows its own
    bool CustomShown = false;      // the fields show the custom figures
};
