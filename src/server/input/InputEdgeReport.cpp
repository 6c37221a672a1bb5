/*
 * Formats the event line for one edge, using the element label only when no built-in button is
 * set.
 */
#include "server/input/InputEdgeReport.h"

namespace tavelo {

QString InputEdgeReport::text() const {
    const QString name = button ? rawValue(*button) : elementLabel;
    const QString edge = state == ButtonPressState::down ? QStringLiteral("down") : QStringLiteral("up");
    return source + QStringLiteral(": ") + name + u' ' + edge + QStringLiteral(" (") + binding.summaryText() +
           u')';
}

}  // namespace tavelo
