#pragma once

#include <optional>

#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

// What a fill or colour edit applies to: one control, or the keypad background.
class GamepadFillEditorTarget {
public:
    static GamepadFillEditorTarget element(const GamepadControlIdentity& identity) {
        return GamepadFillEditorTarget(identity);
    }
    static GamepadFillEditorTarget background() { return GamepadFillEditorTarget(std::nullopt); }

    bool isBackground() const { return !m_identity.has_value(); }
    // The control of an element target; none for the background.
    const std::optional<GamepadControlIdentity>& identity() const { return m_identity; }

    friend bool operator==(const GamepadFillEditorTarget&, const GamepadFillEditorTarget&) = default;

private:
    explicit GamepadFillEditorTarget(std::optional<GamepadControlIdentity> identity)
        : m_identity(std::move(identity)) {}

    std::optional<GamepadControlIdentity> m_identity;
};

// Feeds 0 and the control's identity for an element, 1 for the background.
inline size_t qHash(const GamepadFillEditorTarget& target, size_t seed = 0) noexcept {
    if (target.isBackground())
        return qHashMulti(seed, 1);
    return qHashMulti(seed, 0, *target.identity());
}

}  // namespace tavelo
