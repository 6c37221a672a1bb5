#pragma once

#include <QAbstractButton>
#include <functional>

#include "design/ColorScheme.h"
#include "editor/GamepadEditorComponentItem.h"

namespace tavelo {

class GamepadLayerCommands;

// One row of the Layers list: the select button, "Select <title>", showing the control's icon, title and
// subtitle (a click, or Return or Space, selects the control), then the send backward, bring forward, lock
// and hide buttons. Tab reaches each button. setItem() shows another control in the same row, renaming
// only what changed; the same item again changes and repaints nothing.
class GamepadLayerRow final : public QWidget {
    Q_OBJECT

public:
    GamepadLayerRow(GamepadLayerCommands& commands, std::function<ColorScheme()> scheme,
                    QWidget* parent = nullptr);

    void setItem(const GamepadEditorComponentItem& item, bool isSelected);
    const GamepadEditorComponentItem& item() const { return m_item; }
    bool isSelected() const { return m_isSelected; }

    QAbstractButton* selectButton() const { return m_select; }
    QAbstractButton* sendBackwardButton() const { return m_buttons[0]; }
    QAbstractButton* bringForwardButton() const { return m_buttons[1]; }
    QAbstractButton* lockButton() const { return m_buttons[2]; }
    QAbstractButton* hideButton() const { return m_buttons[3]; }
    // The row's buttons in Tab order: select, send backward, bring forward, lock, hide.
    std::array<QAbstractButton*, 5> buttons() const {
        return {m_select, m_buttons[0], m_buttons[1], m_buttons[2], m_buttons[3]};
    }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    GamepadLayerCommands& m_commands;
    std::function<ColorScheme()> m_scheme;
    GamepadEditorComponentItem m_item;
    bool m_isSelected = false;
    bool m_hasItem = false;
    QAbstractButton* m_select = nullptr;
    std::array<QAbstractButton*, 4> m_buttons{};
};

}  // namespace tavelo
