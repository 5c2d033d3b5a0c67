#pragma once

// The two file dialogs of project exchange files (*.vorn): "Import" opens an existing file,
// "Export" saves one and asks before it replaces a file. Both are Qt's own widget dialogs, so
// they look the same on every desktop. The main window owns one of each and hands them to the
// project chooser, which keeps their folders in step.

#include <QFileDialog>

#include <memory>

class TExchangeFileDlg : public QFileDialog {
    Q_OBJECT

public:
    enum class TKind { Import, Export };

    TExchangeFileDlg(QWidget* owner, TKind kind);

    TKind Kind() const { return kind_; }
    // The chosen file, or empty text.
    QString FileName() const;

public slots:
    // Refuses a file whose folder does not exist.
    void accept() override;
    // Closes the file name's completion list with the dialog: it is a window of its own and
    // would otherwise stay over the owner until the next click.
    void done(int result) override;

private:
    TKind kind_;
};

// The dialogs as the main window creates them.
std::unique_ptr<TExchangeFileDlg> CreateImportDlg(QWidget* owner);
std::unique_ptr<TExchangeFileDlg> CreateExportDlg(QWidget* owner);
