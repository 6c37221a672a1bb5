#pragma once

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "output/MacKeyBinding.h"
#include "protocol/GameButton.h"

namespace tavelo {

// What the shortcut field does with the keys typed while it records: one or more strokes typed within
// 0.85 s of each other, or a modifier key pressed and released alone. It holds no timer: the calls that
// change the recording say when to commit, the field notes that moment on its clock (`scheduleCommit`)
// and its single-shot timer only asks `isCommitDue` before calling `finish`. Every way out of recording
// goes through `finish` or `stop`.
class MacKeyBindingRecorder {
public:
    static constexpr std::chrono::milliseconds sequenceCommitDelay{850};
    static constexpr std::chrono::milliseconds modifierCommitDelay{150};

    bool isRecording() const { return m_recording; }

    // Clears anything left over and starts listening.
    void start();
    // Ends recording without storing anything.
    void stop();

    // A key press while recording. Returns the delay after which to commit, replacing any earlier wait;
    // nothing for an auto-repeat, which is swallowed but changes nothing.
    std::optional<std::chrono::milliseconds> keyDown(quint16 keyCode, MacKeyModifiers modifiers,
                                                     bool isAutoRepeat);
    // A modifier key went down or up (`modifiers`: those held after the change). Returns the delay after
    // which to commit when a modifier key was released alone.
    std::optional<std::chrono::milliseconds> modifiersChanged(quint16 keyCode, MacKeyModifiers modifiers);

    // Ends recording; returns the binding to store, if anything was typed (a modifier still held alone
    // counts as typed).
    std::optional<MacKeyBinding> finish();

    // While recording: the strokes so far, the held modifier's name, or "Press shortcut…"; otherwise the
    // stored shortcut or "Unmapped".
    QString displayText(const std::optional<MacKeyBinding>& stored) const;
    bool showsPlaceholder() const;

    // Notes that the recording is to be stored `delay` after `now` (monotonic time), replacing any
    // earlier wait; `stop` and `finish` drop it.
    void scheduleCommit(std::chrono::nanoseconds now, std::chrono::milliseconds delay);
    std::optional<std::chrono::nanoseconds> commitDeadline() const { return m_commitDeadline; }
    // True once a scheduled commit's moment has come.
    bool isCommitDue(std::chrono::nanoseconds now) const;

    static QString toolTip(GameButton button, bool recording);
    static QString accessibleName(GameButton button);

private:
    std::optional<MacKeyBinding> recordedBinding() const;

    bool m_recording = false;
    std::vector<MacKeyStroke> m_strokes;
    std::optional<MacKeyStroke> m_pendingModifier;
    std::optional<std::chrono::nanoseconds> m_commitDeadline;
};

}  // namespace tavelo
