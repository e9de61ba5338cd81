/*
 * Clears two capabilities from the calling thread's effective set but leaves them permitted, so
 * the destructor can raise them again. The child's version drops them from the bounding set
 * instead, from which a program run as root would otherwise gain them at exec.
 */
#include "tests/support/no_read_override.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// CAP_DAC_OVERRIDE bypasses permissions; CAP_DAC_READ_SEARCH bypasses read permission alone.
constexpr unsigned kReadCapabilities = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 spreads each set over two 32-bit elements; both capabilities are numbered below
    // 32, so data[0] holds them.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

bool get(Capabilities& caps) {
    return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool set(Capabilities& caps) {
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

} // namespace

WithoutReadOverride::WithoutReadOverride() {
    Capabilities caps;
    if (!get(caps)) {
        return;
    }
    if ((caps.data[0].effective & kReadCapabilities) == 0) {
        m_dropped = true; // never had it
        return;
    }
    caps.data[0].effective &= ~kReadCapabilities;
    m_dropped = set(caps);
    m_restore = m_dropped;
}

WithoutReadOverride::~WithoutReadOverride() {
    Capabilities caps;
    if (m_restore && get(caps)) {
        // Masked with permitted, because capset refuses an effective bit that is not permitted.
        caps.data[0].effective |= caps.data[0].permitted & kReadCapabilities;
        set(caps);
    }
}

void dropReadOverrideForChild() {
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}
