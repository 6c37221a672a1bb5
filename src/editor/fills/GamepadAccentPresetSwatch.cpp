/*
 * Draws one accent preset as a clickable rounded square. The host passes in the edited scheme and
 * the selection through show(), which repaints on a change; a click doesn't select the swatch by
 * itself, it just emits the button's signals. Two schemes meet in the painting: the fill follows
 * the one being edited, while the outline and focus ring follow the interface's own.
 */
#include "editor/fills/GamepadAccentPresetSwatch.h"

#include <QPainter>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "model/render/GamepadKeypadAppearance.h"

namespace tavelo {

GamepadAccentPresetSwatch::GamepadAccentPresetSwatch(ColorSchemeSource& schemes, GamepadAccentStyle accent,
                                                     QWidget* parent)
    : QAbstractButton(parent)
    , m_accent(accent)
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleTitle(accent));
}

QString GamepadAccentPresetSwatch::accessibleTitle(GamepadAccentStyle accent) {
    switch (accent) {
        case GamepadAccentStyle::monochrome:
            return QStringLiteral("Mono");
        case GamepadAccentStyle::blue:
            return QStringLiteral("Blue");
        case GamepadAccentStyle::green:
            return QStringLiteral("Green");
        case GamepadAccentStyle::purple:
            return QStringLiteral("Purple");
        case GamepadAccentStyle::pink:
            return QStringLiteral("Pink");
        case GamepadAccentStyle::amber:
            return QStringLiteral("Slate");
    }
    // Reached just for a value outside the enumerators; the accessible name is then empty.
    return {};
}

void GamepadAccentPresetSwatch::show(ColorScheme editingScheme, bool selected) {
    // Hosts can call this on every refresh, since unchanged values cause no repaint.
    if (m_editingScheme == editingScheme && m_selected == selected)
        return;
    m_editingScheme = editingScheme;
    m_selected = selected;
    update();
}

void GamepadAccentPresetSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr qreal room = GeistFocusRing::outsideRoom;
    constexpr qreal radius = 6;
    // Takes the ring's room off each side, which leaves the 28-point swatch.
    const QRectF swatch = QRectF(rect()).adjusted(room, room, -room, -room);
    const qreal border = m_selected ? 2 : 1;
    // A pen straddles its path, so the path moves in by half the border: 1 for the selected width
    // of 2, 0.5 otherwise. The outline then stays inside the swatch.
    const QPainterPath shape = GeistPainting::continuousRoundedRect(
        swatch.adjusted(border / 2, border / 2, -border / 2, -border / 2), radius);
    painter.fillPath(shape, GamepadKeypadAppearance::subtleColor(m_accent, m_editingScheme));
    painter.setPen(
        QPen(Geist::color(m_selected ? Geist::ColorToken::blue700 : Geist::ColorToken::grayAlpha400,
                          m_scheme.scheme()),
             border));
    painter.drawPath(shape);
    // The ring's radius grows by the room between it and the swatch, which keeps the two corners
    // concentric.
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, rect(), radius + room, m_scheme.scheme());
}

}  // namespace tavelo
