/*
 * Builds the part that colour rows have in common and keeps its two buttons in step with the value
 * they act on. add creates the widgets, places them in the caller's layout and hands back plain
 * pointers; the caller then passes the buttons to showVisibility and showRemovable whenever its
 * values change.
 */
#include "editor/fills/GamepadFillRowButtons.h"

#include <QHBoxLayout>

#include "design/widgets/GeistAccessibleText.h"
#include "editor/fills/GamepadColorFieldsRow.h"
#include "editor/fills/GamepadFillSymbolButton.h"

namespace tavelo {

void showVisibility(GamepadFillSymbolButton& button, double opacity, const QString& subject) {
    // The limit itself counts as hidden: 0.001 gives the slashed eye and "Show", 0.002 the open
    // eye and "Hide".
    const bool visible = opacity > 0.001;
    button.setSymbol(visible ? QStringLiteral("eye") : QStringLiteral("eye.slash"));
    setAccessibleNameIfNew(&button, (visible ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + subject);
}

void showRemovable(GamepadFillSymbolButton& button, bool removable) {
    // Enabling is enough to change the colour too, because the button picks its colour token from
    // isEnabled().
    button.setEnabled(removable);
}

GamepadFillRowLine GamepadFillRowLine::add(ColorSchemeSource& schemes, GamepadImageFillCache& images,
                                           const QString& swatchName, GamepadTextBinding hexText,
                                           GamepadTextBinding opacityText, const QString& removeName,
                                           QHBoxLayout* row, QWidget* parent) {
    GamepadFillRowLine line;
    line.fields = new GamepadColorFieldsRow(schemes, images, swatchName, std::move(hexText),
                                            std::move(opacityText), parent);
    row->addWidget(line.fields, 1);
    // The eye has no accessible name yet; showVisibility supplies it along with the right symbol,
    // so a row must call it once after add.
    line.visibility = new GamepadFillSymbolButton(schemes, QStringLiteral("eye"), {28, 32}, 15, parent);
    row->addWidget(line.visibility);
    line.remove = new GamepadFillSymbolButton(schemes, QStringLiteral("minus"), {28, 32}, 16, parent);
    line.remove->setAccessibleName(removeName);
    row->addWidget(line.remove);
    return line;
}

}  // namespace tavelo
