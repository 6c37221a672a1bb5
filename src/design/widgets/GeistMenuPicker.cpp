/*
 * Draws a button face with the current choice and opens a menu of the options under it. The owner
 * supplies options and selection; a click leads to openMenu(), which rebuilds the menu from them,
 * and a triggered item is reported through activated() by its index. A mouse choice does not
 * change the face by itself: the owner answers with setSelection(). A choice by key in the picker
 * look is put on the face early by the event filter. The appearance decides between two looks,
 * which differ in size, text style, chevron and whether items carry a check mark.
 */
#include "design/widgets/GeistMenuPicker.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <cmath>

#include "design/widgets/GeistAccessibleText.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"

namespace tavelo {

namespace {

using Color = Geist::ColorToken;

constexpr qreal faceHeight = 32;
constexpr qreal faceMinimumWidth = 120;
// The size hints and the paint methods share these measures, laid out as padding, text, spacing,
// chevron, padding. They have to agree, or text the hint made room for would be shrunk or cut.
constexpr qreal horizontalPadding = 12;
constexpr qreal radius = 6;
constexpr qreal chevronWidth = 7;
constexpr qreal spacing = 8;
constexpr qreal smallestTextScale = 0.72;
constexpr Geist::TypographyToken textTypography = Geist::TypographyToken::button14;
// The menu button: a taller face, the text style of a text field, and a down chevron as a 10-point
// semibold symbol draws it (about 9 by 4.6 points, a stroke of 1.6).
constexpr qreal menuButtonHeight = 40;
constexpr Geist::TypographyToken menuButtonTypography = Geist::TypographyToken::label14;
constexpr qreal downChevronWidth = 9;
constexpr qreal downChevronHeight = 4.6;
constexpr qreal downChevronStroke = 1.6;

}  // namespace

GeistMenuPicker::GeistMenuPicker(ColorSchemeSource& schemes, const QString& title, QWidget* parent)
    : QAbstractButton(parent)
    , m_menu(new QMenu(this))
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Mouse, Space, and the Return and Enter that the focus ring turns into clicks all arrive here
    // as one signal.
    connect(this, &QAbstractButton::clicked, this, &GeistMenuPicker::openMenu);
    m_menu->installEventFilter(this);
}

bool GeistMenuPicker::eventFilter(QObject* watched, QEvent* event) {
    // A menu closes before it reports the item chosen, and the focus comes back to the picker in between:
    // an item chosen by key is shown on the face first, so the picker takes the focus back with its new
    // value. The owner's answer to `activated` then stands, as after a click.
    if (watched == m_menu && event->type() == QEvent::KeyPress && !isMenuButton()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Whether Space chooses an item depends on the style, so the style is asked; otherwise the
        // face could change without any item being triggered.
        const bool chooses =
            key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select ||
            (key == Qt::Key_Space &&
             m_menu->style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, m_menu));
        const QAction* action = m_menu->activeAction();
        // fillMenu() adds one action per option in the same order, so the action's position is the
        // option's index. With no active action this gives -1.
        const int index = int(m_menu->actions().indexOf(action));
        if (chooses && action && action->isEnabled() && index >= 0 && index < m_options.size())
            setSelection(index, m_options[index]);
    }
    // The key is not consumed: the menu still handles it, closes and triggers the action, which
    // emits activated().
    return QAbstractButton::eventFilter(watched, event);
}

void GeistMenuPicker::setAppearance(Appearance appearance) {
    // Assigned first, because isMenuButton() and the size hints depend on it.
    m_appearance = appearance;
    if (isMenuButton())
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

void GeistMenuPicker::setOptions(const QStringList& options) {
    m_options = options;
    // Only the measures are refreshed. The menu takes the new list at its next opening, and the
    // selection stays as it is until setSelection() is called.
    updateGeometry();
}

void GeistMenuPicker::setSelection(int index, const QString& text) {
    // An index outside the options becomes -1, while the text is still shown. With three options,
    // index 3 leaves no item checked, and the face can carry a text that is not one of the
    // options.
    const int selected = index >= 0 && index < m_options.size() ? index : -1;
    // Refreshes mostly show the choice already shown: nothing to measure again or repaint.
    if (selected == m_selected && text == this->text())
        return;
    m_selected = selected;
    setText(text);
    setAccessibleDescriptionIfNew(this, text);
    updateGeometry();
    update();
}

void GeistMenuPicker::fillMenu() {
    // The actions belong to the menu, so clearing deletes them together with their connections,
    // and repeated openings do not pile up items.
    m_menu->clear();
    for (int i = 0; i < m_options.size(); ++i) {
        QAction* action = m_menu->addAction(m_options[i]);
        action->setCheckable(!isMenuButton());
        action->setChecked(!isMenuButton() && i == m_selected);
        // The index is captured by value, since the loop variable is gone when the item is
        // triggered.
        connect(action, &QAction::triggered, this, [this, i] { emit activated(i); });
    }
}

void GeistMenuPicker::openMenu() {
    fillMenu();
    // popup() returns at once instead of waiting for a choice, so the active item below is set
    // while the menu is open.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
    // The menu opens on the chosen item, so the keys and a screen reader start from it.
    if (m_selected >= 0 && m_selected < m_menu->actions().size())
        m_menu->setActiveAction(m_menu->actions().at(m_selected));
}

QSize GeistMenuPicker::sizeHint() const {
    const bool menuButton = isMenuButton();
    const qreal textWidth = QFontMetricsF(Geist::font(menuButton ? menuButtonTypography : textTypography))
                                .horizontalAdvance(text());
    // A picker text 60 wide gives 24 + 60 + 8 + 7 = 99, raised to the minimum of 120; one 100 wide
    // gives 139. A menu button has no such floor: 60 gives 101.
    const qreal width =
        2 * horizontalPadding + textWidth + spacing + (menuButton ? downChevronWidth : chevronWidth);
    if (menuButton)
        return QSize(int(std::ceil(width)), int(menuButtonHeight));
    return QSize(int(std::ceil(std::max(faceMinimumWidth, width))), int(faceHeight));
}

QSize GeistMenuPicker::minimumSizeHint() const {
    // Room for padding, gap and chevron alone, 24 + 8 + 9 = 41, so the text may be cut away
    // entirely in a narrow layout.
    if (isMenuButton())
        return QSize(int(2 * horizontalPadding + spacing + downChevronWidth), int(menuButtonHeight));
    return QSize(int(faceMinimumWidth), int(faceHeight));
}

void GeistMenuPicker::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme.scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    if (isMenuButton())
        paintMenuButton(painter, scheme);
    else
        paintPicker(painter, scheme);
    // The ring goes on last, over the face's border, with the same corner radius as the face.
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, rect(), radius, scheme);
}

