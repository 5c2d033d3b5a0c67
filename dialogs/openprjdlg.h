#pragma once

// TOpenPrjDlg: the project chooser. It lists the stored projects of the storage folder, sorted
// by name ignoring case, and opens, creates, clones, imports, exports or deletes them. The
// chooser hands its result back through the caller's current project reference: Open, New,
// Clone and a completed Import set it and close the window with OK; Export and Delete leave the
// window open.

#include <QDialog>

class QFileDialog;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TVornApp;
class TVornJournal;
class TVornProject;

class TOpenPrjDlg : public QDialog {
    Q_OBJECT

public:
    // At most this many projects can be listed; at the limit nothing can be added.
    static constexpr int MaxProjects = 100;

    // Everything is borrowed from the caller: the two file dialogs of exchange files, the
    // reference through which the chosen project is handed back, and the application root.
    // The measurement journal, when given, is borrowed too: it keeps imports as snapshots and
    // offers Restore from the journal.
    TOpenPrjDlg(QWidget* owner, QFileDialog& exportDlg, QFileDialog& importDlg, TVornProject*& currentProject,
                TVornApp& app, TVornJournal* journal = nullptr);

    // The enabling rule of the buttons, from the selection and the number of entries.
    void PrjBoxClick();
    // Open: the selected project becomes the current one and is read again from storage.
    void PrjBoxDblClick();
    void NewBtnClick();
    void CloneBtnClick();
    void ImpBtnClick();
    void ExpBtnClick();
    void DelBtnClick();
    // Restore from the journal: lists the journal's projects that the storage lacks; the chosen
    // one is written back into storage and opened.
    void RestoreBtnClick();
    // The journal projects the storage lacks, sorted.
    QStringList RestorableProjects() const;

    // The project of the selected entry, or nullptr.
    TVornProject* SelectedProject() const;

    QListWidget* PrjBox = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* ImpBtn = nullptr;
    QPushButton* CloneBtn = nullptr;
    QPushButton* ExpBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* RestoreBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void reject() override;

private:
    void FormCreate();
    void FillPrjBox();
    // Inserts an entry at its place in the order of the texts, ignoring case.
    void AddEntry(const QString& text, TVornProject* project);
    // Appends a new project under the generated name and makes it the current one.
    TVornProject* CreateProject();
    // Both file dialogs open next time in the folder of the given file.
    void RememberFolder(const QString& file);
    // Says that an import or export failed: the file and what went wrong.
    void ShowFileFailure(const QString& file, const QString& error);

    QFileDialog& ExportDlg;
    QFileDialog& ImportDlg;
    TVornProject*& CurrentProject;
    TVornApp& App;
    TVornJournal* Journal = nullptr;
};
