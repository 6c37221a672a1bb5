#pragma once

#include <vector>

#include "platform/ThreadAffinity.h"

namespace tavelo {

class MacControllerServer;

// The server's change signals, emitted as its parts set the published values. Inside a batch the signals
// wait for the batch's end and then go out in the order the values were set, so an observer woken by the
// first one already sees the whole new state. Main thread: every call checks it.
class ServerPublication {
public:
    using Signal = void (MacControllerServer::*)();

    explicit ServerPublication(MacControllerServer& server);
    ServerPublication(const ServerPublication&) = delete;
    ServerPublication& operator=(const ServerPublication&) = delete;

    // Emits `signal` now, or at the end of the outermost batch under way.
    void changed(Signal signal);

    class Batch {
    public:
        explicit Batch(ServerPublication& publication);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ServerPublication& m_publication;
    };

private:
    MacControllerServer& m_server;
    ThreadAffinity m_thread = ThreadAffinity::ofCurrentThread();
    int m_batchDepth = 0;
    std::vector<Signal> m_pending;
};

}  // namespace tavelo
