#include "dialogs/roomdlg.h"

#include "dialogs/catalogue.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"
#include "model/listchoice.h"
#include "model/vornproject.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* MarkProperty = "vornMark";

// The red mark of a count that failed the check, as the main window shows it on its fields.
const char* const RoomDlgStyleSheet = R"(
QSpinBox[vornMark="red"] { background: #ff5050; color: #ffffff; }
)";

constexpr QSize NewRoomSize(480, 259);
constexpr QSize EditSize(320, 211);

// Chooses the entry the text stands for (a stored text is upper-cased and cut: FindChoice),
// else the first entry (none in an empty list).
void ChooseOrFirst(QComboBox* box, const QStringList& entries, const QString& text, int storedLength) {
    const int index = int(FindChoice(entries, text, storedLength));
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

} // namespace

TRoomDlg::TRoomDlg(QWidget* owner, QString& roomType, int& roomCount, int& supplyCount, int& exhaustCount,
                   QString& supplyType, QString& exhaustType, const TVornProject& project, int freeRooms)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , RoomType(roomType)
    , RoomCount(roomCount)
    , SupplyCount(supplyCount)
    , ExhaustCount(exhaustCount)
    , SupplyType(supplyType)
    , ExhaustType(exhaustType)
    , Editing(roomCount > 0) {
    setObjectName(QStringLiteral("RoomDlg"));

    auto label = [this](const char* name) {
        auto* lab = new QLabel(this);
        lab->setObjectName(QString::fromLatin1(name));
        return lab;
    };
    auto spin = [this](const char* name) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(64);
        return box;
    };
    auto list = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(false);
        box->setMinimumWidth(110);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return box;
    };
    TypeLab = label("TypeLab");
    TypeBox = list("TypeBox");
    RoomsLab = label("RoomsLab");
    RoomsSpin = spin("RoomsSpin");
    GrillesInLab = label("GrillesInLab");
    GrillesInSpin = spin("GrillesInSpin");
    GrillesOutLab = label("GrillesOutLab");
    GrillesOutSpin = spin("GrillesOutSpin");
    GrilleTypeLab = label("GrilleTypeLab");
    TypeInBox = list("TypeInBox");
    TypeOutBox = list("TypeOutBox");
    // Each label names its field for the keyboard and for screen readers.
    TypeLab->setBuddy(TypeBox);
    RoomsLab->setBuddy(RoomsSpin);
    GrillesInLab->setBuddy(GrillesInSpin);
    GrillesOutLab->setBuddy(GrillesOutSpin);
    GrilleTypeLab->setBuddy(TypeInBox);

    // Tab follows the rows: a count, then the grille type of that kind beside it.
    const QWidget* chain[] = {TypeBox, RoomsSpin, GrillesInSpin, TypeInBox, GrillesOutSpin, TypeOutBox};
    for (size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(chain[i - 1]), const_cast<QWidget*>(chain[i]));

    OKBtn = NewNavyButton(this, "OKBtn");
    CancelBtn = NewNavyButton(this, "CancelBtn");
    // The buttons take no focus; Return still presses OK (and Escape cancels, see reject).
    OKBtn->setDefault(true);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(TypeLab, 0, 0);
    grid->addWidget(TypeBox, 0, 1, 1, 2);
    grid->addWidget(RoomsLab, 1, 0);
    grid->addWidget(RoomsSpin, 1, 1);
    grid->addWidget(GrilleTypeLab, 2, 2);
    grid->addWidget(GrillesInLab, 3, 0);
    grid->addWidget(GrillesInSpin, 3, 1);
    grid->addWidget(TypeInBox, 3, 2);
    grid->addWidget(GrillesOutLab, 4, 0);
    grid->addWidget(GrillesOutSpin, 4, 1);
    grid->addWidget(TypeOutBox, 4, 2);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TRoomDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ResultCancel); });
    connect(GrillesInSpin, &QSpinBox::valueChanged, this, &TRoomDlg::GrillesInSpinChange);
    connect(GrillesOutSpin, &QSpinBox::valueChanged, this, &TRoomDlg::GrillesInSpinChange);

    ApplyDialogStyle(this);
    setStyleSheet(styleSheet() + QString::fromLatin1(RoomDlgStyleSheet));
    FormCreate(project, freeRooms);
}

