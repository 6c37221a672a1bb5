#pragma once

#include <QAbstractButton>

#include "design/widgets/GeistSchemeLink.h"

class QMenu;

namespace tavelo {

class GamepadCustomizationEditor;

// "On this light palette": a full-width menu button whose items System, Light and Dark switch the
// scheme every fill editor edits and the editor previews in. It writes nothing into the document.
class GamepadPaletteMenu : public QAbstractButton {
    Q_OBJECT

public:
    GamepadPaletteMenu(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                       QWidget* parent = nullptr);

    // "On this " + the editing scheme's name in lower case + " palette".
    QString labelText() const;
    QMenu* menu() const { return m_menu; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GamepadCustomizationEditor& m_editor;
    QMenu* m_menu;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
