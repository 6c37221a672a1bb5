#include "design/widgets/GeistLineEdit.h"

#include <QPainter>

#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"

namespace tavelo {

namespace {

// Placeholder text is the field's text colour at half strength, as the desktop draws it.
constexpr qreal placeholderOpacity = 0.5;

}  // namespace

GeistLineEdit::GeistLineEdit(ColorSchemeSource& schemes, Geist::ControlSize size, QWidget* parent)
    : QLineEdit(parent)
    , m_modifier{size}
    , m_scheme(schemes, this, [this] { restyle(); })
    , m_focusRing(new GeistFocusRing(this)) {
    setFrame(false);
    restyle();
}

void GeistLineEdit::restyle() {
    const GeistInputAppearance look = appearance();
    setFont(look.text.font);
    const int padding = qRound(look.horizontalPadding);
    setTextMargins(padding, 0, padding, 0);
    setFixedHeight(qRound(look.height));

    QPalette colors = palette();
    QColor placeholder = look.foreground;
    placeholder.setAlphaF(static_cast<float>(look.foreground.alphaF() * placeholderOpacity));
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The rounded background is painted here, so the style must not fill a square one.
        colors.setColor(group, QPalette::Base, Qt::transparent);
        colors.setColor(group, QPalette::Text, look.foreground);
        colors.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    setPalette(colors);
    update();
}

QSize GeistLineEdit::sizeHint() const {
    return QSize(QLineEdit::sizeHint().width(), qRound(appearance().height));
}

QSize GeistLineEdit::minimumSizeHint() const {
    return QSize(QLineEdit::minimumSizeHint().width(), qRound(appearance().height));
}

void GeistLineEdit::paintEvent(QPaintEvent* event) {
    const GeistInputAppearance look = appearance();
    {
        QPainter painter(this);
        GeistPainting::paintRoundedSurface(painter, rect(), look.cornerRadius, look.background, look.border,
                                           look.borderWidth);
    }
    QLineEdit::paintEvent(event);
    // After the line edit's own painting, so its text and selection never cover the ring.
    if (m_focusRing->isShown()) {
        QPainter painter(this);
        GeistFocusRing::paint(painter, rect(), look.cornerRadius, m_scheme.scheme());
    }
}

}  // namespace tavelo
