/*
 * Draws a row of equally wide segments and turns clicks and the left and right arrow keys into
 * choices that it reports without applying them. choose() emits activated(), and a segment becomes
 * the selected one only through setCurrentIndex(), which may slide the highlight there if the
 * choice was made here. Painting and hit testing both take their geometry from segmentRect(), so
 * what is seen and what is clicked agree. New titles clear the selection, so the index has to be
 * set after them.
 */
#include "design/widgets/GeistSegmentedControl.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/GeistMotion.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"

namespace tavelo {

namespace {

using Color = Geist::ColorToken;

constexpr qreal trackRadius = 6;
// The chosen segment sits this far inside the track, so the track's border shows around it.
constexpr qreal segmentInset = 2;
// sizeHint() counts this in full on both sides of a title, while paintRaised() holds back only
// half, so a title gets some slack before it is cut.
constexpr qreal segmentPadding = 12;
constexpr Geist::TypographyToken titleTypography = Geist::TypographyToken::label13;
// The filled look.
constexpr qreal filledHeight = 32;
// segmentRect() casts this and segmentInset to int, so both need to stay whole numbers to agree
// with sizeHint().
constexpr qreal filledSpacing = 2;
constexpr qreal filledPadding = 8;
constexpr Geist::TypographyToken filledTypography = Geist::TypographyToken::button14;
constexpr qreal smallestTitleScale = 0.72;

}  // namespace

GeistSegmentedControl::GeistSegmentedControl(ColorSchemeSource& schemes, const QStringList& titles,
                                             Geist::ControlSize size, QWidget* parent)
    : QWidget(parent)
    , m_titles(titles)
    , m_size(size)
    , m_motion(new QVariantAnimation(this))
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    GeistSegmentedControlAccessibility::installFactory();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    m_motion->setStartValue(0.0);
    m_motion->setEndValue(1.0);
    m_motion->setDuration(int(GeistMotion::easeInOutSeconds * 1000));
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

GeistSegmentedControl::~GeistSegmentedControl() {
    // Released in the destructor's body, while the titles and the other members still exist.
    m_accessibility.reset();
}

void GeistSegmentedControl::setLook(Look look) {
    m_look = look;
    // The two looks differ in height and padding, so the layout has to ask for the size hints
    // again.
    updateGeometry();
    update();
}

void GeistSegmentedControl::setSegmentPainter(SegmentPainter painter) {
    m_segmentPainter = std::move(painter);
    update();
}

void GeistSegmentedControl::setTitles(const QStringList& titles) {
    // Announced while m_titles still holds the old list.
    m_accessibility->titlesChanged();
    m_titles = titles;
    // Old indexes mean nothing in the new list, so the selection, a press under way and an
    // unanswered choice are all dropped, and the slide stops with them.
    m_current = -1;
    m_pressed = -1;
    m_chosen = -1;
    m_motion->stop();
    updateGeometry();
    update();
}

void GeistSegmentedControl::setCurrentIndex(int index) {
    // An index outside the titles counts as no selection, which paints no highlight.
    const int next = index >= 0 && index < count() ? index : -1;
    if (next == m_current)
        return;
    // The exchange uses up the mark left by choose(). After choose(2), setCurrentIndex(2) may
    // slide, but setCurrentIndex(1) jumps and clears the mark, so a later call with 2 jumps as
    // well.
    const bool chosenHere = next >= 0 && next == std::exchange(m_chosen, -1);
    // There must be a segment to slide from, and an unset m_animates counts as consent.
    const bool slides = chosenHere && m_current >= 0 && (!m_animates || m_animates());
    m_slideFrom = m_current;
    const int before = std::exchange(m_current, next);
    // Stopping first makes a change in the middle of a slide start over, from the whole previous
    // segment and not from where the highlight had got to.
    m_motion->stop();
    if (slides)
        m_motion->start();
    m_accessibility->selectionChanged(before, next);
    update();
}

// Both ends are computed afresh on each call, so a slide stays in place when the widget is
// resized. The animation supplies a plain 0 to 1 and the easing is applied here: halfway between x
// = 2 and x = 199 the highlight is at 100.5.
QRectF GeistSegmentedControl::highlightRect() const {
    const QRectF target = segmentRect(m_current);
    if (m_motion->state() != QAbstractAnimation::Running || m_slideFrom < 0 || target.isEmpty())
        return target;
    const QRectF from = segmentRect(m_slideFrom);
    const double progress = GeistMotion::easeInOutProgress(m_motion->currentValue().toDouble());
    const auto between = [progress](double a, double b) { return a + (b - a) * progress; };
    return QRectF(between(from.x(), target.x()), between(from.y(), target.y()),
                  between(from.width(), target.width()), between(from.height(), target.height()));
}

void GeistSegmentedControl::choose(int index) {
    if (index == m_current && !m_reportsSelected)
        return;
    // Marked before the signal, because a directly connected owner calls setCurrentIndex() while
    // the emit is still running.
    m_chosen = index;
    emit activated(index);
}

QRect GeistSegmentedControl::segmentRect(int index) const {
    // This also keeps the division by count() below away from zero.
    if (index < 0 || index >= count())
        return {};
    // Whole-pixel edges, so segments neither overlap nor leave uneven gaps.
    const int inset = int(segmentInset);
    const int gap = m_look == Look::filled ? int(filledSpacing) : 0;
    const qreal width = qreal(std::max(0, this->width() - 2 * inset - (count() - 1) * gap)) / count();
    // Each edge is rounded from the exact width, so rounding errors do not add up. Three raised
    // segments in a width of 300 are 98.67 wide each: their edges fall at 2, 101, 199 and 298,
    // giving widths of 99, 98 and 99.
    const int left = inset + qRound(index * width) + index * gap;
    const int right = inset + qRound((index + 1) * width) + index * gap;
    return QRect(left, inset, right - left, std::max(0, height() - 2 * inset));
}

QSize GeistSegmentedControl::sizeHint() const {
    // All segments are as wide as the widest title needs. Three titles of at most 40 ask for 3 *
    // 56 + 2 * 2 + 4 = 176 here, and for 3 * 64 + 4 = 196 in the raised look. With a segment
    // painter the titles' widths do not count.
    if (m_look == Look::filled) {
        const QFontMetricsF metrics(Geist::font(filledTypography));
        qreal widest = 0;
        for (const QString& title : m_titles)
            widest = std::max(widest, m_segmentPainter ? 26 : metrics.horizontalAdvance(title));
        const qreal width = count() * (widest + 2 * filledPadding) +
                            std::max(count() - 1, 0) * filledSpacing + 2 * segmentInset;
        return QSize(int(std::ceil(width)), int(filledHeight));
    }
    const QFontMetricsF metrics(Geist::font(titleTypography));
    qreal widest = 0;
    for (const QString& title : m_titles)
        widest = std::max(widest, metrics.horizontalAdvance(title));
    const qreal width = count() * (widest + 2 * segmentPadding) + 2 * segmentInset;
    return QSize(int(std::ceil(width)), qRound(Geist::controlHeight(m_size)));
}

QSize GeistSegmentedControl::minimumSizeHint() const {
    if (m_look == Look::filled)
        return QSize(int(count() * (2 * filledPadding + filledSpacing) + 2 * segmentInset),
                     int(filledHeight));
    // Titles are cut with an ellipsis before the segments get narrower than their padding.
    return QSize(int(count() * 2 * segmentPadding + 2 * segmentInset), qRound(Geist::controlHeight(m_size)));
}

void GeistSegmentedControl::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme.scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    if (m_look == Look::filled)
        paintFilled(painter, scheme);
    else
        paintRaised(painter, scheme);
    // Painted last, so that the ring lies over the track and the segments.
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, rect(), trackRadius, scheme);
}

