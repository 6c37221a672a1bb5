/*
 * Draws a check box row and gives assistive tools an interface to it. The checked state lives in
 * QAbstractButton alone: a click or doAction flips it there, and paintEvent and CheckboxInterface
 * read it back, so there is no second copy to keep in step. sizeHint and paintEvent lay the row
 * out from the same constants, left to right ring room, box, spacing and title, and must change
 * together.
 */
#include "design/widgets/GeistCheckboxToggle.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"

namespace tavelo {

namespace {

using Color = Geist::ColorToken;

constexpr qreal boxSide = 16;
constexpr qreal boxRadius = 4;
constexpr qreal spacing = 8;
constexpr qreal verticalPadding = 4;
// Room left of the box for the focus ring, which goes around the box.
constexpr qreal ringRoom = GeistFocusRing::outsideRoom;
constexpr Geist::TypographyToken titleTypography = Geist::TypographyToken::label14;

// A check box to an assistive tool: named by its title, checked or not, its value "On" or "Off"; pressing
// or toggling it flips it as a click does.
class CheckboxInterface : public QAccessibleWidget {
public:
    explicit CheckboxInterface(GeistCheckboxToggle* box) : QAccessibleWidget(box, QAccessible::CheckBox) {
        // When a tool asks for relations, widgets connected to this signal are given as controlled
        // by the box.
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    GeistCheckboxToggle* box() const { return static_cast<GeistCheckboxToggle*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box()->isChecked() ? QStringLiteral("On") : QStringLiteral("Off");
        if (t == QAccessible::Name && box()->accessibleName().isEmpty())
            return box()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = box()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& actionName) override {
        if ((actionName == pressAction() || actionName == toggleAction()) && box()->isEnabled())
            box()->click();
    }
};

}  // namespace

GeistCheckboxToggle::GeistCheckboxToggle(ColorSchemeSource& schemes, const QString& title, QWidget* parent)
    : QAbstractButton(parent)
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    // Comes before setAccessibleName below, which can make Qt create and keep an interface for
    // this box.
    useAccessibleInterface<GeistCheckboxToggle, CheckboxInterface>();
    setText(title);
    setCheckable(true);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize GeistCheckboxToggle::sizeHint() const {
    const QFontMetricsF metrics(Geist::font(titleTypography));
    const qreal width = ringRoom + boxSide + spacing + metrics.horizontalAdvance(text());
    // A title 17 high gives max(16, 17) + 2 * 4 = 25; with a smaller font the box sets the height.
    const qreal height = std::max(boxSide, metrics.height()) + 2 * verticalPadding;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void GeistCheckboxToggle::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme.scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fades all that is painted after it: box, tick, focus ring and title.
    if (!isEnabled())
        painter.setOpacity(0.5);
    const bool on = isChecked();
    const QRectF box(ringRoom, (height() - boxSide) / 2, boxSide, boxSide);
    // When on, fill and border share one colour and the tick takes the fill colour of the off
    // state, so it looks cut out of the box.
    GeistPainting::paintRoundedSurface(painter, box, boxRadius,
                                       Geist::color(on ? Color::gray1000 : Color::background100, scheme),
                                       Geist::color(on ? Color::gray1000 : Color::grayAlpha500, scheme), 1);
    if (on) {
        QPainterPath tick;
        // Measured from the box's top left corner, the tick runs through (4.5, 8.5), (7, 11.5) and
        // (12, 5).
        tick.moveTo(box.left() + 4.5, box.center().y() + 0.5);
        tick.lineTo(box.left() + 7, box.bottom() - 4.5);
        tick.lineTo(box.right() - 4, box.top() + 5);
        painter.setPen(QPen(Geist::color(Color::background100, scheme), 1.8, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPath(tick);
    }
    // The box sits ringRoom in from the left, so the grown rectangle starts at x = 0; adding the
    // same amount to the radius keeps the two corners concentric.
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, box.adjusted(-ringRoom, -ringRoom, ringRoom, ringRoom),
                              boxRadius + ringRoom, scheme);
    painter.setFont(Geist::font(titleTypography));
    painter.setPen(Geist::color(Color::gray1000, scheme));
    // The minimum size hint is the full sizeHint, so the title is cut only when the row is forced
    // narrower than that.
    const QRectF title(box.right() + spacing, 0, width() - box.right() - spacing, height());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(painter.font()).elidedText(text(), Qt::ElideRight, title.width()));
}

}  // namespace tavelo
