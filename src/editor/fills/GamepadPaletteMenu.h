#pragma once

#include "design/widgets/GeistMenuPicker.h"

namespace tavelo {

class GamepadCustomizationEditor;

// "On this light palette": a full-width menu button whose items System, Light and Dark switch the
// scheme every fill editor edits and the editor previews in. It writes nothing into the document.
class GamepadPaletteMenu : public GeistMenuPicker {
    Q_OBJECT

public:
    GamepadPaletteMenu(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                       QWidget* parent = nullptr);

    // "On this " + the editing scheme's name in lower case + " palette".
    QString labelText() const;

    QSize sizeHint() const override;

private:
    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
