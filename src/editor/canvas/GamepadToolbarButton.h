#pragma once

#include <QAbstractButton>
#include <functional>

#include "design/ColorScheme.h"

namespace tavelo {

class GeistFocusRing;

// One item of the canvas toolbar: a symbol in a 32 × 32 frame, optionally followed by a "chevron.down"
// when it opens a menu. While active it is drawn white on a blue rounded square. Its whole rounded
// rectangle takes clicks. Tab reaches it; Return or Space presses it.
class GamepadToolbarButton final : public QAbstractButton {
    Q_OBJECT

public:
    // `scheme` gives the window's scheme at paint time.
    GamepadToolbarButton(QString symbol, int symbolSize, bool opensMenu, std::function<ColorScheme()> scheme,
                         QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    const QString& symbol() const { return m_symbol; }
    void setActive(bool active);
    bool isActive() const { return m_isActive; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    int m_symbolSize;
    bool m_opensMenu;
    bool m_isActive = false;
    std::function<ColorScheme()> m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo
