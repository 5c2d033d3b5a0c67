// Fuzzes ImportProject: arbitrary bytes as an exchange file. Whatever the content, the import
// must neither crash nor misbehave under the sanitizers, and a project it accepts must export
// again (every text it took in is one an exchange document can carry).

#include "model/exchange.h"
#include "model/vornproject.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string& InputFile() {
    static std::string file;
    return file;
}

void RemoveInputFile() {
    ::unlink(InputFile().c_str());
}

// One file per fuzzing process, removed when the process ends.
const QString& InputPath() {
    static const QString path = [] {
        const char* tmp = std::getenv("TMPDIR");
        const QString p = QString::fromLocal8Bit(tmp && *tmp ? tmp : "/tmp") +
                          QStringLiteral("/fuzz_import_%1.vorn").arg(::getpid());
        InputFile() = p.toLocal8Bit().toStdString();
        std::atexit(RemoveInputFile);
        return p;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray path = InputPath().toLocal8Bit();
    FILE* file = std::fopen(path.constData(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written)
        return 0;

    TVornProject project(QStringLiteral("FUZZ"), nullptr);
    if (ImportProject(&project, InputPath())) {
        QStringList lines;
        if (!project.WriteXml(lines))
            std::abort();
    }
    return 0;
}
