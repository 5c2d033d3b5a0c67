#pragma once

// The widgets of the program's own dialogs for tests, found by their objectName under the dialog
// as formwidgets.h finds the main window's: each function is named as the widget's objectName and
// returns it with its own class, and a widget that is not there ends the test program with a
// message naming it. Dialogs that name a widget alike (OKBtn, CancelBtn) share one function.

#include "formwidgets.h"

#include "app/instrumentsedit.h"
#include "app/reportjobbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

// Buttons of several dialogs.
inline QPushButton* OKBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "OKBtn");
}
inline QPushButton* CancelBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "CancelBtn");
}

// List editor (TEditDatabaseDlg).
inline QListWidget* ItemBox(const QObject& dlg) {
    return FormChild<QListWidget>(dlg, "ItemBox");
}
inline QPushButton* EditBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "EditBtn");
}
inline QPushButton* NewBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "NewBtn");
}
inline QPushButton* DelBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "DelBtn");
}
inline QPushButton* CloseBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "CloseBtn");
}
inline QPushButton* UpBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "UpBtn");
}
inline QPushButton* DownBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "DownBtn");
}

// Item editor (TEditItemDlg).
inline QLabel* ItemLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "ItemLab");
}
inline QLineEdit* ItemEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "ItemEdit");
}

// Grille remark (TGrilleRemarkDlg).
inline QLabel* RemarkLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "RemarkLab");
}
inline QLineEdit* RemarkEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "RemarkEdit");
}

// Building selection of the project's reports (TSelectBldsDlg).
inline QListWidget* BldBox(const QObject& dlg) {
    return FormChild<QListWidget>(dlg, "BldBox");
}
inline QPushButton* PrnBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "PrnBtn");
}

// Report progress (TReportProgressDlg).
inline QProgressBar* ProgressBar(const QObject& dlg) {
    return FormChild<QProgressBar>(dlg, "ProgressBar");
}

// Report settings (TReportSettingsDlg).
inline QLabel* CompanyLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "CompanyLab");
}
inline QLineEdit* CompanyEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "CompanyEdit");
}
inline QLabel* AddressLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "AddressLab");
}
inline QPlainTextEdit* AddressMemo(const QObject& dlg) {
    return FormChild<QPlainTextEdit>(dlg, "AddressMemo");
}
inline QLabel* LogoLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "LogoLab");
}
inline QLineEdit* LogoEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "LogoEdit");
}
inline QPushButton* LogoBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "LogoBtn");
}
inline QLabel* TechnicianLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "TechnicianLab");
}
inline QLineEdit* TechnicianEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "TechnicianEdit");
}
inline QLabel* InstrumentLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "InstrumentLab");
}
inline QLineEdit* InstrumentEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "InstrumentEdit");
}
inline QLabel* InstrumentsLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "InstrumentsLab");
}
inline TInstrumentsEdit* InstrumentsEdit(const QObject& dlg) {
    return FormChild<TInstrumentsEdit>(dlg, "InstrumentsEdit");
}
// Only with a stored project and a usable journal.
inline TReportJobBox* ReportJobBox(const QObject& dlg) {
    return FormChild<TReportJobBox>(dlg, "ReportJobBox");
}
inline QLabel* ProfileLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "ProfileLab");
}
inline QComboBox* ProfileBox(const QObject& dlg) {
    return FormChild<QComboBox>(dlg, "ProfileBox");
}
inline QLabel* RoomTolLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "RoomTolLab");
}
inline QLineEdit* RoomTolEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "RoomTolEdit");
}
inline QLabel* BuildingTolLab(const QObject& dlg) {
    return FormChild<QLabel>(dlg, "BuildingTolLab");
}
inline QLineEdit* BuildingTolEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "BuildingTolEdit");
}

// The instruments table (TInstrumentsEdit), on its own or in the report settings.
inline QTableWidget* InstrumentGrid(const QObject& dlg) {
    return FormChild<QTableWidget>(dlg, "InstrumentGrid");
}
inline QPushButton* AddInstrumentBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "AddInstrumentBtn");
}
inline QPushButton* DelInstrumentBtn(const QObject& dlg) {
    return FormChild<QPushButton>(dlg, "DelInstrumentBtn");
}

// The project's report (TReportJobBox), on its own or in the report settings.
inline QComboBox* StatusBox(const QObject& dlg) {
    return FormChild<QComboBox>(dlg, "StatusBox");
}
inline QLineEdit* ReportNumberEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "ReportNumberEdit");
}
inline QSpinBox* RevisionSpin(const QObject& dlg) {
    return FormChild<QSpinBox>(dlg, "RevisionSpin");
}
inline QLineEdit* IssueDateEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "IssueDateEdit");
}
inline QComboBox* SignerRoleBox(const QObject& dlg) {
    return FormChild<QComboBox>(dlg, "SignerRoleBox");
}
inline QLineEdit* SignerNameEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "SignerNameEdit");
}
inline QLineEdit* SignerPlaceEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "SignerPlaceEdit");
}
inline QLineEdit* SignerDateEdit(const QObject& dlg) {
    return FormChild<QLineEdit>(dlg, "SignerDateEdit");
}
