#pragma once

#include <QString>
#include <optional>
#include <set>

#include "output/MacControlOutputBinding.h"
#include "protocol/ButtonPressState.h"
#include "protocol/GameButton.h"
#include "protocol/coding/FixedEnumSet.h"

namespace tavelo {

// What the event line shows for one applied edge, as a small record: the input path fills it after the
// output is posted and the text is built where it is shown, so the input thread never formats text.
struct InputEdgeReport {
    QString source;                    // "iPhone", "iPhone UDP", "Local test", "Stale hold timeout"
    std::optional<GameButton> button;  // a built-in button, or else
    QString elementLabel;              // the element input's label
    ButtonPressState state = ButtonPressState::down;
    MacControlOutputBinding binding;   // the binding the edge pressed or released
    FixedEnumSet<GameButton> pressed;  // the built-in buttons down after the edge

    // "iPhone: jump down (Return)".
    QString text() const;
};

}  // namespace tavelo
