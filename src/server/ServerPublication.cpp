#include "server/ServerPublication.h"

#include <utility>

#include "server/MacControllerServer.h"

namespace tavelo {

ServerPublication::ServerPublication(MacControllerServer& server) : m_server(server) {}

void ServerPublication::changed(Signal signal) {
    m_thread.check();
    if (m_batchDepth > 0) {
        m_pending.push_back(signal);
        return;
    }
    (m_server.*signal)();
}

ServerPublication::Batch::Batch(ServerPublication& publication) : m_publication(publication) {
    m_publication.m_thread.check();
    ++m_publication.m_batchDepth;
}

ServerPublication::Batch::~Batch() {
    if (--m_publication.m_batchDepth > 0)
        return;
    // An observer that publishes in turn does so outside the batch: its signals go out at once.
    const std::vector<Signal> pending = std::exchange(m_publication.m_pending, {});
    for (const Signal signal : pending)
        (m_publication.m_server.*signal)();
}

}  // namespace tavelo
