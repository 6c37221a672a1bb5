/*
 * Keeps a hold count per Linux key code and emits an action only when a count leaves or returns to
 * zero. Press and release walk the modifiers and the key through retain and drop, whose counts
 * they share with tap. The caller receives the actions in the order they must be posted.
 */
#include "output/linux/KeyPressSequencer.h"

#include <QLoggingCategory>

#include "output/linux/EvdevKeyTable.h"

namespace tavelo {

namespace {

Q_LOGGING_CATEGORY(lcKeys, "tavelo.output.keys")

constexpr MacKeyModifiers pressOrder[] = {MacKeyModifiers::command, MacKeyModifiers::shift,
                                          MacKeyModifiers::option, MacKeyModifiers::control};

}  // namespace

// Press, release and tap all ask this first, which is what lets them dereference evdevKeyCode
// without a check.
bool KeyPressSequencer::isPostable(const MacKeyStroke& stroke) {
    if (evdevKeyCode(stroke.keyCode))
        return true;
    if (!m_loggedUnmapped.test(stroke.keyCode)) {
        m_loggedUnmapped.set(stroke.keyCode);
        qCWarning(lcKeys) << "Mac key code" << stroke.keyCode
                          << "has no Linux key; strokes with it are skipped";
    }
    return false;
}

void KeyPressSequencer::press(const MacKeyStroke& stroke, std::vector<KeyAction>& out) {
    if (!isPostable(stroke))
        return;
    for (MacKeyModifiers modifier : pressOrder)
        if (stroke.modifiers.contains(modifier))
            retain(*evdevModifierKeyCode(modifier), out);
    // With Command+C and Command+V both held, Ctrl has a count of 2; releasing the first lifts C
    // and leaves Ctrl down at 1.
    retain(*evdevKeyCode(stroke.keyCode), out);
}

void KeyPressSequencer::release(const MacKeyStroke& stroke, std::vector<KeyAction>& out) {
    if (!isPostable(stroke))
        return;
    // The key goes up before its modifiers, so it is never left down without them, which could
    // type a plain character.
    drop(*evdevKeyCode(stroke.keyCode), out);
    for (auto it = std::rbegin(pressOrder); it != std::rend(pressOrder); ++it)
        if (stroke.modifiers.contains(*it))
            drop(*evdevModifierKeyCode(*it), out);
}

void KeyPressSequencer::tap(const MacKeyStroke& stroke, std::vector<KeyAction>& out) {
    if (!isPostable(stroke))
        return;
    const quint16 key = *evdevKeyCode(stroke.keyCode);
    if (m_holds[key] == 0) {
        press(stroke, out);
        release(stroke, out);
        return;
    }
    // The key is held by another binding: lift it and press it again under the tap's modifiers, so the tap
    // still types, and leave it held as it was.
    for (MacKeyModifiers modifier : pressOrder)
        if (stroke.modifiers.contains(modifier))
            retain(*evdevModifierKeyCode(modifier), out);
    // Pushed directly, not through retain and drop, so the key's count stays as it was. With C
    // held, tapping Command+C gives Ctrl down, C up, C down, Ctrl up.
    out.push_back({key, false});
    out.push_back({key, true});
    for (auto it = std::rbegin(pressOrder); it != std::rend(pressOrder); ++it)
        if (stroke.modifiers.contains(*it))
            drop(*evdevModifierKeyCode(*it), out);
}

quint32 KeyPressSequencer::holdCount(quint16 evdevCode) const {
    // Range-checked because the code comes from outside; retain and drop index directly, as their
    // codes come from the key table.
    return evdevCode < codeCount ? m_holds[evdevCode] : 0;
}

void KeyPressSequencer::retain(quint16 code, std::vector<KeyAction>& out) {
    if (m_holds[code]++ == 0)
        out.push_back({code, true});
}

void KeyPressSequencer::drop(quint16 code, std::vector<KeyAction>& out) {
    // A release without a hold (a stray key-up) changes nothing.
    if (m_holds[code] == 0)
        return;
    if (--m_holds[code] == 0)
        out.push_back({code, false});
}

}  // namespace tavelo