void TRoomDlg::FormCreate(const TVornProject& project, int freeRooms) {
    setWindowTitle(CatalogueText("ROOM"));
    TypeLab->setText(CatalogueText("ROOM_TYPE"));
    RoomsLab->setText(CatalogueText("NUMBER_OF_ROOMS"));
    GrilleTypeLab->setText(CatalogueText("DEFAULT_GRILLE"));
    GrillesInLab->setText(CatalogueText("NUMBER_OF_GRILLES_IN"));
    GrillesOutLab->setText(CatalogueText("NUMBER_OF_GRILLES_OUT"));
    // One label stands above both grille type lists: screen readers hear which kind each sets.
    const QString grilleType = GrilleTypeLab->text() + QStringLiteral(", ");
    TypeInBox->setAccessibleName(grilleType + CatalogueText("SUPPLY"));
    TypeOutBox->setAccessibleName(grilleType + CatalogueText("EXHAUST"));
    OKBtn->setText(CatalogueText("OK"));
    CancelBtn->setText(CatalogueText("CANCEL"));

    for (QWidget* w :
         std::initializer_list<QWidget*>{RoomsLab, RoomsSpin, GrilleTypeLab, TypeInBox, TypeOutBox})
        w->setVisible(!Editing);

    TypeBox->addItems(project.RoomTypes);
    ChooseOrFirst(TypeBox, project.RoomTypes, RoomType, StoredRoomTypeLength);
    TypeInBox->addItems(project.GrilleTypes);
    TypeOutBox->addItems(project.GrilleTypes);
    ChooseOrFirst(TypeInBox, project.GrilleTypes, SupplyType, StoredChoiceLength);
    ChooseOrFirst(TypeOutBox, project.GrilleTypes, ExhaustType, StoredChoiceLength);

    // Ranges before values: a spin box clamps a value to the range it has at the time. A room
    // that already holds more grilles of a kind than a new one may get keeps that count as its
    // limit, so that OK never drops grilles the user did not ask to remove.
    if (Editing) {
        RoomsSpin->setRange(1, std::max(1, RoomCount));
        RoomsSpin->setValue(RoomCount);
        GrillesInSpin->setRange(0, std::max(MaxGrillesOfAKind, SupplyCount));
        GrillesInSpin->setValue(SupplyCount);
        GrillesOutSpin->setRange(0, std::max(MaxGrillesOfAKind, ExhaustCount));
        GrillesOutSpin->setValue(ExhaustCount);
    } else {
        // The building's room list takes at most MaxRooms live rooms.
        RoomsSpin->setRange(1, std::clamp(freeRooms, 1, MaxRooms));
        RoomsSpin->setValue(1);
        for (QSpinBox* s : {GrillesInSpin, GrillesOutSpin}) {
            s->setRange(0, MaxGrillesOfAKind);
            s->setValue(1);
        }
    }

    layout()->activate();
    const QSize designed = Editing ? EditSize : NewRoomSize;
    setFixedSize(designed.expandedTo(layout()->minimumSize()));
}

void TRoomDlg::OKBtnClick() {
    if (TypeBox->currentIndex() < 0 || TypeInBox->currentIndex() < 0 || TypeOutBox->currentIndex() < 0)
        return;
    // At least one grille, and no more than a room keeps on the card.
    const int grilles = GrillesInSpin->value() + GrillesOutSpin->value();
    if (grilles <= 0 || grilles > MaxGrilles) {
        MarkRed(GrillesInSpin);
        MarkRed(GrillesOutSpin);
        return;
    }
    RoomType = TypeBox->currentText();
    RoomCount = RoomsSpin->value();
    SupplyCount = GrillesInSpin->value();
    SupplyType = TypeInBox->currentText();
    ExhaustCount = GrillesOutSpin->value();
    ExhaustType = TypeOutBox->currentText();
    done(ResultOK);
}

void TRoomDlg::reject() {
    // Escape and the close box end the dialog like its Cancel button.
    done(ResultCancel);
}

void TRoomDlg::MarkRed(QWidget* field) {
    if (IsMarkedRed(field))
        return;
    field->setProperty(MarkProperty, QStringLiteral("red"));
    // A dynamic property takes effect in the style sheet only after the widget is polished again.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
}

bool TRoomDlg::IsMarkedRed(const QWidget* field) {
    return field->property(MarkProperty).toString() == QLatin1String("red");
}
