/*
 * Edits the solid colour of one target in the scheme being edited. The picker's plane, sliders and
 * text fields share one colour, read from and written to `context.fills` through callbacks. An
 * element's tab also gets a row of accent presets, which a background's tab leaves out. refresh()
 * brings the picker and the preset marks up to date with the stored fill.
 */
#include "editor/fills/GamepadSolidFillTab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadAccentPresetSwatch.h"
#include "editor/fills/GamepadFillEditorContext.h"

namespace tavelo {

GamepadSolidFillTab::GamepadSolidFillTab(GamepadFillEditorContext& context,
                                         const GamepadFillEditorTarget& target, QWidget* parent)
    : GamepadFillTab(context, target, parent) {
    // The target and the scheme are looked up on each read and write, so the picker stays right
    // when the edited scheme changes.
    const GamepadColorBinding color{
        [&context, this] { return context.fills.currentColor(this->target(), context.editingScheme()); },
        [&context, this](const GamepadRGBAColor& value) {
            context.fills.setColor(value, this->target(), context.editingScheme());
        }};
    // The two pairs after the colour serve the hex and the opacity field: the first function
    // formats the current colour, the second passes the typed text on to be applied.
    m_picker = GamepadColorPickerControls::add(
        context, color,
        {[&context, this] {
             return GamepadColorText::hexText(
                 context.fills.currentColor(this->target(), context.editingScheme()));
         },
         [&context, this](const QString& text) {
             context.fills.setHexText(text, this->target(), context.editingScheme());
         }},
        {[&context, this] {
             return GamepadColorText::opacityText(
                 context.fills.currentColor(this->target(), context.editingScheme()));
         },
         [&context, this](const QString& text) {
             context.fills.setOpacityText(text, this->target(), context.editingScheme());
         }},
        240, rows(), this);

    finishRows();
    // The swatches exist for every element tab; a tab is an element tab or a background tab for good.
    if (!target.isBackground()) {
        auto* presets = new QHBoxLayout;
        // 8 points between the swatches, less the room each keeps for its focus ring.
        presets->setSpacing(8 - 2 * int(GeistFocusRing::outsideRoom));
        // This order is the order of the swatches on screen.
        for (GamepadAccentStyle accent :
             {GamepadAccentStyle::monochrome, GamepadAccentStyle::blue, GamepadAccentStyle::green,
              GamepadAccentStyle::purple, GamepadAccentStyle::pink, GamepadAccentStyle::amber}) {
            auto* swatch = new GamepadAccentPresetSwatch(context.schemes, accent, this);
            connect(swatch, &QAbstractButton::clicked, this, [&context, this, accent] {
                // A preset belongs to a control's identity; with a target that has none the click
                // does nothing.
                if (const auto identity = this->target().identity())
                    context.fills.selectAccentPreset(*identity, accent);
            });
            presets->addWidget(swatch);
            m_swatches.push_back(swatch);
        }
        presets->addStretch(1);
        // Above the default button, below the palette menu.
        rows()->insertLayout(rows()->count() - 2, presets);
    }
    // Runs after the swatches are made, so they get their scheme and mark at once.
    refresh();
}

void GamepadSolidFillTab::refresh() {
    GamepadFillTab::refresh();
    m_picker.refresh();
    if (const auto identity = target().identity()) {
        const ColorScheme scheme = context().editingScheme();
        // A custom fill in this scheme overrides the preset, so no swatch is marked then. With the
        // blue accent and no custom fill, blue alone is marked; after a custom colour is set, none
        // is.
        const bool followsPreset = !context().fills.hasCustomFill(target(), scheme);
        const GamepadAccentStyle accent = context().fills.effectiveAccentStyle(*identity);
        for (GamepadAccentPresetSwatch* swatch : m_swatches)
            swatch->show(scheme, followsPreset && swatch->accent() == accent);
    }
}

}  // namespace tavelo
