/*
 * Breaks plain text into lines itself, then measures and paints those same lines, so the height a
 * layout is told matches what is drawn. sizeHint(), heightForWidth() and paintEvent() all go
 * through linesForWidth(), which keeps recent results and calls brokenIntoLines() for new ones.
 * Selectable text takes another path: measuring and painting are handed to QLabel, and
 * syncWordWrap() keeps its wrapping in step with the line limit. Setters that change the look or
 * the limits end by asking for a new layout and a repaint.
 */
#include "design/widgets/GeistLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "design/widgets/GeistPainting.h"

namespace tavelo {

namespace {

const QString ellipsis = QStringLiteral("\u2026");

// Line breaks in the text are honoured as line separators by QTextLayout.
QString layoutText(const QString& text) {
    QString result = text;
    // One character replaces one, so positions in the laid-out text also index the original
    // string. brokenIntoLines() relies on this when it cuts its lines out of the content.
    result.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return result;
}

qreal naturalWidth(const GeistTextWidthMemo& widths, const QFont& font, const QString& text) {
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, widths.width(font, line));
    return widest;
}

}  // namespace

GeistLabel::GeistLabel(ColorSchemeSource& schemes, const QString& text, Geist::TypographyToken typography,
                       Geist::ColorToken color, QWidget* parent)
    : QLabel(parent)
    , m_style(GeistTypographyModifier{typography}.resolve())
    , m_color(color)
    , m_scheme(schemes, this, [this] { restyle(); }) {
    // Set before the text, so that markup in it is shown as typed and never read as rich text.
    setTextFormat(Qt::PlainText);
    setText(text);
    restyle();
}

void GeistLabel::setTypography(Geist::TypographyToken token) {
    m_style = GeistTypographyModifier{token, m_monospacedDigits}.resolve();
    restyle();
}

void GeistLabel::setMonospacedDigits(bool monospaced) {
    m_monospacedDigits = monospaced;
    // Digit width is part of the resolved style, so the same token is resolved again with the new
    // flag.
    setTypography(m_style.token);
}

void GeistLabel::setColorToken(Geist::ColorToken token) {
    m_color = token;
    restyle();
}

void GeistLabel::setMaximumLineCount(int lines) {
    m_maximumLineCount = std::max(0, lines);
    syncWordWrap();
    updateGeometry();
    update();
}

void GeistLabel::setMinimumScaleFactor(qreal factor) {
    // A factor of 1 turns shrinking off, since brokenIntoLines() shrinks only below 1. The lower
    // bound keeps the factor above zero.
    m_minimumScaleFactor = std::clamp(factor, qreal(0.01), qreal(1));
    updateGeometry();
    update();
}

void GeistLabel::setSelectable(bool selectable) {
    // The flags come first: syncWordWrap() and the size hints read them through drawnByQLabel().
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::NoTextInteraction);
    setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
    syncWordWrap();
    updateGeometry();
    update();
}

void GeistLabel::restyle() {
    setFont(m_style.font);
    QPalette colors = palette();
    // The colour is set for all three groups, so the label looks the same in an inactive window or
    // when disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::WindowText, textColor());
        colors.setColor(group, QPalette::Text, textColor());
    }
    setPalette(colors);
    updateGeometry();
    update();
}

