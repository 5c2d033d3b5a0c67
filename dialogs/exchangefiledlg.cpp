#include "dialogs/exchangefiledlg.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

TExchangeFileDlg::TExchangeFileDlg(QWidget* owner, TKind kind)
    : QFileDialog(owner)
    , kind_(kind) {
    const bool import = kind == TKind::Import;
    setObjectName(import ? QStringLiteral("ImportDlg") : QStringLiteral("ExportDlg"));
    // The titles are the same in every language.
    setWindowTitle(import ? QStringLiteral("Import") : QStringLiteral("Export"));
    setNameFilter(QStringLiteral("*.vorn"));
    // A name typed without an extension gets ".vorn".
    setDefaultSuffix(QStringLiteral("vorn"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    if (import) {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
    } else {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // Replacing an existing file is asked about first.
        setOption(QFileDialog::DontConfirmOverwrite, false);
    }
    setSizeGripEnabled(true);
    // Qt's widget dialog leaves two of its lists without their labels: tied to them, the labels
    // name the lists for screen readers in the active language and their mnemonics reach them.
    for (const auto& [label, list] :
         {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
        auto* caption = findChild<QLabel*>(QString::fromLatin1(label));
        auto* field = findChild<QWidget*>(QString::fromLatin1(list));
        if (caption != nullptr && field != nullptr && caption->buddy() == nullptr)
            caption->setBuddy(field);
    }
}

QString TExchangeFileDlg::FileName() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void TExchangeFileDlg::accept() {
    const QString file = FileName();
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        if (!info.isDir() && !QFileInfo(info.absolutePath()).isDir()) {
            QMessageBox::warning(
                this, windowTitle(),
                tr("%1\nThe folder does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
            return;
        }
    }
    QFileDialog::accept();
}

void TExchangeFileDlg::done(int result) {
    for (QCompleter* completer : findChildren<QCompleter*>()) {
        if (QAbstractItemView* list = completer->popup(); list->isVisible())
            list->hide();
    }
    QFileDialog::done(result);
}

std::unique_ptr<TExchangeFileDlg> CreateImportDlg(QWidget* owner) {
    return std::make_unique<TExchangeFileDlg>(owner, TExchangeFileDlg::TKind::Import);
}

std::unique_ptr<TExchangeFileDlg> CreateExportDlg(QWidget* owner) {
    return std::make_unique<TExchangeFileDlg>(owner, TExchangeFileDlg::TKind::Export);
}
