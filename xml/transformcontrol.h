#pragma once

// Bounds on one XSLT transformation and the way to stop it from another thread. A style sheet is
// code from outside the program (it comes from the memory card): one that never ends (a template
// that calls itself twice per level runs for an exponential time without ever going deep) or
// writes without end must not hold the program, and the user must be able to give up waiting.

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "xml/domerror.h"

class TransformControl {
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{60'000};
    static constexpr qint64 DefaultOutputLimit = qint64(256) * 1024 * 1024;

    explicit TransformControl(std::chrono::milliseconds timeLimit = DefaultTimeLimit,
                              qint64 outputLimit = DefaultOutputLimit);
    TransformControl(const TransformControl&) = delete;
    TransformControl& operator=(const TransformControl&) = delete;

    // Any thread: stops the running transformation at its next step (it then throws
    // TransformStopped); a transformation that starts afterwards stops at once.
    void Cancel();
    bool Cancelled() const;

    std::chrono::milliseconds TimeLimit() const { return timeLimit_; }
    qint64 OutputLimit() const { return outputLimit_; }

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
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool cancelled_ = false;
    bool finished_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

// Thrown by a transformation that its control stopped; nothing of its output is returned.
class TransformStopped : public DomError {
public:
    enum class Reason { Cancelled, TimeLimit, OutputLimit };
    TransformStopped(Reason reason, const std::string& what)
        : DomError(what)
        , Why(reason) {}
    Reason Why;
};
