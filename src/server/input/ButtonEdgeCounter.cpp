/*
 * Counts one kind of button edge and reports each to the delegate twice: as a counter update with
 * readable text, then as a log line.
 */
#include "server/input/ButtonEdgeCounter.h"

#include <limits>

namespace tavelo {

ButtonEdgeCounter::ButtonEdgeCounter(InputEdgeCounter counter, InputPathDelegate& delegate)
    : m_counter(counter), m_delegate(delegate) {}

void ButtonEdgeCounter::record(GameButton button, ButtonPressState state, const QString& reason,
                               const QString& logDetail) {
    // At the maximum the count stays put, as signed overflow would be undefined; the edge is still
    // reported.
    if (m_value < std::numeric_limits<qint64>::max())
        ++m_value;
    const bool ignored = m_counter == InputEdgeCounter::ignoredButtonEdges;
    const QString title = ignored ? QStringLiteral("Ignored") : QStringLiteral("Recovered");
    const QString word = ignored ? QStringLiteral("ignored") : QStringLiteral("recovered");
    const QString name = rawValue(button);
    const QString edge = state == ButtonPressState::down ? QStringLiteral("down") : QStringLiteral("up");
    // With 3 ignored edges before it, the next one's text ends in "total 4 ignored".
    m_delegate.postEdgeCounter(
        m_value,
        QStringLiteral("%1 %2 %3 (%4); total %5 %6").arg(title, name, edge, reason, word).arg(m_value),
        m_counter);
    // The detail is appended after formatting, so a percent sign in it isn't taken for a
    // placeholder.
    m_delegate.logEvent(
        QStringLiteral("%1_button_edge reason=%2 button=%3 state=%4").arg(word, reason, name, edge) +
        logDetail);
}

}  // namespace tavelo
