/*
 * Shows a small two-line card naming the current device frame with its orientation and the scheme
 * being edited, each line with a symbol before its text. refresh() turns the frame and scheme into
 * texts and symbol names and decides whether to repaint or resize; paintEvent() draws what
 * refresh() stored. The card's own colours follow the editor's colour scheme, not the scheme named
 * in the second line. sizeHint() and paintEvent() use the same font, paddings and shadow margin,
 * so a change to the layout has to be made in both.
 */
#include "editor/canvas/GamepadEditingAppearanceBadge.h"

#include <QFontMetricsF>
#include <QPainter>

#include "design/Geist.h"
#include "design/widgets/GeistAccessibleText.h"
#include "design/widgets/GeistPainting.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorDesignerPort.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

constexpr double kPaddingX = 12;
constexpr double kPaddingY = 8;
constexpr double kLineSpacing = 8;
constexpr double kIconSize = 13;
constexpr double kIconGap = 6;
constexpr double kCornerRadius = 12;

QFont badgeFont() {
    return Geist::font(Geist::TypographyToken::label13);
}

}  // namespace

GamepadEditingAppearanceBadge::GamepadEditingAppearanceBadge(GamepadCustomizationEditor& editor,
                                                             QWidget* parent)
    : QWidget(parent), m_editor(editor) {
    // Mouse events pass through to whatever lies beneath, so the badge can sit over the canvas
    // without taking its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sets the texts and the fixed size at once, so the badge has its content before it is first
    // shown.
    refresh(currentDeviceFrame(editor.customization()), editor.preferences().editingColorSchemeSelection());
}

void GamepadEditingAppearanceBadge::refresh(const GamepadEditorDeviceFrame& frame,
                                            GamepadEditorColorScheme editing) {
    const bool portrait = frame.orientation == GamepadEditorDeviceOrientation::portrait;
    const QString frameLine =
        frame.spec.displayName + (portrait ? QStringLiteral(" Portrait") : QStringLiteral(" Landscape"));
    // The symbols are set even when the method returns early below. That is harmless, as each one
    // changes only together with the text of its line.
    m_frameSymbol = portrait ? QStringLiteral("iphone") : QStringLiteral("iphone.landscape");
    // The word and symbol for the system scheme are the defaults; the light and dark cases replace
    // both.
    QString word = QStringLiteral("System");
    m_schemeSymbol = QStringLiteral("circle.lefthalf.filled");
    switch (editing) {
        case GamepadEditorColorScheme::light:
            word = QStringLiteral("Light");
            m_schemeSymbol = QStringLiteral("sun.max.fill");
            break;
        case GamepadEditorColorScheme::dark:
            word = QStringLiteral("Dark");
            m_schemeSymbol = QStringLiteral("moon.fill");
            break;
        case GamepadEditorColorScheme::system:
            break;
    }
    const QString schemeLine = QStringLiteral("Editing ") + word;
    // The window's scheme may have changed even when the texts did not; a move changes neither.
    const ColorScheme scheme = m_editor.colorScheme();
    // m_paintedScheme is empty until the first call and an empty optional equals no scheme, so the
    // first refresh always goes on to set the texts.
    const bool sameLook = schemeLine == m_schemeLine && frameLine == m_frameLine && m_paintedScheme == scheme;
    m_paintedScheme = scheme;
    if (sameLook)
        return;
    update();
    // With only the scheme changed, the repaint asked for above is enough: the size and the
    // accessible name depend on the texts alone.
    if (schemeLine == m_schemeLine && frameLine == m_frameLine)
        return;
    m_frameLine = frameLine;
    m_schemeLine = schemeLine;
    setAccessibleNameIfNew(this,
                           QStringLiteral("Editing %1 keypad appearance for %2").arg(word, m_frameLine));
    // Has to follow the two assignments above, because sizeHint() measures the stored lines.
    setFixedSize(sizeHint());
}

QSize GamepadEditingAppearanceBadge::sizeHint() const {
    const QFontMetricsF metrics(badgeFont());
    const double text =
        std::max(metrics.horizontalAdvance(m_frameLine), metrics.horizontalAdvance(m_schemeLine));
    const double width = kPaddingX * 2 + kIconSize + kIconGap + text;
    const double height = kPaddingY * 2 + metrics.height() * 2 + kLineSpacing;
    // Rounded up so that the text is not cut, then widened by the shadow's room on both sides. A
    // longest line of 100.2 gives 24 + 13 + 6 + 100.2 = 143.2, so 144 + 24 = 168.
    return QSize(int(std::ceil(width)) + 2 * shadowRoom, int(std::ceil(height)) + 2 * shadowRoom);
}

void GamepadEditingAppearanceBadge::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_editor.colorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The visible card is the widget less the shadow's room, the reverse of what sizeHint() adds.
    const QRectF card = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    const QPainterPath shape = GeistPainting::continuousRoundedRect(card, kCornerRadius);
    m_shadow.paint(painter, shape,
                   GeistShadow{QColor(0, 0, 0, scheme == ColorScheme::dark ? 71 : 20), 8, QPointF(0, 3)});
    QColor fill = Geist::color(Geist::ColorToken::background100, scheme);
    fill.setAlphaF(0.92f);
    GeistPainting::paintRoundedSurface(painter, card, kCornerRadius, fill,
                                       Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
    const QColor ink = Geist::color(Geist::ColorToken::gray1000, scheme);
    const QFontMetricsF metrics(badgeFont());
    painter.setFont(badgeFont());
    painter.setPen(ink);
    const double lineHeight = metrics.height();
    const std::array<std::pair<QString, QString>, 2> lines{
        {{m_frameLine, m_frameSymbol}, {m_schemeLine, m_schemeSymbol}}};
    double y = card.top() + kPaddingY;
    for (const auto& [text, symbol] : lines) {
        // Lines are aligned to the trailing edge.
        const double textWidth = metrics.horizontalAdvance(text);
        const double right = card.right() - kPaddingX;
        const QRectF textRect(right - textWidth, y, textWidth, lineHeight);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, text);
        // The icon stands just left of its own line's text, so with lines of different width the
        // two icons do not form a column.
        GamepadSymbolRenderer::draw(painter, symbol,
                                    QRectF(textRect.left() - kIconGap - kIconSize,
                                           y + (lineHeight - kIconSize) / 2, kIconSize, kIconSize),
                                    ink);
        y += lineHeight + kLineSpacing;
    }
}

}  // namespace tavelo
