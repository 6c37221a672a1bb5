#include "editor/fills/GamepadThumbstickColorPopover.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadAlphaSlider.h"
#include "editor/fills/GamepadColorPlane.h"
#include "editor/fills/GamepadColorValueField.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/fills/GamepadHueSlider.h"
#include "editor/fills/GamepadPaletteMenu.h"
#include "editor/fills/GamepadSolidFillTab.h"

namespace tavelo {

GamepadThumbstickColorPopover::GamepadThumbstickColorPopover(GamepadFillEditorContext& context,
                                                             const GamepadControlIdentity& identity,
                                                             QWidget* anchor)
    : GamepadPopoverWindow(context.schemes, anchor), m_context(context), m_identity(identity) {
    setAccessibleName(QStringLiteral("Thumbstick Color"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new GeistLabel(context.schemes, QStringLiteral("Thumbstick Color"),
                                     Geist::TypographyToken::heading14, Geist::ColorToken::gray1000, this));
    header->addStretch(1);
    auto* close = new GamepadFillSymbolButton(context.schemes, QStringLiteral("xmark"), {28, 28}, 16, this);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, &GamepadPopoverWindow::closeRequested);
    header->addWidget(close);
    column->addLayout(header);

    const GamepadColorBinding color{
        [this] { return m_context.fills.thumbstickColor(m_identity, m_context.editingScheme()); },
        [this](const GamepadRGBAColor& value) {
            m_context.fills.setThumbstickColor(value, m_identity, m_context.editingScheme());
        }};
    m_plane = new GamepadColorPlane(context.schemes, color, pickerHueBinding(context), this);
    m_plane->setFixedHeight(220);
    m_hue = new GamepadHueSlider(context.schemes, color, pickerHueBinding(context), 24, this);
    m_hue->setFixedHeight(26);
    m_alpha = new GamepadAlphaSlider(context.schemes, color, 24, this);
    m_alpha->setFixedHeight(26);
    for (GamepadColorDragWidget* widget :
         std::initializer_list<GamepadColorDragWidget*>{m_plane, m_hue, m_alpha}) {
        connect(widget, &GamepadColorDragWidget::dragStarted, this,
                [this] { m_context.fills.beginContinuousEdit(); });
        connect(widget, &GamepadColorDragWidget::dragFinished, this,
                [this] { m_context.fills.endContinuousEdit(); });
        column->addWidget(widget);
    }

    auto* values = new QHBoxLayout;
    values->setSpacing(8);
    values->addWidget(makeHexFormatMenu(context, this));
    m_hexField = new GamepadColorValueField(
        context.schemes,
        {[this] {
             return GamepadColorText::hexText(
                 m_context.fills.thumbstickColor(m_identity, m_context.editingScheme()));
         },
         [this](const QString& text) {
             m_context.fills.setThumbstickHexText(text, m_identity, m_context.editingScheme());
         }},
        QStringLiteral("000000"), std::nullopt, std::nullopt, this);
    values->addWidget(m_hexField, 1);
    m_opacityField = new GamepadColorValueField(
        context.schemes,
        {[this] {
             return GamepadColorText::opacityText(
                 m_context.fills.thumbstickColor(m_identity, m_context.editingScheme()));
         },
         [this](const QString& text) {
             m_context.fills.setThumbstickOpacityText(text, m_identity, m_context.editingScheme());
         }},
        QStringLiteral("100"), QStringLiteral("%"), 96, this);
    values->addWidget(m_opacityField);
    column->addLayout(values);

    column->addWidget(new GamepadPaletteMenu(context.editor, context.schemes, this));
    m_automatic = new GeistButton(context.schemes, QString(), Geist::ButtonVariant::tertiary,
                                  Geist::ControlSize::small, this);
    connect(m_automatic, &QAbstractButton::clicked, this,
            [this] { m_context.fills.clearThumbstickColor(m_identity, m_context.editingScheme()); });
    column->addWidget(m_automatic, 0, Qt::AlignLeft);

    connect(this, &GamepadPopoverWindow::closeRequested, this, [this] {
        m_context.editor.updateViewState(
            [](GamepadEditorViewState& state) { state.isJoystickKnobColorPopoverPresented = false; });
    });
}

void GamepadThumbstickColorPopover::refresh() {
    if (!m_context.editor.viewState().isJoystickKnobColorPopoverPresented) {
        present(false);
        return;
    }
    const ColorScheme scheme = m_context.editingScheme();
    m_automatic->setText(QStringLiteral("Use Automatic %1 Thumbstick").arg(m_context.editingSchemeTitle()));
    m_automatic->setEnabled(m_context.fills.hasCustomKnobColor(m_identity, scheme));
    m_plane->update();
    m_hue->update();
    m_alpha->update();
    m_hexField->refresh();
    m_opacityField->refresh();
    present(true);
}

}  // namespace tavelo
