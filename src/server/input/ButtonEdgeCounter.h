#pragma once

#include <QString>

#include "protocol/ButtonPressState.h"
#include "protocol/GameButton.h"
#include "server/input/InputPathDelegate.h"

namespace tavelo {

// One edge counter of the screens (ignored or recovered button edges): each edge it counts raises it,
// shows its event text with the new total at once and writes its line to the debug log.
class ButtonEdgeCounter {
public:
    // `counter` is ignoredButtonEdges or recoveredButtonEdges; its name leads both texts.
    ButtonEdgeCounter(InputEdgeCounter counter, InputPathDelegate& delegate);

    // Shows "Ignored jump down (duplicate_down); total ignored 3" and logs
    // "ignored_button_edge reason=duplicate_down button=jump state=down" followed by `logDetail`.
    // The count stops at the largest qint64 instead of wrapping.
    void record(GameButton button, ButtonPressState state, const QString& reason,
                const QString& logDetail = {});

    qint64 value() const { return m_value; }
    // A newly adopted connection starts counting from 0.
    void reset() { m_value = 0; }

private:
    InputEdgeCounter m_counter;
    InputPathDelegate& m_delegate;
    qint64 m_value = 0;
};

}  // namespace tavelo
