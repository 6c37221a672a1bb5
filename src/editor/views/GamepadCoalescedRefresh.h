#pragma once

#include <functional>

namespace tavelo {

// Runs a view's refresh so that a refresh asked for while one runs (moving widgets can move the keyboard
// focus, and a name field that loses it commits, which asks for another refresh) runs after it, not
// inside it.
class GamepadCoalescedRefresh {
public:
    explicit GamepadCoalescedRefresh(std::function<void()> refresh) : m_refresh(std::move(refresh)) {}

    void run() {
        if (m_running) {
            m_again = true;
            return;
        }
        m_running = true;
        do {
            m_again = false;
            m_refresh();
        } while (m_again);
        m_running = false;
    }

private:
    std::function<void()> m_refresh;
    bool m_running = false;
    bool m_again = false;
};

}  // namespace tavelo
