#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "design/widgets/GeistSchemeLink.h"

class QScrollArea;

namespace tavelo {

// A popover as a frameless tool window: a body 360 points wide on background100, beside the leading edge
// of its anchor row, with an arrow from the body's side pointing at the row's middle. Where the screen
// has no room on the leading side it opens on the trailing side, its arrow turned round; it follows its
// anchor when its content changes height, and shows only while its anchor does (a row of a layout or
// section out of view opens nothing). Its height follows its content: it grows and shrinks with every
// change of layout inside it. A press outside it closes it through `closeRequested`, except a press on
// the anchor (whose own button toggles it) and any press while a modal dialog or a menu is open, so the
// image file dialog and the popover's own menus never close it. It takes the keyboard focus when it
// opens, so Escape closes it at once.
class GamepadPopoverWindow : public QWidget {
    Q_OBJECT

public:
    GamepadPopoverWindow(ColorSchemeSource& schemes, QWidget* anchor);
    ~GamepadPopoverWindow() override;

    static constexpr int bodyWidth = 360;
    static constexpr int arrowDepth = 10;  // how far the arrow stands out of the body

    // Shows the window beside the anchor (once the anchor shows), or hides it.
    void present(bool shown);
    // The side of the window that carries the arrow: the right while it opens on the anchor's leading
    // side.
    Qt::Edge arrowEdge() const { return m_arrowEdge; }
    // The arrow's tip, in the window's coordinates.
    QPoint arrowTip() const;
    QWidget* anchor() const { return m_anchor; }
    // What the popover shows: subclasses lay their content out here. Where the screen is lower than the
    // content, the body scrolls.
    QWidget* body() const { return m_body; }
    // Presses outside are ignored while this returns true (the file chooser is up).
    void setHoldOpen(std::function<bool()> holdOpen) { m_holdOpen = std::move(holdOpen); }

signals:
    void closeRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    ColorScheme colorScheme() const { return m_scheme.scheme(); }
    // Makes the window as high as its content asks for at its width, at most the screen's usable height.
    void fitHeight();

private:
    // Shown while presented and the anchor shows.
    void followAnchor();
    bool isInside(const QWidget* widget) const;
    // Moves the window beside the anchor and points the arrow at it.
    void place();
    QPainterPath outline() const;

    QPointer<QWidget> m_anchor;
    QScrollArea* m_scroll;
    QWidget* m_body;
    std::function<bool()> m_holdOpen;
    bool m_presented = false;
    bool m_filtering = false;
    Qt::Edge m_arrowEdge = Qt::RightEdge;
    int m_arrowY = 0;  // the arrow's middle, from the window's top
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
