/*
 * Builds a row from a select button over its left part and four icon buttons at its right. The row
 * itself paints the outline, icon, title and subtitle; the select button lies on top and draws
 * nothing but its focus ring. setItem() stores the item and derives the buttons' symbols, tips and
 * accessible names from it. Clicks go to m_commands with the identity of the item held at that
 * moment, so a row can serve one control after another. A click does not change the row's look by
 * itself; that follows from the next setItem().
 */
#include "editor/canvas/GamepadLayerRow.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "design/Geist.h"
#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistAccessibleText.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"
#include "editor/GamepadLayerCommands.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

using Geist::ColorToken;

constexpr int kMinimumHeight = 36;
constexpr int kLeadingPadding = 8;
constexpr int kIconWidth = 14;
constexpr int kIconSize = 10;
constexpr int kIconGap = 8;
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 28;
constexpr int kButtonSymbol = 11;
constexpr double kCornerRadius = 6;
// The select button spans the row's selected outline, so its ring runs inside that outline, on the fill.
constexpr double kSelectRingInset = 3;

// A button of the row that Tab reaches and that shows the focus ring `ringInset` points inside its frame.
class RowButton : public QAbstractButton {
public:
    // The scheme comes as a function that is asked at each paint, so a new scheme needs a repaint
    // but no new button.
    RowButton(std::function<ColorScheme()> scheme, qreal ringInset, QWidget* parent)
        : QAbstractButton(parent)
        , m_scheme(std::move(scheme))
        , m_ringInset(ringInset)
        , m_focusRing(new GeistFocusRing(this)) {
        setCursor(Qt::PointingHandCursor);
        // A click leaves the focus where it was; the keyboard reaches the button with Tab.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    ColorScheme scheme() const { return m_scheme(); }
    void paintFocusRing(QPainter& painter) const {
        // The ring's corners shrink with its inset to stay parallel to the outline: 6 - 3 = 3 for
        // the select button, 6 - 0 = 6 for an icon button. The lower bound of 0 keeps a larger
        // inset from giving a negative radius.
        if (m_focusRing->isShown())
            GeistFocusRing::paint(
                painter, QRectF(rect()).adjusted(m_ringInset, m_ringInset, -m_ringInset, -m_ringInset),
                std::max(kCornerRadius - m_ringInset, 0.0), scheme());
    }
    // Draws the ring and no face, so what the row has painted underneath stays visible. A subclass
    // with a picture of its own overrides this and calls paintFocusRing() itself.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintFocusRing(painter);
    }

private:
    std::function<ColorScheme()> m_scheme;
    qreal m_ringInset;
    GeistFocusRing* m_focusRing;
};

// A symbol button of the row: 24 × 28, the whole frame clickable.
class RowIconButton final : public RowButton {
public:
    RowIconButton(std::function<ColorScheme()> scheme, QWidget* parent)
        : RowButton(std::move(scheme), 0, parent) {
        setFixedSize(kButtonWidth, kButtonHeight);
    }

