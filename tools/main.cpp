// vornix-card: the command-line card tool. See CardToolHelp() for what it does.

#include "tools/cardtool.h"
#include "xml/languagexml.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    CardToolCommand command;
    const CardToolStatus parsed = ParseCardToolArguments(app.arguments().mid(1), command, err);
    if (parsed != CardToolOk)
        return parsed;
    if (command.Command == CardToolCommand::Help) {
        out << CardToolHelp();
        return CardToolOk;
    }

    QString error;
    if (!SetUpCardToolCatalogue(QCoreApplication::applicationDirPath(), error)) {
        err << "vornix-card: " << error << Qt::endl;
        return CardToolFailed;
    }
    const std::unique_ptr<TVornLanguageXml> catalogue(LanguageXml);
    const CardToolStatus status = RunCardToolCommand(command, out, err);
    out.flush();
    LanguageXml = nullptr;
    return status;
}
