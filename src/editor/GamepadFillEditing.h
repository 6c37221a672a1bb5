#pragma once

#include <QString>
#include <QStringView>
#include <functional>

#include "design/ColorScheme.h"
#include "editor/GamepadEditorColorScheme.h"
#include "editor/GamepadFillEditorTarget.h"
#include "editor/GamepadFillPopoverTab.h"
#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonCustomization.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadFillStyle.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The fill and colour editors' reads and writes of the keypad document. Every read takes the document as
// it is at the call; every write changes a copy for one target and one colour scheme and hands it to the
// editor's write path as one "Edit Keypad" step (none when nothing changed). Main thread.
class GamepadFillEditing {
public:
    explicit GamepadFillEditing(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    GamepadCustomizationEditor& editor() const { return m_editor; }

    // ---- Reads -------------------------------------------------------------------------------------------
    GamepadButtonCustomization resolvedCustomization(const GamepadControlIdentity& identity) const;
    // The control's own accent, else the keypad's.
    GamepadAccentStyle effectiveAccentStyle(const GamepadControlIdentity& identity) const;
    // The one colour standing for the control's fill: its fill's representative colour, else the subtle
    // colour of its accent.
    GamepadRGBAColor solidFillColor(const GamepadControlIdentity& identity, ColorScheme scheme) const;
    // The fill the target shows; a solid fill of the default colour when it has none of its own.
    GamepadFillStyle currentFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    GamepadRGBAColor currentColor(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    // The current gradient, else the default gradient of the current colour.
    GamepadGradientFill currentGradient(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    // The current tile fill, else the default tile of the current colour.
    GamepadTileFill currentTileFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    // The current image fill, else an empty one (no image, fill mode, opaque, no adjustment).
    GamepadImageFill currentImageFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    bool hasCustomFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    // The knob colour of the scheme, else the control's face colour.
    GamepadRGBAColor thumbstickColor(const GamepadControlIdentity& identity, ColorScheme scheme) const;
    bool hasCustomKnobColor(const GamepadControlIdentity& identity, ColorScheme scheme) const;
    // A custom control of the joystick kind.
    bool isJoystickControl(const GamepadControlIdentity& identity) const;

    // ---- Writes ------------------------------------------------------------------------------------------
    // Applies `edit` to the control's customization; a custom identity no control has changes nothing.
    void updateButtonCustomization(const GamepadControlIdentity& identity,
                                   const std::function<void(GamepadButtonCustomization&)>& edit);
    void setColor(const GamepadRGBAColor& color, const GamepadFillEditorTarget& target, ColorScheme scheme);
    void setFill(const GamepadFillStyle& fill, const GamepadFillEditorTarget& target, ColorScheme scheme);
    // Removes the target's own colour and fill for the scheme; the background shows white or black again.
    void clearFill(const GamepadFillEditorTarget& target, ColorScheme scheme);
    void setGradient(const GamepadGradientFill& gradient, const GamepadFillEditorTarget& target,
                     ColorScheme scheme);
    void setTileFill(const GamepadTileFill& tile, const GamepadFillEditorTarget& target, ColorScheme scheme);
    void setImageFill(const GamepadImageFill& image, const GamepadFillEditorTarget& target,
                      ColorScheme scheme);
    // Makes a visible fill fully transparent and a hidden one (alpha at most 0.001) opaque; the result
    // is always stored as a fill style.
    void toggleFillVisibility(const GamepadFillEditorTarget& target, ColorScheme scheme);
    // The accent preset swatch: drops the control's fills of both schemes and takes the accent.
    void selectAccentPreset(const GamepadControlIdentity& identity, GamepadAccentStyle accent);

    void setThumbstickColor(const GamepadRGBAColor& color, const GamepadControlIdentity& identity,
                            ColorScheme scheme);
    void clearThumbstickColor(const GamepadControlIdentity& identity, ColorScheme scheme);
    void toggleThumbstickVisibility(const GamepadControlIdentity& identity, ColorScheme scheme);

    // ---- Typed text (nothing is written for text that does not read as a value) ------------------------
    void setHexText(QStringView text, const GamepadFillEditorTarget& target, ColorScheme scheme);
    void setOpacityText(QStringView text, const GamepadFillEditorTarget& target, ColorScheme scheme);
    void setThumbstickHexText(QStringView text, const GamepadControlIdentity& identity, ColorScheme scheme);
    void setThumbstickOpacityText(QStringView text, const GamepadControlIdentity& identity,
                                  ColorScheme scheme);

    // ---- Gradient edits: the current gradient changed and written back ----------------------------------
    void editGradient(const GamepadFillEditorTarget& target, ColorScheme scheme,
                      const std::function<GamepadGradientFill(const GamepadGradientFill&)>& edit);
    void editGradientStopText(
        const GamepadFillEditorTarget& target, ColorScheme scheme,
        const std::function<std::optional<GamepadGradientFill>(const GamepadGradientFill&)>& edit);

    // ---- The fill popover ------------------------------------------------------------------------------
    // Shows or hides the target's popover. Opening picks the tab of the fill in use before any tab is
    // shown, and clears an old import error; opening never changes the fill.
    void setFillPopoverPresented(const GamepadFillEditorTarget& target, bool presented, ColorScheme scheme);
    // The user chose a tab: it becomes the active one and converts the fill to its kind (one step), from
    // the target's current colour; a fill of that kind already stays as it is.
    void showFillPopoverTab(GamepadFillPopoverTab tab, const GamepadFillEditorTarget& target,
                            ColorScheme scheme);
    // Converts the fill to the kind of `tab` when it is of another kind; nothing otherwise.
    void adoptFillForTab(GamepadFillPopoverTab tab, const GamepadFillEditorTarget& target,
                         ColorScheme scheme);
    // Reads the chosen file into the target's image fill (keeping the adjustments of an image fill already
    // there) and shows the Image tab; a failure sets the import error and changes nothing else.
    void importFillImage(const QString& path, const GamepadFillEditorTarget& target, ColorScheme scheme);
    void reportFillImageImportError(const QString& message);
    // "Make an image": a generated texture from the target's current colour becomes its image.
    void generateTextureImage(const GamepadFillEditorTarget& target, ColorScheme scheme);

    // ---- The palette menu --------------------------------------------------------------------------------
    // Stores the scheme every fill editor edits and the editor previews in (nothing in the document, no
    // undo step) and announces the change, so every row shows the chosen scheme's values.
    void selectEditingColorScheme(GamepadEditorColorScheme scheme);

    // ---- Drags -----------------------------------------------------------------------------------------
    // One drag of a colour widget is one undo step: the editor's continuous edit.
    void beginContinuousEdit();
    void endContinuousEdit();

    static GamepadFillPopoverTab tabForFill(const GamepadFillStyle& fill);

private:
    void apply(const GamepadCustomization& document);

    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
