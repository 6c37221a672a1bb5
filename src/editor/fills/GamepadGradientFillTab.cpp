/*
 * Edits the gradient of the current target by sending small change functions to the context's
 * fills, and shows the result by reading it back. Controls keep no gradient of their own: each
 * closure asks for the target and editing scheme when it runs, so one set of widgets serves
 * whichever target is set. The constructor builds the fixed controls and an empty stop list, and
 * refresh creates, fills or hides the stop rows.
 */
#include "editor/fills/GamepadGradientFillTab.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/GamepadGradientEdits.h"
#include "editor/fills/GamepadColorValueField.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillSwatch.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/views/GamepadSliderRow.h"

namespace tavelo {

namespace Edits = GamepadGradientEdits;

GamepadGradientFillTab::GamepadGradientFillTab(GamepadFillEditorContext& context,
                                               const GamepadFillEditorTarget& target, QWidget* parent)
    : GamepadFillTab(context, target, parent) {
    // Shared by the type, reverse, rotate, angle and add controls. It is copied into their
    // connections and holds the context by reference, so the context must outlive the tab.
    auto edit = [&context, this](std::function<GamepadGradientFill(const GamepadGradientFill&)> change) {
        context.fills.editGradient(this->target(), context.editingScheme(), change);
    };

    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(8);
    m_type = new GeistMenuPicker(context.schemes, QStringLiteral("Type"), this);
    m_type->setAppearance(GeistMenuPicker::Appearance::menuButton);
    m_type->setOptions({QStringLiteral("Linear"), QStringLiteral("Radial")});
    // The menu index is cast straight to the enum, so the options must stay in the order of
    // GamepadGradientType's values; refresh casts the other way to set the selection.
    connect(m_type, &GeistMenuPicker::activated, this, [edit](int index) {
        edit(
            [index](const GamepadGradientFill& g) { return Edits::withType(g, GamepadGradientType(index)); });
    });
    typeRow->addWidget(m_type, 1);
    m_reverse = new GamepadFillSymbolButton(context.schemes, QStringLiteral("arrow.left.arrow.right"),
                                            {30, 40}, 16, this);
    m_reverse->setAccessibleName(QStringLiteral("Reverse stops"));
    connect(m_reverse, &QAbstractButton::clicked, this, [edit] { edit(Edits::reversed); });
    typeRow->addWidget(m_reverse);
    m_rotate =
        new GamepadFillSymbolButton(context.schemes, QStringLiteral("rotate.right"), {30, 40}, 16, this);
    m_rotate->setAccessibleName(QStringLiteral("Rotate"));
    connect(m_rotate, &QAbstractButton::clicked, this, [edit] { edit(Edits::rotated); });
    typeRow->addWidget(m_rotate);
    rows()->addLayout(typeRow);

    m_preview = new GamepadFillSwatch(context.schemes, context.images, 6, this);
    m_preview->setFixedHeight(72);
    // The swatch is a button by type, but nothing is connected to it here, so it is kept out of
    // the focus chain.
    m_preview->setFocusPolicy(Qt::NoFocus);
    rows()->addWidget(m_preview);

    // The angle's title and value on a line above its slider; dimmed and inert for a radial gradient.
    m_angle = new GamepadSliderRow(
        context.editor, context.schemes, GamepadSliderRow::Look::stacked, QStringLiteral("Angle"), 0, 360,
        {[&context, this] {
             return context.fills.currentGradient(this->target(), context.editingScheme()).angleDegrees;
         },
         [edit](double degrees) {
             edit([degrees](const GamepadGradientFill& g) { return Edits::withAngle(g, degrees); });
         }},
        [](double degrees) { return QStringLiteral("%1°").arg(std::llround(degrees)); }, this);
    // The widget takes ownership of the effect. refresh casts it back with static_cast, so
    // replacing it with another kind of effect means changing that line too.
    m_angle->setGraphicsEffect(new QGraphicsOpacityEffect(m_angle));
    rows()->addWidget(m_angle);

    auto* stopsHeader = new QHBoxLayout;
    stopsHeader->addWidget(new GeistLabel(context.schemes, QStringLiteral("Stops"),
                                          Geist::TypographyToken::heading14, Geist::ColorToken::gray1000,
                                          this));
    stopsHeader->addStretch(1);
    m_add = new GamepadFillSymbolButton(context.schemes, QStringLiteral("plus"), {28, 28}, 16, this);
    m_add->setAccessibleName(QStringLiteral("Add stop"));
    connect(m_add, &QAbstractButton::clicked, this, [edit] { edit(Edits::withAddedStop); });
    stopsHeader->addWidget(m_add);
    rows()->addLayout(stopsHeader);

    // Stop rows get a container of their own because they are made later, as stops are added.
    // Added straight to the tab's column, they would land below the palette menu and the default
    // button.
    m_stopList = new QWidget(this);
    auto* stopLayout = new QVBoxLayout(m_stopList);
    stopLayout->setContentsMargins(0, 0, 0, 0);
    stopLayout->setSpacing(8);
    rows()->addWidget(m_stopList);

    // The order matters: the base refresh does nothing before finishRows has made the button, and
    // this class's refresh touches every control created above.
    finishRows();
    refresh();
}

// Builds the row for one position in the stop list, not for one particular stop. Its closures keep
// the index and look up the gradient on each use, so the row never needs rebuilding when stops
// change or move.
GamepadGradientFillTab::StopRow GamepadGradientFillTab::makeStopRow(int index) {
    GamepadFillEditorContext& ctx = context();
    auto gradient = [&ctx, this] { return ctx.fills.currentGradient(this->target(), ctx.editingScheme()); };
    // Unlike the constructor's edit, the change may return no gradient, which leaves room for
    // typed text that gives no usable value.
    auto write =
        [&ctx, this](std::function<std::optional<GamepadGradientFill>(const GamepadGradientFill&)> change) {
            ctx.fills.editGradientStopText(this->target(), ctx.editingScheme(), change);
        };
    StopRow stop{};
    stop.row = new QWidget(m_stopList);
    auto* layout = new QHBoxLayout(stop.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Accessible names count from 1 while the edits count from 0, so index 0 is announced as "Stop
    // 1 location".
    stop.offset = new GamepadColorValueField(
        ctx.schemes,
        {[gradient, index] { return Edits::offsetText(gradient(), index); },
         [write, index](const QString& text) {
             // The inner function holds the text and index by reference, so it is valid only
             // during this call and must not be stored. The hex and opacity fields below work the
             // same way.
             write([&](const GamepadGradientFill& g) { return Edits::withOffsetText(g, index, text); });
         }},
        QStringLiteral("Stop %1 location").arg(index + 1), QStringLiteral("0"), QStringLiteral("%"), 64,
        stop.row);
    // 64 points keep the row's columns; 12 points of padding would leave "100" too little room.
    stop.offset->setHorizontalPadding(10);
    stop.swatch = new GamepadFillSwatch(ctx.schemes, ctx.images, 4, stop.row);
    stop.swatch->setFixedSize(28, 28);
    // The row's swatch only shows the colour; the hex and opacity fields beside it do the editing.
    stop.swatch->setFocusPolicy(Qt::NoFocus);
    stop.hex = new GamepadColorValueField(
        ctx.schemes,
        {[gradient, index] { return Edits::hexText(gradient(), index); },
         [write, index](const QString& text) {
             write([&](const GamepadGradientFill& g) { return Edits::withHexText(g, index, text); });
         }},
        QStringLiteral("Stop %1 hex").arg(index + 1), QStringLiteral("000000"), std::nullopt, std::nullopt,
        stop.row);
    stop.opacity = new GamepadColorValueField(
        ctx.schemes,
        {[gradient, index] { return Edits::opacityText(gradient(), index); },
         [write, index](const QString& text) {
             write([&](const GamepadGradientFill& g) { return Edits::withOpacityText(g, index, text); });
         }},
        QStringLiteral("Stop %1 opacity").arg(index + 1), QStringLiteral("100"), QStringLiteral("%"), 82,
        stop.row);
    stop.remove = new GamepadFillSymbolButton(ctx.schemes, QStringLiteral("minus"), {24, 28}, 15, stop.row);
    stop.remove->setAccessibleName(QStringLiteral("Remove stop"));
    // The index is captured by value because the click comes long after makeStopRow has returned.
    connect(stop.remove, &QAbstractButton::clicked, this, [&ctx, this, index] {
        ctx.fills.editGradient(this->target(), ctx.editingScheme(), [index](const GamepadGradientFill& g) {
            return Edits::withoutStop(g, index);
        });
    });
    // The list's order is the order on screen. Only the hex field stretches, so the other columns
    // line up from row to row. The element type is spelled out because the pointers have different
    // classes.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{stop.offset, stop.swatch, stop.hex, stop.opacity, stop.remove})
        layout->addWidget(widget, widget == stop.hex ? 1 : 0);
    // The row belongs to m_stopList through Qt's parent chain, so the returned struct holds plain
    // pointers and can be copied freely.
    m_stopList->layout()->addWidget(stop.row);
    return stop;
}

void GamepadGradientFillTab::refresh() {
    GamepadFillTab::refresh();
    // This one copy drives the type, preview, swatches and row count; the angle and the text
    // fields read the gradient again through their own bindings.
    const GamepadGradientFill gradient = context().fills.currentGradient(target(), context().editingScheme());
    const bool linear = gradient.type == GamepadGradientType::linear;
    m_type->setSelection(int(gradient.type), linear ? QStringLiteral("Linear") : QStringLiteral("Radial"));
    m_preview->setFill(GamepadFillStyle(gradient));
    // A radial gradient dims the angle to 0.42 and disables it instead of hiding it, so the rows
    // below do not jump when the type changes.
    static_cast<QGraphicsOpacityEffect*>(m_angle->graphicsEffect())->setOpacity(linear ? 1.0 : 0.42);
    m_angle->setEnabled(linear);
    m_angle->refresh();

    // Rows are made as the list grows and hidden when it shrinks, never rebuilt.
    m_visibleStops = int(gradient.stops.size());
    // The new row's index is the list's size before the push, so row and index always match. Going
    // from two stops to three makes row 2; going back to two hides it, and a later third stop
    // shows it again.
    while (int(m_stops.size()) < m_visibleStops)
        m_stops.push_back(makeStopRow(int(m_stops.size())));
    // The answer holds for the gradient as a whole, so the visible rows share it.
    const bool removable = Edits::canRemoveStop(gradient);
    for (int index = 0; index < int(m_stops.size()); ++index) {
        const StopRow& stop = m_stops[size_t(index)];
        const bool shown = index < m_visibleStops;
        stop.row->setVisible(shown);
        // A hidden row's index lies past the end of gradient.stops. With four rows made and two
        // stops left, rows 2 and 3 must stop here, before the swatch line reads their colour.
        if (!shown)
            continue;
        stop.offset->refresh();
        stop.hex->refresh();
        stop.opacity->refresh();
        stop.swatch->setFill(GamepadFillStyle::solid(gradient.stops[size_t(index)].color));
        stop.remove->setEnabled(removable);
    }
}

}  // namespace tavelo
