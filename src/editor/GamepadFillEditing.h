#pragma once

#include <QString>
#include <QStringView>
#include <functional>

#include "design/ColorScheme.h"
#include "editor/GamepadEditorColorScheme.h"
#include "editor/GamepadFillEditorTarget.h"
#include "editor/GamepadFillImageImport.h"
#include "editor/GamepadFillPopoverState.h"
#include "editor/GamepadFillPopoverTab.h"
#include "editor/GamepadFillTextEntry.h"
#include "editor/GamepadFillTextureImage.h"
#include "editor/GamepadFillWrites.h"
#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonCustomization.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadFillStyle.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The one object the fill and colour widgets talk to: the document's reads (GamepadFillReads), its writes
// (GamepadFillWrites, one "Edit Keypad" step each), typed text (GamepadFillTextEntry), the popover's view
// state (GamepadFillPopoverState), the image import and the generated texture. Each call hands on to the
// part whose job it is; a widget never needs to know which. Main thread; neither copied nor moved, as the
// parts refer to each other.
class GamepadFillEditing {
public:
    explicit GamepadFillEditing(GamepadCustomizationEditor& editor);
    GamepadFillEditing(const GamepadFillEditing&) = delete;
    GamepadFillEditing& operator=(const GamepadFillEditing&) = delete;

    GamepadCustomizationEditor& editor() const { return m_editor; }

    // ---- Reads of the document as it is at the call ------------------------------------------------------
    GamepadButtonCustomization resolvedCustomization(const GamepadControlIdentity& identity) const;
    GamepadAccentStyle effectiveAccentStyle(const GamepadControlIdentity& identity) const;
    GamepadRGBAColor solidFillColor(const GamepadControlIdentity& identity, ColorScheme scheme) const;
    GamepadFillStyle currentFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    GamepadRGBAColor currentColor(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    GamepadGradientFill currentGradient(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    GamepadTileFill currentTileFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    GamepadImageFill currentImageFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    bool hasCustomFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const;
    GamepadRGBAColor thumbstickColor(const GamepadControlIdentity& identity, ColorScheme scheme) const;
    bool hasCustomKnobColor(const GamepadControlIdentity& identity, ColorScheme scheme) const;
    bool isJoystickControl(const GamepadControlIdentity& identity) const;

    // ---- Writes ------------------------------------------------------------------------------------------
    void updateButtonCustomization(const GamepadControlIdentity& identity,
                                   const std::function<void(GamepadButtonCustomization&)>& edit) {
        m_writes.updateButtonCustomization(identity, edit);
    }
    void setColor(const GamepadRGBAColor& color, const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_writes.setColor(color, target, scheme);
    }
    void setFill(const GamepadFillStyle& fill, const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_writes.setFill(fill, target, scheme);
    }
    void clearFill(const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_writes.clearFill(target, scheme);
    }
    void setGradient(const GamepadGradientFill& gradient, const GamepadFillEditorTarget& target,
                     ColorScheme scheme) {
        m_writes.setGradient(gradient, target, scheme);
    }
    void setTileFill(const GamepadTileFill& tile, const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_writes.setTileFill(tile, target, scheme);
    }
    void setImageFill(const GamepadImageFill& image, const GamepadFillEditorTarget& target,
                      ColorScheme scheme) {
        m_writes.setImageFill(image, target, scheme);
    }
    void toggleFillVisibility(const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_writes.toggleFillVisibility(target, scheme);
    }
    void selectAccentPreset(const GamepadControlIdentity& identity, GamepadAccentStyle accent) {
        m_writes.selectAccentPreset(identity, accent);
    }
    void setThumbstickColor(const GamepadRGBAColor& color, const GamepadControlIdentity& identity,
                            ColorScheme scheme) {
        m_writes.setThumbstickColor(color, identity, scheme);
    }
    void clearThumbstickColor(const GamepadControlIdentity& identity, ColorScheme scheme) {
        m_writes.clearThumbstickColor(identity, scheme);
    }
    void toggleThumbstickVisibility(const GamepadControlIdentity& identity, ColorScheme scheme) {
        m_writes.toggleThumbstickVisibility(identity, scheme);
    }
    // The current gradient changed by `edit` and written back.
    void editGradient(const GamepadFillEditorTarget& target, ColorScheme scheme,
                      const std::function<GamepadGradientFill(const GamepadGradientFill&)>& edit) {
        m_writes.editGradient(target, scheme, [&](const GamepadGradientFill& gradient) {
            return std::optional(edit(gradient));
        });
    }
    // As editGradient, for a typed stop value: an edit giving no gradient writes nothing.
    void editGradientStopText(
        const GamepadFillEditorTarget& target, ColorScheme scheme,
        const std::function<std::optional<GamepadGradientFill>(const GamepadGradientFill&)>& edit) {
        m_writes.editGradient(target, scheme, edit);
    }

    // ---- Typed text
    // ----------------------------------------------------------------------------------------
    void setHexText(QStringView text, const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_text.setFillText(GamepadColorText::Field::hex, text, target, scheme);
    }
    void setOpacityText(QStringView text, const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_text.setFillText(GamepadColorText::Field::opacity, text, target, scheme);
    }
    void setThumbstickHexText(QStringView text, const GamepadControlIdentity& identity, ColorScheme scheme) {
        m_text.setKnobText(GamepadColorText::Field::hex, text, identity, scheme);
    }
    void setThumbstickOpacityText(QStringView text, const GamepadControlIdentity& identity,
                                  ColorScheme scheme) {
        m_text.setKnobText(GamepadColorText::Field::opacity, text, identity, scheme);
    }

    // ---- The fill popover ------------------------------------------------------------------------------
    static GamepadFillPopoverTab tabForFill(const GamepadFillStyle& fill) {
        return GamepadFillPopoverState::tabForFill(fill);
    }
    void setFillPopoverPresented(const GamepadFillEditorTarget& target, bool presented, ColorScheme scheme) {
        m_popover.setPresented(target, presented, scheme);
    }
    void showFillPopoverTab(GamepadFillPopoverTab tab, const GamepadFillEditorTarget& target,
                            ColorScheme scheme) {
        m_popover.chooseTab(tab, target, scheme);
    }
    void importFillImage(const QString& path, const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_import.importFile(path, target, scheme);
    }
    void reportFillImageImportError(const QString& message) { m_popover.reportImportError(message); }
    void generateTextureImage(const GamepadFillEditorTarget& target, ColorScheme scheme) {
        m_texture.generate(target, scheme);
    }

    // ---- The palette menu --------------------------------------------------------------------------------
    // Stores the scheme every fill editor edits and the editor previews in (nothing in the document, no
    // undo step) and announces the change, so every row shows the chosen scheme's values.
    void selectEditingColorScheme(GamepadEditorColorScheme scheme);

    // ---- Drags -----------------------------------------------------------------------------------------
    // One drag of a colour widget is one undo step: the editor's continuous edit.
    void beginContinuousEdit();
    void endContinuousEdit();

private:
    GamepadCustomizationEditor& m_editor;
    GamepadFillWrites m_writes;
    GamepadFillTextEntry m_text;
    GamepadFillPopoverState m_popover;
    GamepadFillImageImport m_import;
    GamepadFillTextureImage m_texture;
};

}  // namespace tavelo
