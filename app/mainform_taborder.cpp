// The Tab order of the main window, in the reading order of its bands: top to bottom and, within
// a row, left to right as the panels show them. Qt would follow the order in which the widgets
// were made, which walks the project fields column by column.

#include "app/bldpanel.h"
#include "app/mainform.h"
#include "app/topband.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

void TMainForm::SetTabOrder() {
    QList<QWidget*> order = {TopBand->TabFirst()};
    order += PrjPanel->TabChain();
    order += BldPanel->TabChain();
    order += RoomsPanel->TabChain();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
