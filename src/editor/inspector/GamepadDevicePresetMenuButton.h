#pragma once

#include <QAbstractButton>

#include "design/widgets/GeistSchemeLink.h"

class QMenu;

namespace tavelo {

class GeistFocusRing;

// The device preset row of the Device & Canvas section: the phone symbol of the current orientation, the
// frame's name and orientation on one line and a down chevron, 40 points high on a gray100 rounded
// rectangle, with the focus ring inside its edge while the keyboard is on it. A click, Space or Return
// opens its menu below it; the owner fills the menu as it opens.
class GamepadDevicePresetMenuButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit GamepadDevicePresetMenuButton(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    QMenu* menu() const { return m_menu; }
    QString symbol() const { return m_symbol; }
    // The leading symbol and the text shown; a change repaints the row only.
    void setFace(const QString& symbol, const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* m_menu;
    QString m_symbol;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo
