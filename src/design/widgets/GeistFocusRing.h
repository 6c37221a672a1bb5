#pragma once

#include <QObject>
#include <QRectF>

#include "design/ColorScheme.h"

class QPainter;
class QWidget;

namespace tavelo {

// The keyboard focus as every widget of the kit shows it: one ring in the accent colour around the
// focused shape, in light and dark. It shows while the widget has the focus and the focus came from the
// keyboard (Tab, an arrow along a list, a shortcut); a click that gives a widget the focus shows none,
// and coming back from a menu or another window keeps what was shown. A thin line in the background
// colour runs just inside the ring, so the ring stands out on a face in the accent colour too (the active
// tool, a blue swatch). On a button, Return and Enter click as Space does. One per widget, owned by it; it
// watches the widget's focus and keys.
class GeistFocusRing final : public QObject {
    Q_OBJECT

public:
    // The ring's line and the background-coloured line inside it, in points; both are drawn inside the
    // shape they surround.
    static constexpr qreal lineWidth = 2;
    static constexpr qreal haloWidth = 1;
    // The room a ring takes around a small shape it goes round from outside (a check box, a slider's
    // knob), in points: the shape keeps its own edge, and the ring changes a full line width of what was
    // around it.
    static constexpr qreal outsideRoom = lineWidth + haloWidth;
    // How far a face filled in the accent colour (the active tool) steps in while the ring shows, in
    // points: a band of background as wide as the ring parts them, so the ring does not merge into the
    // face and read as a larger face.
    static constexpr qreal accentFaceInset = 2 * lineWidth;

    explicit GeistFocusRing(QWidget* widget);

    // Whether the widget shows the ring now.
    bool isShown() const;

    // Shows the ring of `widget`, which has the focus, as if the keyboard had brought it there: its window
    // came back because a key closed the window over it (a sheet left with Escape), and the focus the
    // window gives back would otherwise keep the look it had before. Nothing for a widget without a ring.
    static void showAsFromKeyboard(QWidget* widget);

    // Draws the ring just inside `shape`, a rounded rectangle of `cornerRadius`.
    static void paint(QPainter& painter, const QRectF& shape, qreal cornerRadius, ColorScheme scheme);

signals:
    // The widget's focus came or went: isShown() may have changed.
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    bool m_fromKeyboard = false;
};

}  // namespace tavelo
