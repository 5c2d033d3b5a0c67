#include "xml/transformcontrol.h"

TransformControl::TransformControl(std::chrono::milliseconds timeLimit, qint64 outputLimit)
    : timeLimit_(timeLimit)
    , outputLimit_(outputLimit)
    , deadline_(std::chrono::steady_clock::now() + timeLimit) {}

void TransformControl::Cancel() {
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    wake_.notify_all();
}

bool TransformControl::Cancelled() const {
    const std::lock_guard lock(mutex_);
    return cancelled_;
}

void TransformControl::Start() {
    const std::lock_guard lock(mutex_);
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
    if (finished_)
        return Wake::Finished;
    return woken ? Wake::Cancelled : Wake::TimedOut;
}

bool TransformControl::WaitForFinish(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, time, [this] { return finished_; });
}

bool TransformControl::PastDeadline() const {
    const std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::now() >= deadline_;
}
