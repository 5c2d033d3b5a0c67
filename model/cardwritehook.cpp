#include "model/cardwritehook.h"

namespace {
std::function<bool(const QString&)>& Hook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}
} // namespace

void SetCardWriteHook(std::function<bool(const QString& path)> hook) {
    Hook() = std::move(hook);
}

bool CardWriteAllowed(const QString& path) {
    // A copy: the hook may replace itself while it runs.
    const std::function<bool(const QString&)> hook = Hook();
    return !hook || hook(path);
}
