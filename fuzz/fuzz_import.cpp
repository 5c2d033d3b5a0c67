// Fuzzes the exchange files: arbitrary bytes as a *.vorn file. Whatever the content, the import
// must neither crash nor misbehave under the sanitizers. A project it accepts must export again
// (every text it took in is one an exchange document can carry), the export must import again
// with the same records, fields and order, and exporting that gives the same file.

#include "fuzztempdir.h"
#include "recordsnapshot.h"

#include "model/exchange.h"
#include "model/vornproject.h"

#include <QFile>
#include <QString>

namespace {

bool WriteFile(const QString& path, const uint8_t* data, size_t size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = FuzzTempDir() + QStringLiteral("input.vorn");
    const QString exported = FuzzTempDir() + QStringLiteral("export.vorn");
    const QString again = FuzzTempDir() + QStringLiteral("again.vorn");
    if (!WriteFile(input, data, size))
        return 0;

    TVornProject project(QStringLiteral("FUZZ"), nullptr);
    if (!ImportProject(&project, input))
        return 0;
    if (!ExportProject(&project, exported))
        FuzzFinding("an imported project does not export");

    TVornProject reimported(QStringLiteral("FUZZ"), nullptr);
    reimported.Date = project.Date;
    if (!ImportProject(&reimported, exported))
        FuzzFinding("an exported project does not import");
    const RecordSnapshot first = ProjectSnapshot(project);
    const RecordSnapshot second = ProjectSnapshot(reimported);
    if (first != second) {
        PrintDifference("import of the export", first, second);
        FuzzFinding("the export of an imported project imports with other records");
    }
    if (!ExportProject(&reimported, again) || ReadFile(again) != ReadFile(exported))
        FuzzFinding("exporting the imported export gives another file");
    return 0;
}
