/*
 * Coordinates one transformation with a watching thread through one mutex, which guards the cancel
 * flag, the finish flag and the deadline. A condition variable wakes waiters on Cancel and Finish.
 * The transformation side calls Start, which restarts the deadline, polls PastDeadline and
 * Cancelled, and calls Finish at its end. The watcher blocks in WaitForStop or WaitForFinish.
 */
#include "xml/transformcontrol.h"

TransformControl::TransformControl(std::chrono::milliseconds timeLimit, qint64 outputLimit,
                                   qint64 memoryLimit)
    : timeLimit_(timeLimit)
    , outputLimit_(outputLimit)
    , memoryLimit_(memoryLimit)
    , deadline_(std::chrono::steady_clock::now() + timeLimit) {}

void TransformControl::Cancel() {
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    // The notify comes after the lock is released, so woken waiters do not block at once on the
    // mutex.
    wake_.notify_all();
}

bool TransformControl::Cancelled() const {
    const std::lock_guard lock(mutex_);
    return cancelled_;
}

void TransformControl::Start() {
    const std::lock_guard lock(mutex_);
    // Only finished_ is cleared, so a Cancel made before Start still stops the next
    // transformation.
    finished_ = false;
    deadline_ = std::chrono::steady_clock::now() + timeLimit_;
}

void TransformControl::Finish() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

TransformControl::Wake TransformControl::WaitForStop() {
    std::unique_lock lock(mutex_);
    const bool woken = wake_.wait_until(lock, deadline_, [this] { return finished_ || cancelled_; });
    // Finished is checked first, so a finish that comes together with a cancel or the deadline
    // counts as finished; past that point, woken can only mean cancelled_.
    if (finished_)
        return Wake::Finished;
    return woken ? Wake::Cancelled : Wake::TimedOut;
}

bool TransformControl::WaitForFinish(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    // A Cancel does not end this wait; only Finish or the time does.
    return wake_.wait_for(lock, time, [this] { return finished_; });
}

bool TransformControl::PastDeadline() const {
    const std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::now() >= deadline_;
}

std::string TransformStopMessage(TransformStopped::Reason reason, const TransformControl& control) {
    QString text;
    switch (reason) {
    case TransformStopped::Reason::Cancelled:
        text = QStringLiteral("The transformation was cancelled");
        break;
    case TransformStopped::Reason::TimeLimit:
        // With the default limit this reads "ran longer than 60000 ms".
        text = QStringLiteral("The transformation ran longer than %1 ms and was stopped")
                   .arg(control.TimeLimit().count());
        break;
    case TransformStopped::Reason::OutputLimit:
        text = QStringLiteral("The transformation's output grew beyond %1 bytes and was stopped")
                   .arg(control.OutputLimit());
        break;
    case TransformStopped::Reason::MemoryLimit:
        text = QStringLiteral("The transformation needed more than %1 bytes of memory and was stopped")
                   .arg(control.MemoryLimit());
        break;
    }
    return text.toStdString();
}
