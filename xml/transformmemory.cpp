#include "xml/transformmemory.h"

#include <libxml/xmlmemory.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

std::atomic<qint64> inUse{0};
std::atomic<qint64> cap{0};
std::atomic<bool> installed{false};
std::atomic<bool> reached{false};

// The bytes an allocation really holds, so that a free subtracts what its allocation added.
qint64 Held(void* p) {
    return p == nullptr ? 0 : qint64(malloc_usable_size(p));
}

bool Refused(size_t size) {
    if (inUse.load(std::memory_order_relaxed) + qint64(size) <= cap.load(std::memory_order_relaxed))
        return false;
    reached.store(true, std::memory_order_relaxed);
    return true;
}

void* CountedMalloc(size_t size) {
    if (Refused(size))
        return nullptr;
    void* p = std::malloc(size);
    inUse.fetch_add(Held(p), std::memory_order_relaxed);
    return p;
}

void* CountedRealloc(void* old, size_t size) {
    const qint64 before = Held(old);
    if (qint64(size) > before && Refused(size_t(qint64(size) - before)))
        return nullptr;
    void* p = std::realloc(old, size);
    if (p != nullptr || size == 0)
        inUse.fetch_add(Held(p) - before, std::memory_order_relaxed);
    return p;
}

void CountedFree(void* p) {
    inUse.fetch_sub(Held(p), std::memory_order_relaxed);
    std::free(p);
}

char* CountedStrdup(const char* text) {
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(CountedMalloc(size));
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

} // namespace

void InstallXmlMemoryCap(qint64 capBytes) {
    cap.store(capBytes);
    if (installed.exchange(true))
        return;
    // Memory the libraries took before (with the C library's allocator, as these do) is freed
    // through the hooks too; the count may then dip below what is held, never above.
    xmlMemSetup(&CountedFree, &CountedMalloc, &CountedRealloc, &CountedStrdup);
}

bool XmlMemoryCapInstalled() {
    return installed.load();
}

qint64 XmlMemoryCap() {
    return cap.load();
}

void ResetXmlMemoryCapReached() {
    reached.store(false);
}

bool XmlMemoryCapReached() {
    return reached.load();
}
