#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/DesktopServices.h"

namespace tavelo {

// One desktop service, made from the services at its first use and kept from then on; from any thread.
// A failure to reach the services is reported each time it is asked for.
template <class Service>
class MadeOnFirstUse {
public:
    using Make = std::function<std::unique_ptr<Service>(DesktopServices&)>;

    MadeOnFirstUse(DesktopServicesSource source, Make make)
        : m_source(std::move(source)), m_make(std::move(make)) {}

    Result<Service*> get() {
        const std::lock_guard lock(m_mutex);
        if (!m_service) {
            Result<DesktopServices*> services = m_source();
            if (!services)
                return fail(services.error());
            m_service = m_make(**services);
        }
        return m_service.get();
    }

    // The service if it has been made; null before.
    Service* madeAlready() const {
        const std::lock_guard lock(m_mutex);
        return m_service.get();
    }

private:
    DesktopServicesSource m_source;
    Make m_make;
    mutable std::mutex m_mutex;
    std::unique_ptr<Service> m_service;
};

}  // namespace tavelo
