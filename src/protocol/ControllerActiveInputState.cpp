#include "protocol/ControllerActiveInputState.h"

namespace tavelo {

void ControllerActiveInputState::applyEdge(GameButton button, ButtonPressState state,
                                           std::optional<quint64> pressIdentifier) {
    if (state == ButtonPressState::down) {
        if (pressIdentifier)
            identifiedPressesByButton[button].insert(*pressIdentifier);
        else
            ++anonymousPressCountsByButton[button];
        return;
    }
    if (pressIdentifier) {
        const auto held = identifiedPressesByButton.find(button);
        if (held == identifiedPressesByButton.end())
            return;
        held->second.erase(*pressIdentifier);
        if (held->second.empty())
            identifiedPressesByButton.erase(held);
        return;
    }
    const auto count = anonymousPressCountsByButton.find(button);
    if (count == anonymousPressCountsByButton.end())
        return;
    if (--count->second <= 0)
        anonymousPressCountsByButton.erase(count);
}

std::vector<ControllerActiveInputPress> ControllerActiveInputState::activePresses() const {
    std::vector<ControllerActiveInputPress> presses;
    for (const GameButton button : allCases<GameButton>()) {
        if (const auto held = identifiedPressesByButton.find(button);
            held != identifiedPressesByButton.end()) {
            for (const quint64 identifier : held->second)
                presses.push_back({button, identifier});
        }
        if (const auto count = anonymousPressCountsByButton.find(button);
            count != anonymousPressCountsByButton.end()) {
            for (qint64 i = 0; i < count->second; ++i)
                presses.push_back({button, std::nullopt});
        }
    }
    return presses;
}

void ControllerActiveInputState::removeAll() {
    identifiedPressesByButton.clear();
    anonymousPressCountsByButton.clear();
}

}  // namespace tavelo
