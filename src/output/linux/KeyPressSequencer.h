#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "output/InputEventPoster.h"
#include "output/MacKeyStroke.h"

namespace tavelo {

// Turns strokes into real key presses and releases with reference counts, so that two bindings holding the
// same key or modifier share one press: a key goes down at its first hold and up at its last release, and a
// modifier another held binding still holds is never released.
//
// A stroke is pressed as its modifiers (command, shift, option, control) and then its key, and released in
// the reverse order. A stroke whose key has no Linux code is skipped whole and logged once per code.
class KeyPressSequencer {
public:
    // Append the actions to `out`; nothing is appended for presses already held or releases still held.
    void press(const MacKeyStroke& stroke, std::vector<KeyAction>& out);
    void release(const MacKeyStroke& stroke, std::vector<KeyAction>& out);
    void tap(const MacKeyStroke& stroke, std::vector<KeyAction>& out);

    // How many holds a Linux key code has now.
    quint32 holdCount(quint16 evdevCode) const;

private:
    bool isPostable(const MacKeyStroke& stroke);
    void retain(quint16 code, std::vector<KeyAction>& out);
    void drop(quint16 code, std::vector<KeyAction>& out);

    static constexpr std::size_t codeCount = 0x300;  // KEY_CNT
    std::array<quint32, codeCount> m_holds{};
    std::bitset<65536> m_loggedUnmapped;  // one warning per Mac code, bounded
};

}  // namespace tavelo
