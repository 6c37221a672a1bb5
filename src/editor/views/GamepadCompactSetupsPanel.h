#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadSetupActions;
class GamepadSetupNameField;
class GamepadSetupTileList;
class GeistButton;

// The narrow editor's setups panel: the header with the labelled templates menu and "New", the setups as
// a horizontally scrolling strip of chips, the edited setup's name field, its Layers section and its
// actions. Unlike the wide sidebar, the details are always shown. A plain wheel over the strip scrolls the
// strip sideways (the page only once the strip is at its end), and a setup drag near its ends scrolls it.
class GamepadCompactSetupsPanel : public QWidget {
    Q_OBJECT

public:
    GamepadCompactSetupsPanel(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                              QWidget* parent = nullptr);

    GamepadSetupTileList* chips() const { return m_chips; }
    QScrollArea* chipScroll() const { return m_scroll; }
    GeistButton* templatesButton() const { return m_templates; }
    GeistButton* newSetupButton() const { return m_newSetup; }
    GamepadSetupNameField* nameField() const { return m_nameField; }
    GamepadSetupActions* actions() const { return m_actions; }
    // Shows the editor's one Layers section below the name field. The editor view owns it and moves it
    // between the sidebar and the compact panel as its layout changes.
    void placeLayersSection(QWidget* section);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GeistButton* m_templates;
    GeistButton* m_newSetup;
    QScrollArea* m_scroll;
    GamepadSetupTileList* m_chips;
    GamepadSetupNameField* m_nameField;
    QVBoxLayout* m_layersSlot;
    GamepadSetupActions* m_actions;
};

}  // namespace tavelo
