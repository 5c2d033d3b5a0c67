/*
 * Builds the report group, a grid of labelled fields with the report's own data on the left and
 * the second signature on the right, and converts between those fields and a TReportJob. SetJob
 * fills the fields from a job, and Job reads them back, trimming each text and stopping at the
 * first date it cannot read. The combo boxes map by index: a status row's index is the
 * TReportStatus value cast to int, and signer role row 1 means witness.
 */
#include "app/reportjobbox.h"

#include "dialogs/catalogue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

const QLatin1String IsoDate("yyyy-MM-dd");

// Names the widget and hands it back, so creating and naming a field fit in one statement.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// An empty text is no date; anything else must be yyyy-MM-dd.
bool ReadDate(const QLineEdit* edit, QDate& date) {
    // date is always overwritten, and for an empty or unreadable text it becomes an invalid QDate.
    // Only an unreadable, non-empty text makes the result false, for example a day past the end of
    // its month.
    const QString text = edit->text().trimmed();
    date = QDate::fromString(text, IsoDate);
    return text.isEmpty() || date.isValid();
}

} // namespace

TReportJobBox::TReportJobBox(QWidget* parent)
    : QGroupBox(CatalogueText("REPORT_OF_PROJECT"), parent) {
    setObjectName(QStringLiteral("ReportJobBox"));
    StatusBox = Named(new QComboBox(this), "StatusBox");
    // The order of these items fixes the indexes that SetJob and Job convert to and from
    // TReportStatus.
    for (const char* id : {"DRAFT", "PRELIMINARY", "FINAL"})
        StatusBox->addItem(CatalogueText(id));
    ReportNumberEdit = Named(new QLineEdit(this), "ReportNumberEdit");
    RevisionSpin = Named(new QSpinBox(this), "RevisionSpin");
    RevisionSpin->setRange(0, MaxRevision); // the range before any value: no clamped preset
    IssueDateEdit = Named(new QLineEdit(this), "IssueDateEdit");
    SignerRoleBox = Named(new QComboBox(this), "SignerRoleBox");
    SignerRoleBox->addItem(CatalogueText("CLIENT"));
    SignerRoleBox->addItem(CatalogueText("WITNESS"));
    SignerNameEdit = Named(new QLineEdit(this), "SignerNameEdit");
    SignerPlaceEdit = Named(new QLineEdit(this), "SignerPlaceEdit");
    SignerDateEdit = Named(new QLineEdit(this), "SignerDateEdit");
    for (QLineEdit* date : {IssueDateEdit, SignerDateEdit})
        date->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    const std::pair<const char*, QWidget*> left[] = {{"REPORT_STATUS", StatusBox},
                                                     {"REPORT_NUMBER", ReportNumberEdit},
                                                     {"REVISION", RevisionSpin},
                                                     {"ISSUE_DATE", IssueDateEdit}};
    const std::pair<const char*, QWidget*> right[] = {{"SECOND_SIGNATURE", SignerRoleBox},
                                                      {"SIGNER_NAME", SignerNameEdit},
                                                      {"SIGNER_PLACE", SignerPlaceEdit},
                                                      {"DATE", SignerDateEdit}};
    // Each row puts the left pair in columns 0 and 1 and the right pair in columns 2 and 3. For
    // example, row 2 on side 1 puts the SIGNER_PLACE label in column 2 and SignerPlaceEdit in
    // column 3.
    for (int row = 0; row < 4; ++row) {
        for (int side = 0; side < 2; ++side) {
            const auto& [id, field] = side == 0 ? left[row] : right[row];
            auto* label = new QLabel(CatalogueText(id), this);
            // The buddy lets a mnemonic in the catalogue text move the focus to its field.
            label->setBuddy(field);
            grid->addWidget(label, row, side * 2);
            grid->addWidget(field, row, side * 2 + 1);
        }
    }
    // Only the two field columns grow with the box; the label columns keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void TReportJobBox::SetJob(const TReportJob& job) {
    StatusBox->setCurrentIndex(int(job.Status));
    ReportNumberEdit->setText(job.Number);
    RevisionSpin->setValue(job.Revision);
    // A null date gives an empty text, which ReadDate reads back as no date.
    IssueDateEdit->setText(job.IssueDate.toString(IsoDate));
    SignerRoleBox->setCurrentIndex(job.Signature.Witness ? 1 : 0);
    SignerNameEdit->setText(job.Signature.Name);
    SignerPlaceEdit->setText(job.Signature.Place);
    SignerDateEdit->setText(job.Signature.Date.toString(IsoDate));
}

bool TReportJobBox::Job(TReportJob& job, QLineEdit*& refused) const {
    // Reset first, so that parts not taken from the fields, such as remarks, are left at their
    // defaults.
    job = TReportJob();
    // Without a chosen entry the index is -1, which qBound turns into 0, so the cast always lands
    // on one of the three statuses.
    job.Status = TReportStatus(qBound(0, StatusBox->currentIndex(), 2));
    job.Number = ReportNumberEdit->text().trimmed();
    job.Revision = RevisionSpin->value();
    job.Signature.Witness = SignerRoleBox->currentIndex() == 1;
    job.Signature.Name = SignerNameEdit->text().trimmed();
    job.Signature.Place = SignerPlaceEdit->text().trimmed();
    // The issue date is read before the signer's date, so when both are unreadable refused names
    // IssueDateEdit. When only the signer's date fails, job already holds the issue date.
    for (const auto& [edit, date] :
         {std::pair{IssueDateEdit, &job.IssueDate}, std::pair{SignerDateEdit, &job.Signature.Date}}) {
        if (!ReadDate(edit, *date)) {
            refused = edit;
            return false;
        }
    }
    return true;
}