void GeistMenuPicker::paintPicker(QPainter& painter, ColorScheme scheme) const {
    GeistPainting::paintRoundedSurface(painter, rect(), radius, Geist::color(Color::background100, scheme),
                                       Geist::color(Color::grayAlpha400, scheme), 1);

    const QRectF area = QRectF(rect()).adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const QRectF textArea = area.adjusted(0, 0, -(spacing + chevronWidth), 0);
    // A long text shrinks down to 0.72 of its size before it is cut.
    const QFont base = Geist::font(textTypography);
    const qreal natural = QFontMetricsF(base).horizontalAdvance(text());
    QFont font = base;
    // The scale is the room divided by the natural width. A 20-pixel font at 90 of 120 goes to 15
    // pixels; at 60 of 120 the floor applies and gives 14.4, truncated to 14, and the elision
    // below cuts the rest.
    if (natural > textArea.width() && natural > 0)
        font.setPixelSize(
            std::max(1, int(base.pixelSize() * std::max(smallestTextScale, textArea.width() / natural))));
    painter.setFont(font);
    painter.setPen(Geist::color(Color::gray1000, scheme));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textArea.width()));

    // Up and down chevrons, drawn so they need no symbol font.
    const qreal x = area.right() - chevronWidth;
    // Both chevrons are measured from the middle line. On a face 32 high the upper one runs from
    // 14 up to 11 and the lower one from 18 down to 21, with a gap of 4 between them.
    const qreal y = height() / 2.0;
    QPainterPath chevrons;
    chevrons.moveTo(x, y - 2);
    chevrons.lineTo(x + chevronWidth / 2, y - 5);
    chevrons.lineTo(x + chevronWidth, y - 2);
    chevrons.moveTo(x, y + 2);
    chevrons.lineTo(x + chevronWidth / 2, y + 5);
    chevrons.lineTo(x + chevronWidth, y + 2);
    painter.setPen(
        QPen(Geist::color(Color::gray900, scheme), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevrons);
}

void GeistMenuPicker::paintMenuButton(QPainter& painter, ColorScheme scheme) const {
    // One look is a bordered surface on the background colour, the other a plain grey fill without
    // a border. Text and chevron are the same for both.
    if (m_appearance == Appearance::menuButton) {
        GeistPainting::paintRoundedSurface(painter, rect(), radius,
                                           Geist::color(Color::background100, scheme),
                                           Geist::color(Color::grayAlpha400, scheme), 1);
    } else {
        painter.fillPath(GeistPainting::continuousRoundedRect(QRectF(rect()), radius),
                         Geist::color(Color::gray100, scheme));
    }
    const QColor ink = Geist::color(Color::gray1000, scheme);
    const QRectF area = QRectF(rect()).adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const QRectF textArea = area.adjusted(0, 0, -(spacing + downChevronWidth), 0);
    // Unlike the picker, this text keeps its size and is only cut when it is too long.
    const QFont font = Geist::font(menuButtonTypography);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textArea.width()));

    const qreal x = area.right() - downChevronWidth;
    // Half the chevron's height is taken off to centre it: on a face 40 high it runs from 17.7 to
    // 22.3.
    const qreal y = height() / 2.0 - downChevronHeight / 2;
    QPainterPath chevron;
    chevron.moveTo(x, y);
    chevron.lineTo(x + downChevronWidth / 2, y + downChevronHeight);
    chevron.lineTo(x + downChevronWidth, y);
    painter.setPen(QPen(ink, downChevronStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}

}  // namespace tavelo
