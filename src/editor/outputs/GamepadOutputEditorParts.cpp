#include "editor/outputs/GamepadOutputEditorParts.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/outputs/GamepadOutputSliderRow.h"
#include "output/GamepadJoystickOutputSettings.h"

namespace tavelo {

QVBoxLayout* makeOutputStack(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

GeistLabel* makeOutputHelpText(ColorSchemeSource& schemes, const QString& text) {
    auto* label = new GeistLabel(schemes, text, Geist::TypographyToken::copy13, Geist::ColorToken::gray900);
    label->setMaximumLineCount(0);
    return label;
}

GeistLabel* makeOutputHeading(ColorSchemeSource& schemes, const QString& text) {
    return new GeistLabel(schemes, text, Geist::TypographyToken::label13, Geist::ColorToken::gray900);
}

GeistCheckboxToggle* makeOutputToggle(ColorSchemeSource& schemes, const QString& title) {
    auto* toggle = new GeistCheckboxToggle(schemes, title);
    toggle->setAccessibleName(title);
    return toggle;
}

GamepadOutputSliderRow* makeDeadZoneRow(ColorSchemeSource& schemes) {
    return new GamepadOutputSliderRow(schemes, QStringLiteral("Dead zone"), 0,
                                      GamepadJoystickOutputSettings::maximumDeadZone, percentReadout);
}

GamepadOutputSliderRow* makeSensitivityRow(ColorSchemeSource& schemes) {
    return new GamepadOutputSliderRow(schemes, QStringLiteral("Sensitivity"),
                                      GamepadJoystickOutputSettings::minimumSensitivity,
                                      GamepadJoystickOutputSettings::maximumSensitivity, factorReadout);
}

void alignSliderLabels(std::initializer_list<GamepadOutputSliderRow*> rows) {
    int width = 0;
    for (const GamepadOutputSliderRow* row : rows)
        width = std::max(width, row->labelWidthHint());
    for (GamepadOutputSliderRow* row : rows)
        row->setLabelWidth(width);
}

void showToggleState(GeistCheckboxToggle* toggle, bool on) {
    const QSignalBlocker blocker(toggle);
    toggle->setChecked(on);
    toggle->setAccessibleDescription(on ? QStringLiteral("On") : QStringLiteral("Off"));
}

}  // namespace tavelo
