/*
 * Gives tests and previews typed access to the main window's widgets by objectName, through one
 * template, FormChild, that every named getter calls with its widget's class and name. Each call
 * walks the object tree under the given form again and nothing is cached, so a getter returns the
 * widget present at the moment of the call. A lookup that finds nothing of that class and name
 * stops the process through qFatal, naming the class sought, the name and the form's class.
 * GridModel and GridDelegate go one step further, through RoomList, to the view's model and item
 * delegate, and are fatal in the same way when those are of another class.
 */
#pragma once

// The main window's widgets for tests and benchmarks, found as a user finds them: by their
// objectName, anywhere under the window, rather than through the window's members. Each function
// is named as the widget's objectName and returns it with its own class. A widget that is not
// there (renamed, of another class, never made) ends the test program with a message naming it,
// so that it never turns into a null pointer crash somewhere later.

#include "app/bldpanel.h"
#include "app/prjpanel.h"
#include "app/roomlistdelegate.h"
#include "app/roomlistmodel.h"
#include "app/roomspanel.h"
#include "app/topband.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTreeView>
#include <QtGlobal>

// The child of `form` of class T named `name`, at any depth; a missing one is fatal.
template <class T> T* FormChild(const QObject& form, const char* name) {
    // findChild searches at any depth by default and matches through qobject_cast, so a widget of
    // a subclass of T also qualifies, while one with the right name but an unrelated class is
    // skipped as if absent; when several match, which one comes back is left to findChild.
    T* child = form.findChild<T*>(QLatin1String(name));
    // qFatal does not return, so callers never receive null; T::staticMetaObject names the class
    // asked for and form.metaObject() the form's most derived class, so the message reads like: No
    // QLineEdit named "PrjEdit" under the form's class.
    if (child == nullptr)
        qFatal("No %s named \"%s\" under the %s", T::staticMetaObject.className(), name,
               form.metaObject()->className());
    return child;
}

// The panels are named as the bands of the window, and are found as their own classes.

// Top band.
inline TTopBand* TopPanel(const QObject& form) {
    // Asking for TTopBand rather than QWidget also checks the panel's class: a plain frame named
    // TopPanel ends the program here.
    return FormChild<TTopBand>(form, "TopPanel");
}
inline QLabel* LogoPicture(const QObject& form) {
    return FormChild<QLabel>(form, "LogoPicture");
}
inline QLabel* Label1(const QObject& form) {
    return FormChild<QLabel>(form, "Label1");
}
inline QLabel* VersionLab(const QObject& form) {
    return FormChild<QLabel>(form, "VersionLab");
}
inline QLabel* CardStateLab(const QObject& form) {
    return FormChild<QLabel>(form, "CardStateLab");
}
inline QComboBox* LanguageCB(const QObject& form) {
    return FormChild<QComboBox>(form, "LanguageCB");
}

// Project panel.
inline TPrjPanel* PrjPanel(const QObject& form) {
    return FormChild<TPrjPanel>(form, "PrjPanel");
}
inline QLabel* PrjLab(const QObject& form) {
    return FormChild<QLabel>(form, "PrjLab");
}
inline QLineEdit* PrjEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "PrjEdit");
}
inline QPushButton* PrjOpenBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "PrjOpenBtn");
}
inline QPushButton* PrjSaveBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "PrjSaveBtn");
}
inline QPushButton* ReportSettingsBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "ReportSettingsBtn");
}
inline QPushButton* HelpBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "HelpBtn");
}
inline QLineEdit* PrjNrEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "PrjNrEdit");
}
inline QLineEdit* VornNrEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "VornNrEdit");
}
inline QLineEdit* ClientEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "ClientEdit");
}
inline QLineEdit* ExecuterEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "ExecuterEdit");
}
inline QComboBox* FlowUnitBox(const QObject& form) {
    return FormChild<QComboBox>(form, "FlowUnitBox");
}
inline QComboBox* TempUnitBox(const QObject& form) {
    return FormChild<QComboBox>(form, "TempUnitBox");
}
// Asked for as QDateEdit: a bare QDateTimeEdit named DateBox does not pass qobject_cast to its
// subclass QDateEdit and would be reported missing.
inline QDateEdit* DateBox(const QObject& form) {
    return FormChild<QDateEdit>(form, "DateBox");
}
// QPlainTextEdit and QTextEdit are unrelated classes in Qt, so a QTextEdit named PrjRemarksMemo
// would be reported missing here.
inline QPlainTextEdit* PrjRemarksMemo(const QObject& form) {
    return FormChild<QPlainTextEdit>(form, "PrjRemarksMemo");
}
// A QCheckBox is required; a QPushButton made checkable under this name would not be found.
inline QCheckBox* ShowTempBox(const QObject& form) {
    return FormChild<QCheckBox>(form, "ShowTempBox");
}
inline QCheckBox* ShowDeviationBox(const QObject& form) {
    return FormChild<QCheckBox>(form, "ShowDeviationBox");
}
inline QPushButton* NewRoundBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "NewRoundBtn");
}
inline QCheckBox* ShowBalancingBox(const QObject& form) {
    return FormChild<QCheckBox>(form, "ShowBalancingBox");
}
inline QCheckBox* BalanceByRoomBox(const QObject& form) {
    return FormChild<QCheckBox>(form, "BalanceByRoomBox");
}
inline QPushButton* PrjPrnBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "PrjPrnBtn");
}
inline QPushButton* PrjExcelBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "PrjExcelBtn");
}
inline QPushButton* FanPositionsBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "FanPositionsBtn");
}
inline QPushButton* RoomTypesBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "RoomTypesBtn");
}
inline QPushButton* GrilleTypesBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "GrilleTypesBtn");
}
inline QPushButton* GrillePositionsBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "GrillePositionsBtn");
}
inline QPushButton* GrilleSituationsBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "GrilleSituationsBtn");
}

