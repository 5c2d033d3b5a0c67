#include "model/transformchild.h"

#include "model/report.h"
#include "xml/dom.h"
#include "xml/transformcontrol.h"
#include "xml/transformmemory.h"

#include <QProcess>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The longest message of the helper kept: a style sheet's xsl:message can say a lot.
constexpr qsizetype MaxMessageBytes = 16 * 1024;
// How often the calling side looks at Cancel and the clock while the helper runs.
constexpr int PollMs = 50;

using Reason = TransformStopped::Reason;

QString HelperMessage(const QByteArray& bytes) {
    return QString::fromUtf8(bytes.left(MaxMessageBytes)).trimmed();
}

// The address space this process already maps (program, libraries, stacks).
qint64 MappedBytes() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    long pages = 0;
    const bool read = std::fscanf(statm, "%ld", &pages) == 1;
    std::fclose(statm);
    return read ? qint64(pages) * ::sysconf(_SC_PAGESIZE) : 0;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += w;
    }
    return true;
}

constexpr uint WorkerStackSize = 32u * 1024 * 1024;

// libxml2 and libxslt do not check every allocation: once the cap has refused one, a crash may
// follow. A crash after a refusal is the memory limit's, and says so in the exit status; any
// other crash stays a crash.
void CrashedAfterRefusal(int signal) {
    if (XmlMemoryCapReached())
        ::_exit(TransformChildStopped + int(TransformStopped::Reason::MemoryLimit));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int Transform(const QString& sheetPath, const QString& documentPath, const QString& folder,
              std::chrono::milliseconds timeLimit, qint64 outputLimit, qint64 memoryLimit) {
    TransformControl control(timeLimit, outputLimit, memoryLimit);
    try {
        DomDocument sheet;
        sheet.loadFile(sheetPath, MaxStyleSheetBytes);
        DomDocument document;
        document.loadFile(documentPath);
        const QByteArray output = document.transformToBytes(sheet, folder, &control);
        if (!WriteAll(STDOUT_FILENO, output))
            return 1;
        return 0;
    } catch (const TransformStopped& stopped) {
        return TransformChildStopped + int(stopped.Why);
    } catch (const std::bad_alloc&) {
        return TransformChildStopped + int(TransformStopped::Reason::MemoryLimit);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

} // namespace

QByteArray TransformInChild(const QString& styleSheetPath, const QString& documentPath,
                            const QString& readFolder, TransformControl& control) {
    QProcess child;
    child.setProgram(control.Helper());
    child.setArguments({QLatin1String(TransformChildFlag), styleSheetPath, documentPath, readFolder,
                        QString::number(control.MemoryLimit()), QString::number(control.OutputLimit()),
                        QString::number(control.TimeLimit().count())});
    child.setStandardInputFile(QProcess::nullDevice());
    control.Start();
    if (control.Cancelled())
        throw TransformStopped(Reason::Cancelled, TransformStopMessage(Reason::Cancelled, control));
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(-1))
        throw DomError(QStringLiteral("The report's helper program %1 could not be started: %2")
                           .arg(control.Helper(), child.errorString())
                           .toStdString());
    QByteArray output;
    QByteArray message;
    std::optional<Reason> stopped;
    for (;;) {
        child.waitForFinished(PollMs);
        output += child.readAllStandardOutput();
        if (message.size() < MaxMessageBytes)
            message += child.readAllStandardError();
        else
            child.readAllStandardError();
        if (child.state() == QProcess::NotRunning)
            break;
        if (control.Cancelled())
            stopped = Reason::Cancelled;
        else if (control.PastDeadline())
            stopped = Reason::TimeLimit;
        else if (output.size() > control.OutputLimit())
            stopped = Reason::OutputLimit;
        if (stopped) {
            child.kill();
            child.waitForFinished(-1);
            break;
        }
    }
    control.Finish();
    if (!stopped && output.size() > control.OutputLimit())
        stopped = Reason::OutputLimit;
    if (stopped)
        throw TransformStopped(*stopped, TransformStopMessage(*stopped, control));
    if (child.exitStatus() == QProcess::CrashExit)
        throw DomError(
            QStringLiteral("The transformation ended abnormally and was stopped (%1)")
                .arg(HelperMessage(message).isEmpty() ? child.errorString() : HelperMessage(message))
                .toStdString());
    const int status = child.exitCode();
    if (status == 0)
        return output;
    const int reason = status - TransformChildStopped;
    if (reason >= 0 && reason <= int(Reason::MemoryLimit) && reason != int(Reason::Cancelled))
        throw TransformStopped(Reason(reason), TransformStopMessage(Reason(reason), control));
    const QString text = HelperMessage(message);
    throw DomError((text.isEmpty() ? QStringLiteral("The transformation failed") : text).toStdString());
}

int RunTransformChild(const QStringList& arguments) {
    if (arguments.size() != 6) {
        std::fputs("vornix-card: --run-transform takes six arguments\n", stderr);
        return 1;
    }
    const QString sheetPath = arguments[0];
    const QString documentPath = arguments[1];
    const QString folder = arguments[2];
    const qint64 memoryLimit = qMax<qint64>(arguments[3].toLongLong(), 1024 * 1024);
    const qint64 outputLimit = qMax<qint64>(arguments[4].toLongLong(), 0);
    const std::chrono::milliseconds timeLimit(qMax<qint64>(arguments[5].toLongLong(), 1));
    // The libraries' memory is counted and capped, so that a style sheet that asks for too much
    // ends with a message; the address space is held too, for what the count cannot see (the
    // output and its copies, stacks), with room for all of that.
    InstallXmlMemoryCap(memoryLimit);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, &CrashedAfterRefusal);
    const rlim_t space = rlim_t(MappedBytes() + memoryLimit + 2 * outputLimit + qint64(256) * 1024 * 1024);
    const struct rlimit limit { space, space };
    ::setrlimit(RLIMIT_AS, &limit);

    // On a thread with the stack for libxslt's depth of 3,000 nested templates, as the program's
    // report thread has.
    int status = 1;
    QThread* worker = QThread::create(
        [&] { status = Transform(sheetPath, documentPath, folder, timeLimit, outputLimit, memoryLimit); });
    worker->setStackSize(WorkerStackSize);
    worker->start();
    worker->wait();
    delete worker;
    return status;
}
