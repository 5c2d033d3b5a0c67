// The print and spreadsheet buttons of the project and building panels. Reports never use the
// open project itself: each click works on a full copy, so unsaved edits are printed and
// neither the tree, the unsaved mark nor storage changes.

#include "app/mainform.h"
#include "app/reportprogressdlg.h"
#include "app/reportsettingsdlg.h"
#include "app/selectbldsdlg.h"

#include "dialogs/catalogue.h"
#include "dialogs/dialogresult.h"
#include "journal/vornjournal.h"
#include "model/report.h"
#include "model/reportsettings.h"
#include "model/reportsettingsxml.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"
#include "platform/desktopopener.h"
#include "xml/formattext.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// The settings are read again by every report; the window's verdicts are shown again with the
// tolerances as they are now.
void TMainForm::ReportSettingsBtnClick() {
    TReportSettingsDlg dialog(this, Settings, Journal.get(), Open->Project());
    dialog.exec();
    RefreshVerdicts();
}

void TMainForm::PrjPrnBtnClick() {
    ProjectReport(ReportKind::Print);
}

void TMainForm::PrjExcelBtnClick() {
    ProjectReport(ReportKind::Spreadsheet);
}

void TMainForm::BldPrnBtnClick() {
    BuildingReport(ReportKind::Print);
}

void TMainForm::BldExcelBtnClick() {
    BuildingReport(ReportKind::Spreadsheet);
}

void TMainForm::ProjectReport(const QString& kind) {
    if (!Open->Project())
        return;
    const std::unique_ptr<TVornProject> report = MakeReportProject(*Open->Project());
    TSelectBldsDlg select(this, *report);
    if (select.exec() != ResultOK)
        return;
    RunReport(*report, kind);
}

void TMainForm::BuildingReport(const QString& kind) {
    if (!Open->Project() || !Open->Building())
        return;
    // By position: the copy's entries carry the names of the last save, so the shown
    // building's name may be none of them.
    const int position = LiveBuildingPosition(*Open->Project(), Open->Building());
    if (position < 0)
        return;
    const std::unique_ptr<TVornProject> report = MakeReportProject(*Open->Project());
    KeepOnlyBuilding(*report, position);
    RunReport(*report, kind);
}

void TMainForm::RunReport(TVornProject& report, const QString& kind) {
    // Read at each report: the settings may have changed since the last one. The records, the
    // settings and the catalogue are read here; the style sheet runs under the progress window,
    // which the user can cancel, within the time, output and memory limits, in a process of its
    // own that a stop ends (vornix-card); a thread of the window waits for it.
    TReportSettings settings = ReadReportSettings(Settings).Settings;
    // The project's report status and its grilles' remarks, as the journal keeps them.
    if (Journal && Open->Project())
        settings.Job = Journal->ReportJob(*Open->Project());
    if (settings.Job.Status == TReportStatus::Final) {
        if (const QStringList unfinished = UnfinishedGrilles(report); !unfinished.isEmpty()) {
            QMessageBox::information(this, windowTitle(), FinalRefusal(unfinished));
            return;
        }
    }
    // A record whose card file could not be read would be printed with empty figures.
    if (const QString unread = UnreadReportError(report); !unread.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), FormatText(CatalogueText("REPORT_FAILED"), unread));
        return;
    }
    const QString text = PrepareReportDocument(report, PrjPanel->TempShown(), settings);
    const QString folder = StorageRoot;
    if (text.isEmpty()) {
        QMessageBox::warning(
            this, windowTitle(),
            FormatText(CatalogueText("REPORT_FAILED"), UnwritableReportError(report, folder, kind)));
        return;
    }
    TransformControl control(ReportTimeLimit, ReportOutputLimit, ReportMemoryLimit);
    control.SetHelper(ReportHelper.isEmpty()
                          ? QCoreApplication::applicationDirPath() + QStringLiteral("/vornix-card")
                          : ReportHelper);
    TReportResult result;
    TReportProgressDlg progress(
        this, [&] { result = WriteReportFiles(text, folder, kind, &control); },
        [&control] { control.Cancel(); });
    progress.exec();
    ResolveReportMessage(result);
    if (result.Cancelled)
        return;
    if (!result.Ok) {
        QMessageBox::warning(this, windowTitle(), FormatText(CatalogueText("REPORT_FAILED"), result.Error));
        return;
    }
    // The report was made without the logo of the settings: the user learns which file and why.
    const QString logo = UnusableLogo(settings);
    if (!logo.isEmpty())
        QMessageBox::information(this, windowTitle(),
                                 FormatText(CatalogueText("LOGO_LEFT_OUT"), QDir::toNativeSeparators(logo)));
    if (!QFileInfo(result.OutputPath).isFile())
        return;
    // Without a program for the file the click would end in silence: the user is told where
    // the written file lies, to open it by other means.
    if (!Opener->Open(result.OutputPath))
        QMessageBox::information(
            this, windowTitle(),
            FormatText(CatalogueText("OUTPUT_NOT_OPENED"), QDir::toNativeSeparators(result.OutputPath)));
}
