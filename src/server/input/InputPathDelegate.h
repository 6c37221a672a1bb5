#pragma once

#include <QString>
#include <optional>
#include <set>

#include "protocol/GameButton.h"
#include "server/input/InputEdgeReport.h"

namespace tavelo {

// The published edge counters of the screens.
enum class InputEdgeCounter { missedButtonFrames, ignoredButtonEdges, recoveredButtonEdges };

// What the input path reports outward. The server implements it by handing each call to the main queue
// asynchronously (the network queue never waits for the screens) and to the debug log.
class InputPathDelegate {
public:
    virtual ~InputPathDelegate() = default;
    // An event text and/or the pressed built-in buttons for the screens; `immediately` skips the 80 ms
    // coalescing (problems and releases).
    virtual void postInputDebug(std::optional<QString> text, std::optional<std::set<GameButton>> pressed,
                                bool immediately) = 0;
    // The event line of an applied edge with the pressed built-in buttons, coalesced like any text of
    // postInputDebug. By default formatted here and handed on; the server formats it on the main thread.
    virtual void postInputEdge(InputEdgeReport report) {
        postInputDebug(report.text(), report.pressed.toSet(), false);
    }
    // A new value of one edge counter with its event text, shown at once.
    virtual void postEdgeCounter(qint64 value, QString text, InputEdgeCounter counter) = 0;
    virtual void logEvent(QString text) = 0;
    // Run InputSequencer::runReorderFlush(generation) on the network queue at monotonic time `dueAt` (ns).
    virtual void scheduleButtonReorderFlush(quint64 dueAt, qint64 generation) = 0;
};

}  // namespace tavelo
