// vornix-card: the command-line card tool. See CardToolHelp() for what it does.

#include "model/transformchild.h"
#include "tools/cardtool.h"
#include "xml/languagexml.h"

#include <QCoreApplication>

#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    // The transformation of a report, run by the program or by this tool in a process of its
    // own (model/transformchild.h).
    if (argc > 1 && std::strcmp(argv[1], TransformChildFlag) == 0) {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return RunTransformChild(arguments);
    }
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    CardToolCommand command;
    const CardToolStatus parsed = ParseCardToolArguments(app.arguments().mid(1), command, err);
    if (parsed != CardToolOk)
        return parsed;
    command.ReportHelper = QCoreApplication::applicationFilePath();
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
