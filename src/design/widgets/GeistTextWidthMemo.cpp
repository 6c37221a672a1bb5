/*
 * Looks a text up in a fixed ring of slots by linear search, and on a miss measures it and writes
 * over the slot filled longest ago; a hit leaves that order alone.
 */
#include "design/widgets/GeistTextWidthMemo.h"

#include <QFontMetricsF>
#include <algorithm>

namespace tavelo {

GeistTextWidthMemo::GeistTextWidthMemo(int capacity) : m_measured(size_t(std::max(1, capacity))) {}

qreal GeistTextWidthMemo::width(const QFont& font, const QString& text) const {
    for (const Measured& each : m_measured) {
        if (each.kept && each.text == text && each.font == font)
            return each.width;
    }
    Measured& slot = m_measured[size_t(m_next)];
    m_next = (m_next + 1) % int(m_measured.size());
    slot = {font, text, QFontMetricsF(font).horizontalAdvance(text), true};
    return slot.width;
}

}  // namespace tavelo
