#pragma once

#include "model/reportjob.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QSpinBox;

// The open project's report: status (draft, preliminary, final), report number, revision, issue
// date, and the second signature (client or witness: name, place, date). Dates are typed as
// yyyy-MM-dd, or left empty.
class TReportJobBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TReportJobBox(QWidget* parent);

    void SetJob(const TReportJob& job);
    // The fields as a job (remarks left empty); false with the field whose date cannot be read.
    bool Job(TReportJob& job, QLineEdit*& refused) const;

private:
    QComboBox* StatusBox = nullptr;
    QLineEdit* ReportNumberEdit = nullptr;
    QSpinBox* RevisionSpin = nullptr;
    QLineEdit* IssueDateEdit = nullptr;
    QComboBox* SignerRoleBox = nullptr;
    QLineEdit* SignerNameEdit = nullptr;
    QLineEdit* SignerPlaceEdit = nullptr;
    QLineEdit* SignerDateEdit = nullptr;
};
