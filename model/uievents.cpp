/*
 * One process-wide hook lives in a function-local static and runs only when one is set.
 */
#include "model/uievents.h"

namespace {
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void SetProcessEventsHook(std::function<void()> hook) {
    Hook() = std::move(hook);
}

void ProcessUiEvents() {
    if (Hook())
        Hook()();
}
