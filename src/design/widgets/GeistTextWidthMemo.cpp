#include "design/widgets/GeistTextWidthMemo.h"

#include <QFontMetricsF>

namespace tavelo {

qreal GeistTextWidthMemo::width(const QFont& font, const QString& text) const {
    for (const Measured& each : m_measured) {
        if (each.kept && each.text == text && each.font == font)
            return each.width;
    }
    Measured& slot = m_measured[size_t(m_next)];
    m_next = (m_next + 1) % capacity;
    slot = {font, text, QFontMetricsF(font).horizontalAdvance(text), true};
    return slot.width;
}

}  // namespace tavelo
