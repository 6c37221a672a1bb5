#pragma once

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>

#include "design/GeistButtonStyle.h"
#include "design/widgets/GeistSchemeLink.h"
#include "design/widgets/GeistTextWidthMemo.h"

namespace tavelo {

// The chrome's push button, drawn by `GeistButtonStyle` for its variant and size in the current colour
// scheme, enabled or disabled, pressed or not. The width follows the label (and the icon, drawn before
// it in the text colour); a narrower width shrinks the label down to the style's minimum scale, then
// cuts it with an ellipsis. Only the rounded shape takes clicks. It shows the kit's focus ring while it
// has the keyboard focus.
class GeistFocusRing;

class GeistButton : public QAbstractButton {
    Q_OBJECT

public:
    GeistButton(ColorSchemeSource& schemes, const QString& text, Geist::ButtonVariant variant,
                Geist::ControlSize size, QWidget* parent = nullptr);

    GeistButtonStyle buttonStyle() const { return m_style; }
    void setButtonStyle(GeistButtonStyle style);

    // A menu drawn as this button: a click opens it below the button. The caller keeps the menu.
    void setMenu(QMenu* menu);
    QMenu* menu() const { return m_menu; }

    // What the button looks like right now.
    GeistButtonAppearance appearance() const;
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    qreal contentWidth(const QFont& font) const;
    QFont fittedFont(const GeistButtonAppearance& appearance, qreal availableWidth) const;
    QSize iconPointSize(const QFont& font) const;

    void showMenu();

    GeistButtonStyle m_style;
    QPointer<QMenu> m_menu;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
    GeistTextWidthMemo m_textWidths;
};

}  // namespace tavelo
