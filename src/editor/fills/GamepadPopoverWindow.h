#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// A popover as a frameless tool window, 360 points wide, on background100, placed under the leading edge
// of its anchor row. A press outside it closes it through `closeRequested`, except a press on the anchor
// (whose own button toggles it) and any press while a modal dialog or a menu is open, so the image file
// dialog and the popover's own menus never close it. Escape closes it too.
class GamepadPopoverWindow : public QWidget {
    Q_OBJECT

public:
    GamepadPopoverWindow(ColorSchemeSource& schemes, QWidget* anchor);
    ~GamepadPopoverWindow() override;

    // Shows the window under the anchor, or hides it.
    void present(bool shown);
    QWidget* anchor() const { return m_anchor; }
    // Presses outside are ignored while this returns true (the file chooser is up).
    void setHoldOpen(std::function<bool()> holdOpen) { m_holdOpen = std::move(holdOpen); }

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

private:
    bool isInside(const QWidget* widget) const;

    QPointer<QWidget> m_anchor;
    std::function<bool()> m_holdOpen;
    bool m_filtering = false;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
