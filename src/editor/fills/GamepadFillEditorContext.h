#pragma once

#include <functional>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillEditing.h"
#include "model/render/GamepadImageFillCache.h"

class QWidget;

namespace tavelo {

// What every fill and colour widget works with: the editor and its fill operations, the window's colour
// scheme for the chrome, the decoded images of the previews, and how an image file is chosen. The top
// widget of a row or popover owns it; its children hold a reference.
struct GamepadFillEditorContext {
    // Asks the user for one image file; an empty text when cancelled. The default opens the desktop's
    // file dialog (the XDG portal where the platform theme uses it).
    using ImageFileChooser = std::function<QString(QWidget* parent)>;

    GamepadFillEditorContext(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                             GamepadImageFillCache& images);

    GamepadCustomizationEditor& editor;
    GamepadFillEditing fills;
    ColorSchemeSource& schemes;
    GamepadImageFillCache& images;
    ImageFileChooser chooseImageFile;

    // The scheme being edited (the palette menu's choice, else the window's).
    ColorScheme editingScheme() const { return editor.editingColorScheme(); }
    // "Dark" or "Light".
    QString editingSchemeTitle() const;

    static QString defaultChooseImageFile(QWidget* parent);
};

}  // namespace tavelo
