/*
 * Holds the adapter set by tests; without one the system's adapter serves.
 */
#include "model/cardtimes.h"

namespace {
TFileTimes* current = nullptr;
}

TFileTimes& CardFileTimes() {
    return current ? *current : SystemFileTimes();
}

void SetCardFileTimes(TFileTimes* times) {
    current = times;
}
