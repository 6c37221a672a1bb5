#pragma once

class QWidget;

namespace tavelo {

// Hides and shows a widget without losing its keyboard focus: hiding passes the focus on, so the widget
// takes it back when it shows again.
class GamepadCanvasFocusKeeper {
public:
    explicit GamepadCanvasFocusKeeper(QWidget* widget) : m_widget(widget) {}

    void hide();
    void show();

private:
    QWidget* m_widget;
    bool m_hadFocus = false;
};

}  // namespace tavelo
