/*
 * Edits the report settings held in the settings store and, for a stored project whose journal is
 * usable, that project's report job. The constructor builds the widgets, layout and connections,
 * then FormCreate fills them from ReadReportSettings and the journal. ProfileBoxChange switches
 * the tolerance fields between a fixed profile's figures and the figures kept in Custom.
 * OKBtnClick checks the tolerances, then the logo, instruments and job dates, stopping with a
 * message at the first refusal, and writes only when all pass. The calibration date is passed
 * through unchanged from what was read.
 */
#include "app/reportsettingsdlg.h"

#include "app/instrumentsedit.h"
#include "app/reportjobbox.h"

#include "dialogs/catalogue.h"
#include "dialogs/dialogstyle.h"
#include "journal/vornjournal.h"
#include "model/reportsettingsxml.h"
#include "model/vornproject.h"
#include "platform/settingsstore.h"
#include "xml/formattext.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

// Same order as the rows of ProfileBox, so a row index is an index into this array, and ProfileAt
// maps it back.
constexpr TToleranceProfile Profiles[] = {TToleranceProfile::EN12599, TToleranceProfile::Tight,
                                          TToleranceProfile::Custom, TToleranceProfile::Minimum};

// EN12599, and any value the switch does not list, both fall through to the standard's text.
const char* ProfileTextId(TToleranceProfile profile) {
    switch (profile) {
    case TToleranceProfile::Tight:
        return "PROFILE_TIGHT";
    case TToleranceProfile::Custom:
        return "PROFILE_CUSTOM";
    case TToleranceProfile::Minimum:
        return "PROFILE_MINIMUM";
    case TToleranceProfile::EN12599:
        break;
    }
    return "PROFILE_EN12599";
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* textId, QWidget* buddy) {
    auto* label = new QLabel(CatalogueText(textId), parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

void MarkRed(QWidget* widget, bool red) {
    // An empty style sheet removes the red mark set on the widget itself.
    widget->setStyleSheet(red ? QStringLiteral("background-color: #ff8080;") : QString());
}

// A stored value as the user would have typed it: its text, or its number, or else its name.
QString StoredValueText(const TSettingsStore& store, const QString& key) {
    // The key itself is the last fallback, so the refusal message still names something when the
    // stored value is neither text nor a number.
    const TTextSetting text = store.ReadText(key);
    if (text.State == TSettingState::Present)
        return text.Value;
    const TIntegerSetting number = store.ReadInteger(key);
    return number.State == TSettingState::Present ? QString::number(number.Value) : key;
}

} // namespace

TToleranceProfile TReportSettingsDlg::ProfileAt(int index) {
    // An index out of range, including -1 when nothing is chosen, counts as EN12599.
    return index >= 0 && index < int(std::size(Profiles)) ? Profiles[index] : TToleranceProfile::EN12599;
}

TReportSettingsDlg::TReportSettingsDlg(QWidget* owner, TSettingsStore& store, TVornJournal* journal,
                                       const TVornProject* project)
    : QDialog(owner)
    , Store(store)
    , Journal(journal)
    , Project(project) {
    setObjectName(QStringLiteral("ReportSettingsDlg"));
    // Only a title bar with a close button: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyDialogStyle(this);
    setWindowTitle(CatalogueText("REPORT_SETTINGS"));

    CompanyEdit = NewEdit(this, "CompanyEdit");
    CompanyLab = NewLabel(this, "CompanyLab", "COMPANY", CompanyEdit);
    AddressMemo = new QPlainTextEdit(this);
    AddressMemo->setObjectName(QStringLiteral("AddressMemo"));
    AddressMemo->setTabChangesFocus(true);
    // Tall enough for four lines of the dialog's font, plus a fixed 12.
    AddressMemo->setFixedHeight(AddressMemo->fontMetrics().lineSpacing() * 4 + 12);
    AddressLab = NewLabel(this, "AddressLab", "ADDRESS", AddressMemo);
    LogoEdit = NewEdit(this, "LogoEdit");
    LogoLab = NewLabel(this, "LogoLab", "LOGO", LogoEdit);
    LogoBtn = new QPushButton(CatalogueText("CHOOSE"), this);
    LogoBtn->setObjectName(QStringLiteral("LogoBtn"));
    LogoBtn->setAccessibleName(CatalogueText("LOGO"));
    TechnicianEdit = NewEdit(this, "TechnicianEdit");
    TechnicianLab = NewLabel(this, "TechnicianLab", "TECHNICIAN", TechnicianEdit);
    InstrumentEdit = NewEdit(this, "InstrumentEdit");
    InstrumentLab = NewLabel(this, "InstrumentLab", "INSTRUMENT", InstrumentEdit);
    InstrumentsEdit = new TInstrumentsEdit(this);
    InstrumentsLab = NewLabel(this, "InstrumentsLab", "INSTRUMENTS", nullptr);
    InstrumentsEdit->SetBuddyOf(InstrumentsLab);
    // The project's own report only for a stored project the journal can keep it for.
    if (Journal && Journal->Usable() && Project && !Project->NotStored)
        ReportJobBox = new TReportJobBox(this);
    ProfileBox = new QComboBox(this);
    ProfileBox->setObjectName(QStringLiteral("ProfileBox"));
    ProfileLab = NewLabel(this, "ProfileLab", "TOLERANCE_PROFILE", ProfileBox);
    RoomTolEdit = NewEdit(this, "RoomTolEdit");
    RoomTolLab = NewLabel(this, "RoomTolLab", "ROOM_TOLERANCE", RoomTolEdit);
    BuildingTolEdit = NewEdit(this, "BuildingTolEdit");
    BuildingTolLab = NewLabel(this, "BuildingTolLab", "BUILDING_TOLERANCE", BuildingTolEdit);
    // At most six characters can be typed, but ReadTolerance accepts only one to three digits
    // after trimming.
    for (QLineEdit* edit : {RoomTolEdit, BuildingTolEdit}) {
        edit->setMaxLength(6);
        edit->setFixedWidth(60);
        edit->setAlignment(Qt::AlignRight);
    }
    OKBtn = NewNavyButton(this, "OKBtn");
    OKBtn->setText(CatalogueText("OK"));
    OKBtn->setDefault(true);
    CancelBtn = NewNavyButton(this, "CancelBtn");
    CancelBtn->setText(CatalogueText("CANCEL"));

    auto* form = new QGridLayout(this);
    form->setContentsMargins(10, 10, 10, 10);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(6);
    int row = 0;
    form->addWidget(CompanyLab, row, 0);
    form->addWidget(CompanyEdit, row++, 1, 1, 2);
    form->addWidget(AddressLab, row, 0, Qt::AlignTop);
    form->addWidget(AddressMemo, row++, 1, 1, 2);
    form->addWidget(LogoLab, row, 0);
    form->addWidget(LogoEdit, row, 1);
    form->addWidget(LogoBtn, row++, 2);
    form->addWidget(TechnicianLab, row, 0);
    form->addWidget(TechnicianEdit, row++, 1, 1, 2);
    form->addWidget(InstrumentLab, row, 0);
    form->addWidget(InstrumentEdit, row++, 1, 1, 2);
    form->addWidget(InstrumentsLab, row, 0, Qt::AlignTop);
    form->addWidget(InstrumentsEdit, row++, 1, 1, 2);
    form->addWidget(ProfileLab, row, 0);
    form->addWidget(ProfileBox, row++, 1, 1, 2);
    form->addWidget(RoomTolLab, row, 0);
    form->addWidget(RoomTolEdit, row++, 1, Qt::AlignLeft);
    form->addWidget(BuildingTolLab, row, 0);
    form->addWidget(BuildingTolEdit, row++, 1, Qt::AlignLeft);
    // Without the job box, the button row moves up into its row.
    if (ReportJobBox)
        form->addWidget(ReportJobBox, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    form->addLayout(buttons, row, 0, 1, 3);
    form->setColumnStretch(1, 1);
    setMinimumWidth(640);

    // activated is sent only for a user's choice, so the setCurrentIndex in FormCreate does not
    // reach this handler, and FormCreate calls ProfileBoxChange itself.
    connect(ProfileBox, &QComboBox::activated, this, &TReportSettingsDlg::ProfileBoxChange);
    connect(LogoBtn, &QPushButton::clicked, this, &TReportSettingsDlg::LogoBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TReportSettingsDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TReportSettingsDlg::reject);
    // textEdited is not sent for setText, so only the user's own typing clears a mark; the text
    // ProfileBoxChange writes does not.
    for (QLineEdit* edit : {RoomTolEdit, BuildingTolEdit, LogoEdit})
        connect(edit, &QLineEdit::textEdited, edit, [edit]() { MarkRed(edit, false); });
    for (QLineEdit* edit : {RoomTolEdit, BuildingTolEdit})
        connect(edit, &QLineEdit::textEdited, edit, [edit]() { edit->setToolTip(QString()); });

    // Filled only after the connections exist. Filling fires no handlers, because textEdited and
    // activated are not sent for changes made in code.
    FormCreate();
}

void TReportSettingsDlg::FormCreate() {
    // read.Refused holds the keys whose stored values were refused. The settings hold standard
    // figures in their place.
    const TReadReportSettings read = ReadReportSettings(Store);
    const TReportSettings& settings = read.Settings;
    CompanyEdit->setText(settings.Company);
    AddressMemo->setPlainText(settings.Address);
    LogoEdit->setText(QDir::toNativeSeparators(settings.Logo));
    TechnicianEdit->setText(settings.Technician);
    InstrumentEdit->setText(settings.Instrument);
    StoredCalibrationDate = settings.CalibrationDate;
    InstrumentsEdit->SetInstruments(settings.Instruments);
    if (ReportJobBox)
        ReportJobBox->SetJob(Journal->ReportJob(*Project));
    for (const TToleranceProfile profile : Profiles) {
        const TTolerances t = ProfileTolerances(profile);
        QString text = CatalogueText(ProfileTextId(profile));
        // Custom and Minimum show no figures in their entries, because theirs are the user's typed
        // figures.
        if (profile != TToleranceProfile::Custom && profile != TToleranceProfile::Minimum)
            text += QStringLiteral(" (%1 %, %2 %)").arg(t.Room).arg(t.Building);
        ProfileBox->addItem(text);
    }
    Custom = settings.Custom;
    ProfileBox->setCurrentIndex(
        int(std::find(std::begin(Profiles), std::end(Profiles), settings.Profile) - std::begin(Profiles)));
    ProfileBoxChange();
    // A stored tolerance that was refused reads as the standard's figure and drops nothing else;
    // its field says which it was until it is edited.
    const std::pair<const char*, QLineEdit*> tolerances[] = {{"Report/RoomTolerance", RoomTolEdit},
                                                             {"Report/BuildingTolerance", BuildingTolEdit}};
    for (const auto& [key, edit] : tolerances) {
        // Marked only when the field is enabled (Custom or Minimum). Under a fixed profile the
        // field shows that profile's own figure, not the refused one.
        if (!read.Refused.contains(QLatin1String(key)) || !edit->isEnabled())
            continue;
        MarkRed(edit, true);
        edit->setToolTip(
            FormatText(CatalogueText(ToleranceRefusedTextId), StoredValueText(Store, QLatin1String(key))));
    }
}

// A fixed profile shows its figures, greyed; the custom one the figures last typed.
void TReportSettingsDlg::ProfileBoxChange() {
    const TToleranceProfile profile = ProfileAt(ProfileBox->currentIndex());
    // The minimum profile judges one-sided with the figures typed for it.
    const bool custom = profile == TToleranceProfile::Custom || profile == TToleranceProfile::Minimum;
    // Leaving Custom or Minimum for a fixed profile stores the typed figures in Custom, each only
    // if it parses and ValidTolerance accepts it. For example, 15 typed for the room, then EN12599
    // chosen, keeps Custom.Room at 15 for a later return.
    if (CustomShown && !custom) {
        // Keep what was typed for a return to the custom profile; a refused figure is kept as text.
        bool ok = false;
        const int room = RoomTolEdit->text().trimmed().toInt(&ok);
        if (ok && ValidTolerance(room))
            Custom.Room = room;
        const int building = BuildingTolEdit->text().trimmed().toInt(&ok);
        if (ok && ValidTolerance(building))
            Custom.Building = building;
    }
    // Custom and Minimum both show and edit the same Custom figures.
    const TTolerances shown = custom ? Custom : ProfileTolerances(profile);
    RoomTolEdit->setText(QString::number(shown.Room));
    BuildingTolEdit->setText(QString::number(shown.Building));
    for (QLineEdit* edit : {RoomTolEdit, BuildingTolEdit}) {
        edit->setEnabled(custom);
        MarkRed(edit, false);
    }
    CustomShown = custom;
}

void TReportSettingsDlg::LogoBtnClick() {
    const QString path = QFileDialog::getOpenFileName(
        this, CatalogueText("LOGO"), QFileInfo(LogoEdit->text()).absolutePath(),
        QStringLiteral("%1 (*.png *.jpg *.jpeg *.svg)").arg(CatalogueText("LOGO")));
    if (!path.isEmpty()) {
        LogoEdit->setText(QDir::toNativeSeparators(path));
        MarkRed(LogoEdit, false);
    }
}

bool TReportSettingsDlg::ReadTolerance(QLineEdit* edit, int& percent) {
    // Only one to three plain digits pass, so "-5" or "7.5" are refused before ValidTolerance sees
    // them, while "012" reads as 12.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString text = edit->text().trimmed();
    bool ok = digits.match(text).hasMatch();
    if (ok)
        percent = text.toInt(&ok);
    if (ok && ValidTolerance(percent))
        return true;
    MarkRed(edit, true);
    // The field gets the focus before the message, so the user can retype there once the message
    // is closed.
    edit->setFocus();
    QMessageBox::information(this, windowTitle(),
                             FormatText(CatalogueText(ToleranceRefusedTextId), edit->text()));
    return false;
}

void TReportSettingsDlg::OKBtnClick() {
    TReportSettings settings;
    settings.Company = CompanyEdit->text().trimmed();
    settings.Address = AddressMemo->toPlainText();
    settings.Logo = QDir::fromNativeSeparators(LogoEdit->text().trimmed());
    settings.Technician = TechnicianEdit->text().trimmed();
    settings.Instrument = InstrumentEdit->text().trimmed();
    settings.CalibrationDate = StoredCalibrationDate;
    settings.Profile = ProfileAt(ProfileBox->currentIndex());
    settings.Custom = Custom;
    // A fixed profile reads no fields and stores Custom unchanged. With || the building field is
    // read only after the room field passes, so only one message appears.
    if ((settings.Profile == TToleranceProfile::Custom || settings.Profile == TToleranceProfile::Minimum) &&
        (!ReadTolerance(RoomTolEdit, settings.Custom.Room) ||
         !ReadTolerance(BuildingTolEdit, settings.Custom.Building)))
        return;
    // An empty MimeType from ReadLogo counts as unreadable. An empty logo path is allowed and
    // skips this check.
    if (!settings.Logo.isEmpty() && ReadLogo(settings.Logo).MimeType.isEmpty()) {
        MarkRed(LogoEdit, true);
        QMessageBox::information(this, windowTitle(),
                                 FormatText(CatalogueText("LOGO_NOT_READABLE"), LogoEdit->text().trimmed()));
        return;
    }
    int row = 0;
    int column = 0;
    QString refused;
    // On refusal, row and column locate the offending cell, which ShowCell then brings into view.
    if (!InstrumentsEdit->Instruments(settings.Instruments, row, column, refused)) {
        InstrumentsEdit->ShowCell(row, column);
        QMessageBox::information(this, windowTitle(),
                                 FormatText(CatalogueText("INSTRUMENT_NOT_VALID"), refused));
        return;
    }
    TReportJob job;
    if (ReportJobBox) {
        QLineEdit* date = nullptr;
        if (!ReportJobBox->Job(job, date)) {
            // The date's mark goes with its next edit.
            MarkRed(date, true);
            // SingleShotConnection disconnects the lambda after the first edit. The constructor's
            // permanent connections cover only the tolerance and logo fields, not these dates.
            connect(
                date, &QLineEdit::textEdited, date, [date]() { MarkRed(date, false); },
                Qt::SingleShotConnection);
            date->setFocus();
            QMessageBox::information(this, windowTitle(),
                                     FormatText(CatalogueText("DATE_NOT_VALID"), date->text()));
            return;
        }
    }
    // The settings are written before the job. If the job write fails, the settings stay written,
    // and the dialog stays open with a warning.
    if (!WriteReportSettings(Store, settings) || (ReportJobBox && !Journal->SetReportJob(*Project, job))) {
        QMessageBox::warning(this, windowTitle(), CatalogueText("REPORT_SETTINGS_NOT_SAVED"));
        return;
    }
    // The dialog is accepted only when every check has passed and both writes succeeded.
    accept();
}
