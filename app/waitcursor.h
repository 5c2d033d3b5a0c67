#pragma once

// Shows the hourglass while it lives and restores the cursor that was shown before.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

    // Restores the previous cursor before the end of the scope (once).
    void Restore();

private:
    bool active_ = true;
};
