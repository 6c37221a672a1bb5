/*
 * Gives the fill editor one object to talk to and holds little logic of its own. Each read passes
 * the editor's current document to a function in GamepadFillReads, so results follow the latest
 * edit and nothing is cached here. The text, popover, import and texture helpers are built around
 * the same editor and one shared write object, and import and texture also get the popover helper.
 * Continuous edits are forwarded to the editor, which keeps their state.
 */
#include "editor/GamepadFillEditing.h"

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillReads.h"
#include "editor/GamepadKeypadSettingsCommands.h"

namespace tavelo {

namespace Reads = GamepadFillReads;

// Members are initialised in the order the class declares them, not in the order of this list.
// Keep m_writes declared before the helpers that receive it, and m_popover before m_import and
// m_texture.
GamepadFillEditing::GamepadFillEditing(GamepadCustomizationEditor& editor)
    : m_editor(editor)
    , m_writes(editor)
    , m_text(editor, m_writes)
    , m_popover(editor, m_writes)
    , m_import(editor, m_writes, m_popover)
    , m_texture(editor, m_writes, m_popover) {}

GamepadButtonCustomization GamepadFillEditing::resolvedCustomization(
    const GamepadControlIdentity& identity) const {
    return Reads::resolvedCustomization(m_editor.customization(), identity);
}

GamepadAccentStyle GamepadFillEditing::effectiveAccentStyle(const GamepadControlIdentity& identity) const {
    return Reads::effectiveAccentStyle(m_editor.customization(), identity);
}

// The colour scheme comes from the caller, here and in the other reads that take one; the editor's
// own scheme preference is not consulted.
GamepadRGBAColor GamepadFillEditing::solidFillColor(const GamepadControlIdentity& identity,
                                                    ColorScheme scheme) const {
    return Reads::solidFillColor(m_editor.customization(), identity, scheme);
}

// The fill reads take a target rather than a control identity, so a caller must pass the same
// target and scheme to each of them to get matching values.
GamepadFillStyle GamepadFillEditing::currentFill(const GamepadFillEditorTarget& target,
                                                 ColorScheme scheme) const {
    return Reads::currentFill(m_editor.customization(), target, scheme);
}

GamepadRGBAColor GamepadFillEditing::currentColor(const GamepadFillEditorTarget& target,
                                                  ColorScheme scheme) const {
    return Reads::currentColor(m_editor.customization(), target, scheme);
}

GamepadGradientFill GamepadFillEditing::currentGradient(const GamepadFillEditorTarget& target,
                                                        ColorScheme scheme) const {
    return Reads::currentGradient(m_editor.customization(), target, scheme);
}

GamepadTileFill GamepadFillEditing::currentTileFill(const GamepadFillEditorTarget& target,
                                                    ColorScheme scheme) const {
    return Reads::currentTileFill(m_editor.customization(), target, scheme);
}

GamepadImageFill GamepadFillEditing::currentImageFill(const GamepadFillEditorTarget& target,
                                                      ColorScheme scheme) const {
    return Reads::currentImageFill(m_editor.customization(), target, scheme);
}

bool GamepadFillEditing::hasCustomFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const {
    return Reads::hasCustomFill(m_editor.customization(), target, scheme);
}

GamepadRGBAColor GamepadFillEditing::thumbstickColor(const GamepadControlIdentity& identity,
                                                     ColorScheme scheme) const {
    return Reads::thumbstickColor(m_editor.customization(), identity, scheme);
}

bool GamepadFillEditing::hasCustomKnobColor(const GamepadControlIdentity& identity,
                                            ColorScheme scheme) const {
    return Reads::hasCustomKnobColor(m_editor.customization(), identity, scheme);
}

bool GamepadFillEditing::isJoystickControl(const GamepadControlIdentity& identity) const {
    return Reads::isJoystickControl(m_editor.customization(), identity);
}

void GamepadFillEditing::selectEditingColorScheme(GamepadEditorColorScheme scheme) {
    // The palette menu and the Appearance section's View Mode choose the same preference.
    setEditingColorSchemeSelection(m_editor, scheme);
}

// Pair each call with endContinuousEdit, also when a drag is cancelled, since nothing here ends
// the edit by itself.
void GamepadFillEditing::beginContinuousEdit() {
    m_editor.beginContinuousEdit();
}

void GamepadFillEditing::endContinuousEdit() {
    m_editor.endContinuousEdit();
}

}  // namespace tavelo
