// The Tab order of the main window, in the reading order of its bands: top to bottom and, within
// a row, left to right as the panels show them. Qt would follow the order in which the widgets
// were made, which walks the project fields column by column.

#include "app/mainform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

void TMainForm::SetTabOrder() {
    const QList<QWidget*> order = {
        LanguageCB,
        // Project panel: the top row, the fields row by row, the remarks beside them, the two
        // report buttons right of the remarks, then the row of list buttons.
        PrjEdit, PrjOpenBtn, PrjSaveBtn, ReportSettingsBtn, HelpBtn, PrjNrEdit, ClientEdit, DateBox,
        VornNrEdit, ExecuterEdit, FlowUnitBox, TempUnitBox, ShowTempBox, ShowDeviationBox, ShowBalancingBox,
        BalanceByRoomBox, NewRoundBtn, PrjRemarksMemo, PrjPrnBtn, PrjExcelBtn, FanPositionsBtn, RoomTypesBtn,
        GrilleTypesBtn, GrillePositionsBtn, GrilleSituationsBtn,
        // Building panel: the top row, the fan data, the remarks (the totals take no focus).
        BldEdit, BldOpenBtn, BldPrnBtn, BldExcelBtn, FanPosInEdit, FanPosOutEdit, FanTypeEdit, BldRemarksMemo,
        // Room panel: the grid, then the buttons below it.
        RoomList, NewRoomBtn, EditRoomBtn, DelRoomBtn, NextGrilleBtn, UpRoomBtn, DownRoomBtn};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
