#pragma once

// Root reads every file whatever its permissions say. To try a file that cannot be read, these
// take that power away: from the calling thread while the object lives, or from a child
// process for good (to call between fork and exec). Without root there is nothing to take.
class WithoutReadOverride {
public:
    WithoutReadOverride();
    ~WithoutReadOverride();
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

    // False when the power is still there (it could not be dropped): the test cannot be done.
    bool dropped() const { return m_dropped; }

private:
    bool m_dropped = false;
    bool m_restore = false;
};

// In a child before exec: the program it runs, even as root, cannot read what it may not.
void dropReadOverrideForChild();