bool GeistLabel::drawnByQLabel() const {
    return textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void GeistLabel::syncWordWrap() {
    // The wrap is set before the policy is read, because hasHeightForWidth() answers with
    // wordWrap() for selectable text.
    setWordWrap(drawnByQLabel() && m_maximumLineCount != 1);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
}

qreal GeistLabel::heightOf(const QFont& font, int lineCount) const {
    const QFontMetricsF metrics(font);
    lineCount = std::max(1, lineCount);
    // Gaps lie only between lines: three lines of height 17 with no leading and a spacing of 3
    // take 51 + 6 = 57.
    return lineCount * metrics.height() + (lineCount - 1) * (metrics.leading() + m_style.lineSpacing);
}

GeistLabel::Lines GeistLabel::linesForWidth(qreal width) const {
    const QString content = text();
    width = std::max(qreal(0), width);
    for (const std::optional<BrokenLines>& kept : m_brokenLines) {
        // Everything that brokenIntoLines() reads has to be compared here. A new input left out of
        // this key would bring back stale lines.
        if (kept && kept->width == width && kept->maximumLineCount == m_maximumLineCount &&
            kept->minimumScaleFactor == m_minimumScaleFactor && kept->text == content &&
            kept->font == m_style.font)
            return kept->lines;
    }
    Lines lines = brokenIntoLines(width);
    m_brokenLines[size_t(m_nextBrokenLines)] =
        BrokenLines{content, m_style.font, width, m_maximumLineCount, m_minimumScaleFactor, lines};
    // The slots are filled in turn, so a new result replaces the oldest one once all are taken.
    m_nextBrokenLines = (m_nextBrokenLines + 1) % int(m_brokenLines.size());
    return lines;
}

GeistLabel::Lines GeistLabel::brokenIntoLines(qreal width) const {
    const QString content = text();
    if (m_maximumLineCount == 1) {
        const QString oneLine = QString(content).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QFont font = m_style.font;
        const qreal natural = QFontMetricsF(font).horizontalAdvance(oneLine);
        // With a width of 150 and a natural width of 200, the font is asked to shrink to 0.75, but
        // not below the minimum factor. What still does not fit is cut by the elision below.
        if (natural > width && m_minimumScaleFactor < 1 && natural > 0)
            font = GeistPainting::shrunkFont(font, width / natural, m_minimumScaleFactor);
        return {font, {QFontMetricsF(font).elidedText(oneLine, Qt::ElideRight, width)}};
    }

    QTextLayout layout(layoutText(content), m_style.font);
    QTextOption option;
    // A word wider than the whole line is broken inside rather than running over the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a limit of 2, "a", "b" and "c" on separate lines become "a" and "b c": the second
        // line is the last allowed and takes all that follows. A limit of 0 never gets here.
        if (m_maximumLineCount > 0 && lines.size() == m_maximumLineCount - 1) {
            // The last allowed line takes the rest of the text and ends in an ellipsis if it is cut.
            QString rest = content.mid(line.textStart()).replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << QFontMetricsF(m_style.font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // Trimming drops the space or line break at the end of the line, which would otherwise
        // shift centred and right-aligned text.
        lines << content.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines << QString();
    return {m_style.font, lines};
}

QSize GeistLabel::sizeHint() const {
    if (drawnByQLabel())
        return QLabel::sizeHint();
    // Rounded up because the lines are counted at this width; a fraction less could wrap the
    // widest line.
    const qreal width = std::ceil(naturalWidth(m_textWidths, m_style.font, text()));
    const int lineCount = m_maximumLineCount == 1 ? 1 : static_cast<int>(linesForWidth(width).lines.size());
    const QMargins margins = contentsMargins();
    return QSize(static_cast<int>(width), static_cast<int>(std::ceil(heightOf(m_style.font, lineCount)))) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize GeistLabel::minimumSizeHint() const {
    if (drawnByQLabel())
        return QLabel::minimumSizeHint();
    // Text that does not fit is cut or wrapped, so an ellipsis is all the width a label insists on.
    const QSize hint = sizeHint();
    const QMargins margins = contentsMargins();
    const int width = static_cast<int>(std::ceil(QFontMetricsF(m_style.font).horizontalAdvance(ellipsis))) +
                      margins.left() + margins.right();
    const int height = m_maximumLineCount == 1 ? hint.height()
                                               : static_cast<int>(std::ceil(heightOf(m_style.font, 1))) +
                                                     margins.top() + margins.bottom();
    // Text narrower than an ellipsis, or none at all, asks for no more than its own width.
    return QSize(std::min(width, hint.width()), height);
}

bool GeistLabel::hasHeightForWidth() const {
    if (drawnByQLabel())
        return wordWrap();
    return m_maximumLineCount != 1;
}

int GeistLabel::heightForWidth(int width) const {
    if (drawnByQLabel() || !hasHeightForWidth())
        return QLabel::heightForWidth(width);
    const QMargins margins = contentsMargins();
    // Lines are broken inside the margins, the same width paintEvent() takes from contentsRect(),
    // so both get the same lines.
    const Lines lines = linesForWidth(width - margins.left() - margins.right());
    return static_cast<int>(std::ceil(heightOf(lines.font, static_cast<int>(lines.lines.size())))) +
           margins.top() + margins.bottom();
}

void GeistLabel::paintEvent(QPaintEvent* event) {
    if (drawnByQLabel()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRectF area = contentsRect();
    const Lines lines = linesForWidth(area.width());
    const QFontMetricsF metrics(lines.font);
    const qreal blockHeight = heightOf(lines.font, static_cast<int>(lines.lines.size()));
    // In a right-to-left layout this swaps left and right, so the tests below can use plain sides.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());

    qreal top = area.top();
    if (align & Qt::AlignVCenter)
        top += (area.height() - blockHeight) / 2;
    else if (align & Qt::AlignBottom)
        top += area.height() - blockHeight;

    QPainter painter(this);
    painter.setFont(lines.font);
    painter.setPen(textColor());
    // This step must equal the line height plus the gap in heightOf(), or the block would no
    // longer fill the height that was reserved for it.
    const qreal advance = metrics.height() + metrics.leading() + m_style.lineSpacing;
    for (const QString& line : lines.lines) {
        const qreal lineWidth = metrics.horizontalAdvance(line);
        qreal left = area.left();
        if (align & Qt::AlignHCenter)
            left += (area.width() - lineWidth) / 2;
        else if (align & Qt::AlignRight)
            left += area.width() - lineWidth;
        // drawText() at a point takes the baseline, so the ascent is added to the line's top.
        painter.drawText(QPointF(left, top + metrics.ascent()), line);
        top += advance;
    }
}

}  // namespace tavelo
