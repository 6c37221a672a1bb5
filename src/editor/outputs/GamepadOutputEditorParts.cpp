/*
 * Makes the stacks, texts, toggles and slider rows that the output editors are assembled from, so
 * that they share fonts, colors, margins and ranges. The functions keep no state. Labels, toggles
 * and rows are returned without a parent, and the caller has to put them into a layout. The dead
 * zone and sensitivity rows both go through makeOutputSliderRow and differ in title, range and
 * readout.
 */
#include "editor/outputs/GamepadOutputEditorParts.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/views/GamepadSliderRow.h"
#include "output/GamepadJoystickOutputSettings.h"

namespace tavelo {

QVBoxLayout* makeOutputStack(QWidget* owner, int spacing) {
    // Constructing the layout on the owner installs it there. A widget can have only one layout,
    // so the owner must not have one yet.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

GeistLabel* makeOutputHelpText(ColorSchemeSource& schemes, const QString& text) {
    auto* label = new GeistLabel(schemes, text, Geist::TypographyToken::copy13, Geist::ColorToken::gray900);
    // Zero lifts the line limit, so a long text wraps instead of being cut.
    label->setMaximumLineCount(0);
    return label;
}

GeistLabel* makeOutputHeading(ColorSchemeSource& schemes, const QString& text) {
    return new GeistLabel(schemes, text, Geist::TypographyToken::label13, Geist::ColorToken::gray900);
}

GeistCheckboxToggle* makeOutputToggle(ColorSchemeSource& schemes, const QString& title) {
    return new GeistCheckboxToggle(schemes, title);
}

GamepadSliderRow* makeOutputSliderRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                      const QString& title, double minimum, double maximum,
                                      GamepadMetricBinding binding, QString (*readout)(double)) {
    return new GamepadSliderRow(editor, schemes, GamepadSliderRow::Look::inspector, title, minimum, maximum,
                                std::move(binding), readout);
}

GamepadSliderRow* makeDeadZoneRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                  GamepadMetricBinding binding) {
    return makeOutputSliderRow(editor, schemes, QStringLiteral("Dead zone"), 0,
                               GamepadJoystickOutputSettings::maximumDeadZone, std::move(binding),
                               percentReadout);
}

GamepadSliderRow* makeSensitivityRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                     GamepadMetricBinding binding) {
    return makeOutputSliderRow(
        editor, schemes, QStringLiteral("Sensitivity"), GamepadJoystickOutputSettings::minimumSensitivity,
        GamepadJoystickOutputSettings::maximumSensitivity, std::move(binding), factorReadout);
}

// Two passes are needed because the widest title must be known before any row is set: hints of 60
// and 84 give both rows 84. The width is not tracked afterwards, and an empty list does nothing.
void alignSliderLabels(std::initializer_list<GamepadSliderRow*> rows) {
    int width = 0;
    for (const GamepadSliderRow* row : rows)
        width = std::max(width, row->titleWidthHint());
    for (GamepadSliderRow* row : rows)
        row->setTitleWidth(width);
}

void showToggleState(GeistCheckboxToggle* toggle, bool on) {
    // Blocks the toggle's signals until the function returns, so handlers that write to the
    // document do not run when a refresh merely shows its state.
    const QSignalBlocker blocker(toggle);
    toggle->setChecked(on);
}

}  // namespace tavelo