    // setItem() calls this for each icon button whenever anything in the item changes, so an
    // unchanged symbol must not cost a repaint.
    void setSymbol(const QString& symbol) {
        if (symbol != m_symbol) {
            m_symbol = symbol;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centres the symbol in the button: (24 - 11) / 2 = 6.5 from the left and (28 - 11) / 2 =
        // 8.5 from the top.
        const QRectF box((width() - kButtonSymbol) / 2.0, (height() - kButtonSymbol) / 2.0, kButtonSymbol,
                         kButtonSymbol);
        GamepadSymbolRenderer::draw(painter, m_symbol, box, Geist::color(ColorToken::gray900, scheme()));
        // Painted last so that the ring lies over the symbol.
        paintFocusRing(painter);
    }

private:
    QString m_symbol;
};

// The select button to an assistive tool: a button that presses as a click does and reads as selected
// while its control is in the selection, so a screen reader tells which rows are the selection.
class SelectButtonInterface : public QAccessibleWidget {
public:
    explicit SelectButtonInterface(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        // The selection is read from the parent row at each query and not kept here, so it cannot
        // go stale. The button must therefore be a direct child of its row; under another parent
        // it would never read as selected.
        if (const auto* row = qobject_cast<const GamepadLayerRow*>(widget()->parentWidget()))
            state.selected = row->isSelected();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // click() emits the same clicked signal as the mouse does, so a press by an assistive tool
    // runs the same command.
    void doAction(const QString& actionName) override {
        if (actionName == pressAction())
            static_cast<QAbstractButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Multiplies the colour's own alpha instead of replacing it, so a translucent colour stays in
// proportion: 0.8 at an opacity of 0.5 becomes 0.4.
QColor faded(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

}  // namespace

// The row's select button: a class of its own so that it answers assistive tools with its row's selection.
class GamepadLayerSelectButton final : public RowButton {
    Q_OBJECT

public:
    GamepadLayerSelectButton(std::function<ColorScheme()> scheme, QWidget* parent)
        : RowButton(std::move(scheme), kSelectRingInset, parent) {}
};

GamepadLayerRow::GamepadLayerRow(GamepadLayerCommands& commands, std::function<ColorScheme()> scheme,
                                 QWidget* parent)
    : QWidget(parent), m_commands(commands), m_scheme(std::move(scheme)) {
    useAccessibleInterface<GamepadLayerSelectButton, SelectButtonInterface>();
    setMinimumHeight(kMinimumHeight);
    // Made before the icon buttons, which puts it first in Tab order. It is not added to the
    // layout; resizeEvent() gives it its place.
    m_select = new GamepadLayerSelectButton(m_scheme, this);
    connect(m_select, &QAbstractButton::clicked, this,
            [this] { m_commands.selectComponent(m_item.identity); });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(4);
    // The stretch takes up the free width and so keeps the icon buttons at the right edge.
    row->addStretch(1);
    for (auto& button : m_buttons) {
        button = new RowIconButton(m_scheme, this);
        row->addWidget(button);
    }
    connect(m_buttons[0], &QAbstractButton::clicked, this,
            [this] { m_commands.sendBackward(m_item.identity); });
    connect(m_buttons[1], &QAbstractButton::clicked, this,
            [this] { m_commands.bringForward(m_item.identity); });
    // The lock and hide buttons toggle what m_commands reports at the time of the click, not the
    // state stored in m_item.
    connect(m_buttons[2], &QAbstractButton::clicked, this, [this] {
        m_commands.setControlLocationLocked(m_item.identity,
                                            !m_commands.isControlLocationLocked(m_item.identity));
    });
    connect(m_buttons[3], &QAbstractButton::clicked, this, [this] {
        m_commands.setControlHidden(m_item.identity, !m_commands.isControlHidden(m_item.identity));
    });
}

void GamepadLayerRow::setItem(const GamepadEditorComponentItem& item, bool isSelected) {
    // Most changes (a move, a resize, a new fill) leave every row as it is: nothing to lay out or repaint.
    if (m_hasItem && item == m_item && isSelected == m_isSelected)
        return;
    // A row's first item counts as no change of selection, so filling a new row sends no selection
    // event.
    const bool selectionChanged = m_hasItem && isSelected != m_isSelected;
    m_hasItem = true;
    m_item = item;
    m_isSelected = isSelected;
    const QString& title = item.title;
    setAccessibleNameIfNew(m_select, QStringLiteral("Select ") + title);
    // Sent after m_isSelected is stored, because a tool that reacts by asking for the button's
    // state gets it through isSelected().
    if (selectionChanged && QAccessible::isActive()) {
        QAccessibleEvent event(m_select,
                               isSelected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&event);
    }
    // The casts here and below hold because the constructor fills all four places of m_buttons
    // with RowIconButton.
    auto* backward = static_cast<RowIconButton*>(m_buttons[0]);
    backward->setSymbol(QStringLiteral("arrow.down"));
    backward->setToolTip(QStringLiteral("Send backward"));
    setAccessibleNameIfNew(backward, QStringLiteral("Send %1 backward").arg(title));
    auto* forward = static_cast<RowIconButton*>(m_buttons[1]);
    forward->setSymbol(QStringLiteral("arrow.up"));
    forward->setToolTip(QStringLiteral("Bring forward"));
    setAccessibleNameIfNew(forward, QStringLiteral("Bring %1 forward").arg(title));
    auto* lock = static_cast<RowIconButton*>(m_buttons[2]);
    // The symbol shows the present state, while the tip and the accessible name say what a click
    // will do: a locked control has the closed lock and "Unlock location". The hide button follows
    // the same pattern.
    lock->setSymbol(item.isLocationLocked ? QStringLiteral("lock.fill") : QStringLiteral("lock.open"));
    lock->setToolTip(item.isLocationLocked ? QStringLiteral("Unlock location")
                                           : QStringLiteral("Lock location"));
    setAccessibleNameIfNew(lock, (item.isLocationLocked ? QStringLiteral("Unlock %1 location")
                                                        : QStringLiteral("Lock %1 location"))
                                     .arg(title));
    auto* hide = static_cast<RowIconButton*>(m_buttons[3]);
    hide->setSymbol(item.isHidden ? QStringLiteral("eye.slash.fill") : QStringLiteral("eye"));
    hide->setToolTip(item.isHidden ? QStringLiteral("Show component") : QStringLiteral("Hide component"));
    setAccessibleNameIfNew(hide, (item.isHidden ? QStringLiteral("Show ") : QStringLiteral("Hide ")) + title);
    update();
}

QSize GamepadLayerRow::sizeHint() const {
    return QSize(220, kMinimumHeight);
}

// Qt lets the layout handle the resize before this handler runs, so the icon buttons already have
// their new places when the select button is fitted to them.
void GamepadLayerRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The select button is the row up to its icon buttons, the whole of it clickable.
    m_select->setGeometry(0, 0, std::max(m_buttons[0]->geometry().left() - 4, 0), height());
}

void GamepadLayerRow::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isSelected) {
        // The pen is 1.5 wide and centred on the path, so an inset of half that keeps the whole
        // outline inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setPen(QPen(Geist::color(ColorToken::blue700, scheme), 1.5));
        painter.setBrush(Geist::color(ColorToken::background100, scheme));
        painter.drawPath(GeistPainting::continuousRoundedRect(box, kCornerRadius));
    }
    const QColor gray900 = Geist::color(ColorToken::gray900, scheme);
    // A hidden control's row stays readable but paler, with the subtitle fainter than the title;
    // the icon shares the title's colour.
    const QColor titleColor =
        m_item.isHidden ? faded(gray900, 0.58) : Geist::color(ColorToken::gray1000, scheme);
    const QColor subtitleColor = m_item.isHidden ? faded(gray900, 0.48) : gray900;
    const double iconTop = (height() - kIconSize) / 2.0;
    GamepadSymbolRenderer::draw(
        painter, m_item.systemImage,
        QRectF(kLeadingPadding + (kIconWidth - kIconSize) / 2.0, iconTop, kIconSize, kIconSize), titleColor);
    // Text starts at 8 + 14 + 8 = 30, whatever the symbol, since the icon is centred in a column
    // of fixed width.
    const int textLeft = kLeadingPadding + kIconWidth + kIconGap;
    const int textRight = m_buttons[0]->geometry().left() - 8;
    const QFont titleFont = Geist::font(Geist::TypographyToken::label13);
    const QFont subtitleFont = Geist::font(Geist::TypographyToken::label12);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subtitleMetrics(subtitleFont);
    const double textHeight = titleMetrics.height() + 1 + subtitleMetrics.height();
    // Title, a gap of 1 and subtitle are centred in the height as one block.
    double y = (height() - textHeight) / 2;
    // Becomes 0 in a row so narrow that the text would end before it starts.
    const double width = std::max(textRight - textLeft, 0);
    painter.setFont(titleFont);
    painter.setPen(titleColor);
    painter.drawText(QRectF(textLeft, y, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_item.title, Qt::ElideRight, width));
    y += titleMetrics.height() + 1;
    painter.setFont(subtitleFont);
    painter.setPen(subtitleColor);
    painter.drawText(QRectF(textLeft, y, width, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(m_item.subtitle, Qt::ElideRight, width));
}

}  // namespace tavelo

#include "GamepadLayerRow.moc"
