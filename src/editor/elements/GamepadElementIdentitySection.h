#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementIdentityCommands.h"
#include "editor/GamepadLayerCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GeistButton;
class GeistCheckboxToggle;
class GeistLabel;
class GeistLineEdit;
class GeistMenuPicker;

// The Element section: which control is edited (and a picker to edit another), Reset, a built-in
// button's label, the host for a custom control's output editor, the host's shortcut editor for buttons
// and shapes, Show on keypad and Lock position, and Delete for custom controls. Built once; follows the
// document and the selection. A focused label field keeps what is being typed.
class GamepadElementIdentitySection : public QWidget {
    Q_OBJECT

public:
    // The host's editor of a button's shortcut; called again whenever the shown button changes.
    using KeyBindingContent = std::function<QWidget*(GameButton)>;

    GamepadElementIdentitySection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                  QWidget* parent = nullptr);
    ~GamepadElementIdentitySection() override;

    void setKeyBindingContent(KeyBindingContent content);
    // Where a custom control's output editor goes; shown only while an existing custom control is
    // selected. Its layout is a vertical box.
    QWidget* outputEditorHost() const { return m_outputHost; }

    GeistButton* resetButton() const { return m_reset; }
    GeistMenuPicker* elementPicker() const { return m_picker; }
    QWidget* labelBlock() const { return m_labelBlock; }
    GeistLineEdit* labelField() const { return m_labelField; }
    GeistLabel* labelHelp() const { return m_labelHelp; }
    QWidget* keyBindingSlot() const { return m_keyBindingSlot; }
    GeistCheckboxToggle* showOnKeypad() const { return m_show; }
    GeistCheckboxToggle* lockPosition() const { return m_lock; }
    GeistButton* deleteButton() const { return m_delete; }

private:
    void refresh();
    void refreshKeyBindingSlot();

    GamepadCustomizationEditor& m_editor;
    GamepadElementIdentityCommands m_commands;
    GamepadLayerCommands m_layers;
    GeistButton* m_reset;
    GeistMenuPicker* m_picker;
    QWidget* m_labelBlock;
    GeistLineEdit* m_labelField;
    GeistLabel* m_labelHelp;
    QWidget* m_outputHost;
    QWidget* m_keyBindingSlot;
    GeistCheckboxToggle* m_show;
    GeistCheckboxToggle* m_lock;
    GeistButton* m_delete;
    std::vector<GamepadControlIdentity> m_pickerIdentities;
    KeyBindingContent m_keyBindingContent;
    std::optional<GameButton> m_shownKeyBindingButton;
    QPointer<QWidget> m_keyBindingWidget;
};

}  // namespace tavelo