// Building panel.
inline TBldPanel* BldPanel(const QObject& form) {
    // findChild also finds hidden widgets, so this returns the panel whether or not it is shown;
    // visibility is for the caller to set or check, as the preview does with setVisible.
    return FormChild<TBldPanel>(form, "BldPanel");
}
inline QLabel* BldLab(const QObject& form) {
    return FormChild<QLabel>(form, "BldLab");
}
inline QLineEdit* BldEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "BldEdit");
}
inline QPushButton* BldOpenBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "BldOpenBtn");
}
inline QPushButton* BldPrnBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "BldPrnBtn");
}
inline QPushButton* BldExcelBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "BldExcelBtn");
}
inline QLabel* FanPosInLab(const QObject& form) {
    return FormChild<QLabel>(form, "FanPosInLab");
}
// Named Edit but asked for as QComboBox; the class passed to FormChild, not the name, decides what
// is accepted.
inline QComboBox* FanPosInEdit(const QObject& form) {
    return FormChild<QComboBox>(form, "FanPosInEdit");
}
inline QLabel* FanPosOutLab(const QObject& form) {
    return FormChild<QLabel>(form, "FanPosOutLab");
}
inline QComboBox* FanPosOutEdit(const QObject& form) {
    return FormChild<QComboBox>(form, "FanPosOutEdit");
}
inline QLabel* FanTypeLab(const QObject& form) {
    return FormChild<QLabel>(form, "FanTypeLab");
}
inline QLineEdit* FanTypeEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "FanTypeEdit");
}
inline QLabel* BldRemarksLab(const QObject& form) {
    return FormChild<QLabel>(form, "BldRemarksLab");
}
inline QPlainTextEdit* BldRemarksMemo(const QObject& form) {
    return FormChild<QPlainTextEdit>(form, "BldRemarksMemo");
}
inline QLabel* DesignLab(const QObject& form) {
    return FormChild<QLabel>(form, "DesignLab");
}
inline QLabel* MeasuredLab(const QObject& form) {
    return FormChild<QLabel>(form, "MeasuredLab");
}
inline QLabel* ExhaustLab(const QObject& form) {
    return FormChild<QLabel>(form, "ExhaustLab");
}
inline QLineEdit* DesignResultEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "DesignResultEdit");
}
inline QLineEdit* DesignSupplyEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "DesignSupplyEdit");
}
inline QLineEdit* DesignExhaustEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "DesignExhaustEdit");
}
inline QLineEdit* MeasuredResultEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "MeasuredResultEdit");
}
inline QLineEdit* MeasuredSupplyEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "MeasuredSupplyEdit");
}
inline QLineEdit* MeasuredExhaustEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "MeasuredExhaustEdit");
}
inline QLabel* DeviationLab(const QObject& form) {
    return FormChild<QLabel>(form, "DeviationLab");
}
inline QLineEdit* SupplyDeviationEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "SupplyDeviationEdit");
}
inline QLineEdit* ExhaustDeviationEdit(const QObject& form) {
    return FormChild<QLineEdit>(form, "ExhaustDeviationEdit");
}
inline QLabel* BalancingLab(const QObject& form) {
    return FormChild<QLabel>(form, "BalancingLab");
}
inline QLabel* CompletenessLab(const QObject& form) {
    return FormChild<QLabel>(form, "CompletenessLab");
}

// Room panel.
inline TRoomsPanel* RoomsPanel(const QObject& form) {
    return FormChild<TRoomsPanel>(form, "RoomsPanel");
}
// Taken as QTreeView, the class the row helpers work through; GridModel and GridDelegate both
// start from it, so a missing grid is reported under its own name before any model or delegate
// check.
inline QTreeView* RoomList(const QObject& form) {
    return FormChild<QTreeView>(form, "RoomList");
}
inline QPushButton* NewRoomBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "NewRoomBtn");
}
inline QPushButton* EditRoomBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "EditRoomBtn");
}
inline QPushButton* DelRoomBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "DelRoomBtn");
}
inline QPushButton* UpRoomBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "UpRoomBtn");
}
inline QPushButton* DownRoomBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "DownRoomBtn");
}
inline QPushButton* NextGrilleBtn(const QObject& form) {
    return FormChild<QPushButton>(form, "NextGrilleBtn");
}

// The grid's model and delegate (the window's own, behind RoomList).
inline TRoomListModel* GridModel(const QObject& form) {
    // model() is null when no model is set and qobject_cast of null yields null, so that case and
    // a model of another class, a proxy model in between included, end in the same fatal message.
    auto* model = qobject_cast<TRoomListModel*>(RoomList(form)->model());
    if (model == nullptr)
        qFatal("The grid \"RoomList\" shows no TRoomListModel");
    return model;
}
inline TRoomListDelegate* GridDelegate(const QObject& form) {
    // itemDelegate() is the view-wide delegate; delegates set only for certain columns or rows are
    // not looked at here.
    auto* delegate = qobject_cast<TRoomListDelegate*>(RoomList(form)->itemDelegate());
    if (delegate == nullptr)
        qFatal("The grid \"RoomList\" has no TRoomListDelegate");
    return delegate;
}
