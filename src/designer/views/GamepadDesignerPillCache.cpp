/*
 * Puts one mutex around both the width memo and the shadow cache, so painting threads take turns;
 * the lock is held for the whole shadow drawing, not just the lookup.
 */
#include "designer/views/GamepadDesignerPillCache.h"

namespace tavelo {

GamepadDesignerPillCache& GamepadDesignerPillCache::ofProcess() {
    static GamepadDesignerPillCache cache;
    return cache;
}

qreal GamepadDesignerPillCache::textWidth(const QFont& font, const QString& text) {
    const std::lock_guard lock(m_mutex);
    return m_widths.width(font, text);
}

void GamepadDesignerPillCache::paintShadow(QPainter& painter, const QPainterPath& shape,
                                           const GeistShadow& shadow) {
    const std::lock_guard lock(m_mutex);
    m_shadows.paint(painter, shape, shadow);
}

}  // namespace tavelo
