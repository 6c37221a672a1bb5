/*
 * Formats each posting call as text and keeps the lines in call order until takeEvents removes
 * them. One mutex guards the lines and both flags. The flags are merely reported back: recording
 * continues even when availability is set to false.
 */
#include "output/RecordingEventPoster.h"

namespace tavelo {

bool RecordingEventPoster::isAvailable() const {
    std::lock_guard lock(m_mutex);
    return m_available;
}

void RecordingEventPoster::setAvailable(bool available) {
    std::lock_guard lock(m_mutex);
    m_available = available;
}

bool RecordingEventPoster::reachesEveryApplication() const {
    std::lock_guard lock(m_mutex);
    return m_reachesEveryApplication;
}

void RecordingEventPoster::setReachesEveryApplication(bool reaches) {
    std::lock_guard lock(m_mutex);
    m_reachesEveryApplication = reaches;
}

// The lock spans the whole batch, so lines from another thread cannot land between its keys and
// the closing "sync". Calling append() here would lock the same non-recursive mutex twice. An
// empty batch still records "sync".
void RecordingEventPoster::postKeyActions(std::span<const KeyAction> actions) {
    std::lock_guard lock(m_mutex);
    for (const KeyAction& action : actions)
        m_events.append(QStringLiteral("key %1 %2").arg(action.code).arg(action.down ? u"down" : u"up"));
    m_events.append(QStringLiteral("sync"));
}

void RecordingEventPoster::moveBy(double dx, double dy) {
    append(QStringLiteral("move %1 %2").arg(dx).arg(dy));
}

void RecordingEventPoster::postButton(ControllerPointerButton button, bool down) {
    append(QStringLiteral("button %1 %2")
               .arg(rawValue(button), down ? QStringLiteral("down") : QStringLiteral("up")));
}

void RecordingEventPoster::scroll(qint32 verticalHiRes, qint32 horizontalHiRes) {
    append(QStringLiteral("scroll %1 %2").arg(verticalHiRes).arg(horizontalHiRes));
}

QStringList RecordingEventPoster::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

QStringList RecordingEventPoster::takeEvents() {
    std::lock_guard lock(m_mutex);
    // Reading and emptying under one lock means a line added concurrently lands in this batch or a
    // later one, and is not lost.
    return std::exchange(m_events, {});
}

void RecordingEventPoster::append(QString line) {
    std::lock_guard lock(m_mutex);
    m_events.append(std::move(line));
}

}  // namespace tavelo