void GeistSegmentedControl::paintRaised(QPainter& painter, ColorScheme scheme) const {
    GeistPainting::paintRoundedSurface(painter, rect(), trackRadius, Geist::color(Color::gray100, scheme),
                                       Geist::color(Color::grayAlpha400, scheme), 1);
    // The highlight goes down before the titles, which are drawn over it.
    if (m_current >= 0) {
        GeistPainting::paintRoundedSurface(painter, highlightRect(), trackRadius - segmentInset,
                                           Geist::color(Color::background100, scheme),
                                           Geist::color(Color::grayAlpha400, scheme), 1);
    }
    const QFont font = Geist::font(titleTypography);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    for (int i = 0; i < count(); ++i) {
        const QRectF segment = QRectF(segmentRect(i)).adjusted(segmentPadding / 2, 0, -segmentPadding / 2, 0);
        painter.setPen(
            Geist::color(i == m_current || i == m_pressed ? Color::gray1000 : Color::gray900, scheme));
        painter.drawText(segment, Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(m_titles[i], Qt::ElideRight, segment.width()));
    }
}

void GeistSegmentedControl::paintFilled(QPainter& painter, ColorScheme scheme) const {
    GeistPainting::paintRoundedSurface(painter, rect(), trackRadius, Geist::color(Color::gray100, scheme),
                                       Geist::color(Color::grayAlpha400, scheme), 1);
    const QFont base = Geist::font(filledTypography);
    const QFontMetricsF baseMetrics(base);
    QFont font = base;
    if (m_current >= 0) {
        GeistPainting::paintRoundedSurface(painter, highlightRect(), trackRadius - 1,
                                           Geist::color(Color::gray1000, scheme), Qt::transparent, 0);
    }
    for (int i = 0; i < count(); ++i) {
        const bool chosen = i == m_current;
        const QRectF segment = segmentRect(i);
        const QColor color = Geist::color(chosen ? Color::background100 : Color::gray900, scheme);
        const QRectF area = segment.adjusted(filledPadding, 0, -filledPadding, 0);
        if (m_segmentPainter) {
            m_segmentPainter(painter, i, segment, color);
            continue;
        }
        // A long title shrinks down to 0.72 of its size before it is cut.
        const qreal natural = baseMetrics.horizontalAdvance(m_titles[i]);
        const qreal scale = natural > area.width() && natural > 0
                                ? std::max(smallestTitleScale, area.width() / natural)
                                : 1.0;
        font.setPixelSize(std::max(1, int(base.pixelSize() * scale)));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetricsF(font).elidedText(m_titles[i], Qt::ElideRight, area.width()));
    }
}

int GeistSegmentedControl::segmentAt(const QPoint& position) const {
    for (int i = 0; i < count(); ++i) {
        if (segmentRect(i).contains(position))
            return i;
    }
    // The rim around the segments and the gaps of the filled look belong to no segment.
    return -1;
}

void GeistSegmentedControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = segmentAt(event->position().toPoint());
    update();
}

void GeistSegmentedControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Cleared whether or not the release counts, so the pressed colour does not linger.
    const int pressed = std::exchange(m_pressed, -1);
    update();
    // Like a button, the choice counts only when the press ends on the segment it began on.
    if (pressed >= 0 && pressed == segmentAt(event->position().toPoint()))
        choose(pressed);
}

void GeistSegmentedControl::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || count() == 0)
        return QWidget::keyPressEvent(event);
    // With nothing selected, right starts at the first segment and left at the last. At either end
    // the clamp returns the current index, so the key reports nothing instead of wrapping around.
    const int next =
        m_current < 0 ? (step > 0 ? 0 : count() - 1) : std::clamp(m_current + step, 0, count() - 1);
    if (next != m_current)
        choose(next);
}

}  // namespace tavelo
