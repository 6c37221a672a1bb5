#include "design/widgets/GeistPanel.h"

#include <QPainter>
#include <cmath>

#include "design/widgets/GeistPainting.h"

namespace tavelo {

namespace {

// Room kept below the panel for its shadow, which the offset throws downwards. The faint blur at the
// sides and top is left to be clipped, so raised and flat panels line up along those edges.
QMargins shadowRoom(const GeistShadow& shadow) {
    const QMarginsF extent = GeistPainting::shadowExtent(shadow);
    return QMargins(0, 0, 0, static_cast<int>(std::ceil(extent.bottom())));
}

}  // namespace

GeistPanel::GeistPanel(ColorSchemeSource& schemes, GeistPanelModifier modifier, QWidget* parent)
    : QWidget(parent)
    , m_modifier(modifier)
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , m_scheme(schemes, this, [this] { restyle(); }) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    restyle();
}

QRectF GeistPanel::panelRect() const {
    return QRectF(rect()).marginsRemoved(QMarginsF(shadowRoom(appearance().shadow)));
}

void GeistPanel::restyle() {
    // The shadow's reach differs between the schemes, so the margins follow the scheme too.
    const GeistPanelAppearance look = appearance();
    const int padding = qRound(look.padding);
    setContentsMargins(shadowRoom(look.shadow) + QMargins(padding, padding, padding, padding));
    update();
}

void GeistPanel::paintEvent(QPaintEvent*) {
    const GeistPanelAppearance look = appearance();
    const QRectF shape = panelRect();
    QPainter painter(this);
    m_shadow.paint(painter, GeistPainting::continuousRoundedRect(shape, look.cornerRadius), look.shadow);
    GeistPainting::paintRoundedSurface(painter, shape, look.cornerRadius, look.background, look.border,
                                       look.borderWidth);
}

}  // namespace tavelo
