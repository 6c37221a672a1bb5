#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QBoxLayout;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistButton;

// The edited setup's actions: Make Default, Rename, Duplicate and Delete in one row when the row fits,
// else stacked, then "Reset Current Setup". Duplicate and Delete act on the multi-selection when there is
// one (their titles say so), else on the edited setup. The buttons are made once and refreshed.
class GamepadSetupActions : public QWidget {
    Q_OBJECT

public:
    GamepadSetupActions(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                        QWidget* parent = nullptr);

    GeistButton* makeDefaultButton() const { return m_makeDefault; }
    GeistButton* renameButton() const { return m_rename; }
    GeistButton* duplicateButton() const { return m_duplicate; }
    GeistButton* deleteButton() const { return m_delete; }
    GeistButton* resetButton() const { return m_reset; }
    bool buttonsInOneRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void arrangeButtons();

    GamepadCustomizationEditor& m_editor;
    GeistButton* m_makeDefault;
    GeistButton* m_rename;
    GeistButton* m_duplicate;
    GeistButton* m_delete;
    GeistButton* m_reset;
    QBoxLayout* m_buttons;
    // The width and the labels the buttons were last arranged for.
    struct Arranged {
        int width = -1;
        std::array<QString, 4> labels;
        bool operator==(const Arranged&) const = default;
    };
    Arranged m_arranged;
};

}  // namespace tavelo
