#include "editor/fills/GamepadSolidFillTab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistMenuPicker.h"
#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadAccentPresetSwatch.h"
#include "editor/fills/GamepadAlphaSlider.h"
#include "editor/fills/GamepadColorPlane.h"
#include "editor/fills/GamepadColorValueField.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadHueSlider.h"

namespace tavelo {

GamepadHueBinding pickerHueBinding(GamepadFillEditorContext& context) {
    return {[&context] { return context.editor.viewState().fillColorPickerHue; },
            [&context](double hue) {
                context.editor.updateViewState(
                    [hue](GamepadEditorViewState& state) { state.fillColorPickerHue = hue; });
            }};
}

QWidget* makeHexFormatMenu(GamepadFillEditorContext& context, QWidget* parent) {
    auto* menu = new GeistMenuPicker(context.schemes, QStringLiteral("Format"), parent);
    menu->setAppearance(GeistMenuPicker::Appearance::menuButton);
    menu->setOptions({QStringLiteral("Hex")});
    menu->setSelection(0, QStringLiteral("Hex"));
    menu->setFixedSize(92, 40);
    return menu;
}

GamepadSolidFillTab::GamepadSolidFillTab(GamepadFillEditorContext& context,
                                         const GamepadFillEditorTarget& target, QWidget* parent)
    : GamepadFillTab(context, target, parent) {
    const GamepadColorBinding color{
        [&context, this] { return context.fills.currentColor(this->target(), context.editingScheme()); },
        [&context, this](const GamepadRGBAColor& value) {
            context.fills.setColor(value, this->target(), context.editingScheme());
        }};
    m_plane = new GamepadColorPlane(context.schemes, color, pickerHueBinding(context), this);
    m_plane->setFixedHeight(240);
    m_hue = new GamepadHueSlider(context.schemes, color, pickerHueBinding(context), 24, this);
    m_hue->setFixedHeight(26);
    m_alpha = new GamepadAlphaSlider(context.schemes, color, 24, this);
    m_alpha->setFixedHeight(26);
    for (GamepadColorDragWidget* widget :
         std::initializer_list<GamepadColorDragWidget*>{m_plane, m_hue, m_alpha}) {
        connect(widget, &GamepadColorDragWidget::dragStarted, this,
                [&context] { context.fills.beginContinuousEdit(); });
        connect(widget, &GamepadColorDragWidget::dragFinished, this,
                [&context] { context.fills.endContinuousEdit(); });
        rows()->addWidget(widget);
    }

    auto* values = new QHBoxLayout;
    values->setSpacing(8);
    values->addWidget(makeHexFormatMenu(context, this));
    m_hexField = new GamepadColorValueField(
        context.schemes,
        {[&context, this] {
             return GamepadColorText::hexText(
                 context.fills.currentColor(this->target(), context.editingScheme()));
         },
         [&context, this](const QString& text) {
             context.fills.setHexText(text, this->target(), context.editingScheme());
         }},
        QStringLiteral("000000"), std::nullopt, std::nullopt, this);
    values->addWidget(m_hexField, 1);
    m_opacityField = new GamepadColorValueField(
        context.schemes,
        {[&context, this] {
             return GamepadColorText::opacityText(
                 context.fills.currentColor(this->target(), context.editingScheme()));
         },
         [&context, this](const QString& text) {
             context.fills.setOpacityText(text, this->target(), context.editingScheme());
         }},
        QStringLiteral("100"), QStringLiteral("%"), 96, this);
    values->addWidget(m_opacityField);
    rows()->addLayout(values);

    finishRows();
    // The swatches exist for every element tab; a tab is an element tab or a background tab for good.
    if (!target.isBackground()) {
        auto* presets = new QHBoxLayout;
        presets->setSpacing(8);
        for (GamepadAccentStyle accent :
             {GamepadAccentStyle::monochrome, GamepadAccentStyle::blue, GamepadAccentStyle::green,
              GamepadAccentStyle::purple, GamepadAccentStyle::pink, GamepadAccentStyle::amber}) {
            auto* swatch = new GamepadAccentPresetSwatch(context.schemes, accent, this);
            connect(swatch, &QAbstractButton::clicked, this, [&context, this, accent] {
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
    refresh();
}

void GamepadSolidFillTab::refresh() {
    GamepadFillTab::refresh();
    m_plane->update();
    m_hue->update();
    m_alpha->update();
    m_hexField->refresh();
    m_opacityField->refresh();
    if (const auto identity = target().identity()) {
        const ColorScheme scheme = context().editingScheme();
        const bool followsPreset = !context().fills.hasCustomFill(target(), scheme);
        const GamepadAccentStyle accent = context().fills.effectiveAccentStyle(*identity);
        for (GamepadAccentPresetSwatch* swatch : m_swatches)
            swatch->show(scheme, followsPreset && swatch->accent() == accent);
    }
}

}  // namespace tavelo
