#pragma once

// Bounds on one XSLT transformation and the way to stop it from another thread. A style sheet is
// code from outside the program (it comes from the memory card): one that never ends (a template
// that calls itself twice per level runs for an exponential time without ever going deep), writes
// without end or takes gigabytes of memory must not hold or end the program, and the user must be
// able to give up waiting. In this process a stop takes effect at the transformation's next step;
// a report runs its transformation in a helper process (model/transformchild.h), which a stop
// ends at once.

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "xml/domerror.h"

class TransformControl {
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{60'000};
    static constexpr qint64 DefaultOutputLimit = qint64(256) * 1024 * 1024;
    static constexpr qint64 DefaultMemoryLimit = qint64(512) * 1024 * 1024;

    explicit TransformControl(std::chrono::milliseconds timeLimit = DefaultTimeLimit,
                              qint64 outputLimit = DefaultOutputLimit,
                              qint64 memoryLimit = DefaultMemoryLimit);
    TransformControl(const TransformControl&) = delete;
    TransformControl& operator=(const TransformControl&) = delete;

    // Any thread: stops the running transformation at its next step (it then throws
    // TransformStopped); a transformation that starts afterwards stops at once.
    void Cancel();
    bool Cancelled() const;

    std::chrono::milliseconds TimeLimit() const { return timeLimit_; }
    qint64 OutputLimit() const { return outputLimit_; }
    // The memory the transformation may take: held to where it runs in a process of its own
    // (see Helper), and where the libraries' memory is counted (xml/transformmemory.h).
    qint64 MemoryLimit() const { return memoryLimit_; }

    // The program that runs a report's transformation in a process of its own (the card tool),
    // where a stop at a limit or at Cancel ends the process, whatever the style sheet does:
    // empty to run it in this process. Set before the transformation starts.
    void SetHelper(const QString& program) { helper_ = program; }
    QString Helper() const { return helper_; }

    // The transformation's side. Start sets the deadline (now + the time limit); Finish ends a
    // wait of the watching thread. A control serves one transformation at a time.
    enum class Wake { Finished, Cancelled, TimedOut };
    void Start();
    void Finish();
    // Blocks until Finish, Cancel or the deadline, whichever comes first.
    Wake WaitForStop();
    // Blocks until Finish or the time is up; true when finished.
    bool WaitForFinish(std::chrono::milliseconds time);
    bool PastDeadline() const;

private:
    const std::chrono::milliseconds timeLimit_;
    const qint64 outputLimit_;
    const qint64 memoryLimit_;
    QString helper_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool cancelled_ = false;
    bool finished_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

// Thrown by a transformation that its control stopped; nothing of its output is returned.
class TransformStopped : public DomError {
public:
    enum class Reason { Cancelled, TimeLimit, OutputLimit, MemoryLimit };
    TransformStopped(Reason reason, const std::string& what)
        : DomError(what)
        , Why(reason) {}
    Reason Why;
};

// The message of a stop: what the limit was, in English.
std::string TransformStopMessage(TransformStopped::Reason reason, const TransformControl& control);
