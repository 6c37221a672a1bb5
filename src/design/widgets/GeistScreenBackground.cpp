/*
 * Fills the widget with the scheme's background and puts the scheme's colours into its palette,
 * which child widgets inherit.
 */
#include "design/widgets/GeistScreenBackground.h"

#include <QPainter>

namespace tavelo {

GeistScreenBackground::GeistScreenBackground(ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_scheme(schemes, this, [this] { restyle(); }) {
    // The link calls back only on later changes, so the first palette is set here.
    restyle();
}

void GeistScreenBackground::restyle() {
    const GeistScreenBackgroundAppearance look = appearance();
    QPalette colors = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Window, look.background);
        colors.setColor(group, QPalette::WindowText, look.foreground);
        colors.setColor(group, QPalette::Text, look.foreground);
    }
    setPalette(colors);
    update();
}

void GeistScreenBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), appearance().background);
}

}  // namespace tavelo
