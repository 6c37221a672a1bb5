#pragma once

#include <QObject>

namespace tavelo {

// Keeps the state of the Alt (Option) and Shift keys for the canvas, which changes its gestures while
// they are held: it starts from the keyboard's state and follows every key press and release of the
// application, without waiting for a mouse event. Signals only when a state changes.
class GamepadModifierKeyMonitor : public QObject {
    Q_OBJECT

public:
    explicit GamepadModifierKeyMonitor(QObject* parent = nullptr);
    ~GamepadModifierKeyMonitor() override;

    bool isOptionPressed() const { return m_option; }
    bool isShiftPressed() const { return m_shift; }
    // Applies a modifier state (the keyboard's, or one read from an event).
    void apply(Qt::KeyboardModifiers modifiers);

signals:
    void optionPressedChanged(bool pressed);
    void shiftPressedChanged(bool pressed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_option = false;
    bool m_shift = false;
};

}  // namespace tavelo
