#pragma once

#include <QFont>
#include <QString>
#include <mutex>

#include "design/widgets/GeistShadowCache.h"
#include "design/widgets/GeistTextWidthMemo.h"

class QPainter;
class QPainterPath;

namespace tavelo {

// What the canvas overlays' pills (size badges, measurement labels) keep between paints, for the whole
// process and every painting thread: their blurred shadows and the widths of their texts. A drag repaints
// the same few pills at every step, and a control dragged back and forth passes the same places and
// distances again. Both are bounded: a measurement's text changes as the control moves, so the least
// recently used shadows and widths are let go.
class GamepadDesignerPillCache {
public:
    // A few drags' worth of pill placements within a point; a pill's shadow is a few thousand pixels.
    static constexpr int shadowCapacity = 32;
    // Every text one paint shows (a size badge and up to four measurements), twice over.
    static constexpr int widthCapacity = 16;

    static GamepadDesignerPillCache& ofProcess();

    // The advance width of `text` in `font`, in points.
    qreal textWidth(const QFont& font, const QString& text);
    // Paints the shadow of `shape` as GeistPainting::paintShadow does.
    void paintShadow(QPainter& painter, const QPainterPath& shape, const GeistShadow& shadow);

private:
    std::mutex m_mutex;
    GeistShadowCache m_shadows{shadowCapacity};
    GeistTextWidthMemo m_widths{widthCapacity};
};

}  // namespace tavelo
