#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavelo::test {

// While it lives, file permissions bind root on the calling thread (and on threads it starts) as they bind
// any user: the capabilities that override them are lowered from the thread's effective set, and raised
// again at the end. Nothing changes for a user who is not root. Tests of "no permission" and "read-only
// folder" need it, since the machines running them are often root.
class PermissionsEnforced {
public:
    PermissionsEnforced() {
        if (::geteuid() != 0 || !get(m_saved))
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = set(lowered);
    }
    ~PermissionsEnforced() {
        if (m_lowered)
            (void)set(m_saved);
    }
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    static bool get(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool set(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

}  // namespace tavelo::test
