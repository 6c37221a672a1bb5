/*
 * Forwards keyboard and pointer output to a back-end that isAvailable chooses and may later
 * replace. Keys and buttons are recorded as they are posted, so that a replacement can first
 * release them on the old back-end. One mutex guards the back-end, the error and the held sets,
 * which are mutable because the choice happens inside a const query.
 */
#include "app/ReselectingInputEventPoster.h"

#include <vector>

namespace tavelo {

ReselectingInputEventPoster::ReselectingInputEventPoster(Selector select, Selector upgrade)
    : m_select(std::move(select)), m_upgrade(std::move(upgrade)) {}

// Hands out a shared copy, so the caller can use the back-end after the lock is gone, even if a
// switch replaces it meanwhile.
std::shared_ptr<InputEventPoster> ReselectingInputEventPoster::current() const {
    const QMutexLocker lock(&m_mutex);
    return m_current;
}

QString ReselectingInputEventPoster::lastError() const {
    const QMutexLocker lock(&m_mutex);
    return m_lastError;
}

QString ReselectingInputEventPoster::name() const {
    const auto poster = current();
    return poster ? poster->name() : QStringLiteral("none");
}

// The caller holds m_mutex and has made sure there is a back-end. It must run before m_current is
// replaced, as the releases have to reach the one that saw the presses. With keys 30 and 42 held,
// both go up in one batch, then the buttons one by one.
void ReselectingInputEventPoster::releaseHeldLocked() const {
    if (!m_heldKeys.empty()) {
        std::vector<KeyAction> releases;
        for (const quint16 code : m_heldKeys)
            releases.push_back({code, false});
        m_current->postKeyActions(releases);
    }
    for (const ControllerPointerButton button : m_heldButtons)
        m_current->postButton(button, false);
    m_heldKeys.clear();
    m_heldButtons.clear();
}

// The selectors run with the mutex held, so they must not call back into this object, and posting
// waits until they return.
bool ReselectingInputEventPoster::isAvailable() const {
    const QMutexLocker lock(&m_mutex);
    if (!m_current) {
        Result<std::shared_ptr<InputEventPoster>> selected = m_select();
        if (selected) {
            m_current = std::move(selected).value();
            m_lastError.clear();
        } else {
            m_lastError = selected.error();
        }
    } else if (m_upgrade && !m_current->reachesEveryApplication()) {
        Result<std::shared_ptr<InputEventPoster>> better = m_upgrade();
        // A failed or no better upgrade keeps the present back-end and leaves lastError as it was,
        // since output still works.
        if (better && (*better)->reachesEveryApplication()) {
            releaseHeldLocked();
            m_current = std::move(better).value();
        }
    }
    return m_current && m_current->isAvailable();
}

bool ReselectingInputEventPoster::reachesEveryApplication() const {
    const auto poster = current();
    // With no back-end the answer is true: there is none whose reach could be called limited.
    return !poster || poster->reachesEveryApplication();
}

void ReselectingInputEventPoster::postKeyActions(std::span<const KeyAction> actions) {
    const QMutexLocker lock(&m_mutex);
    if (!m_current)
        return;
    // Recording and posting share one lock, so no switch can fall between them and miss a key. The
    // sets hold each code once: two presses of a key followed by one release leave nothing held.
    for (const KeyAction& action : actions) {
        if (action.down)
            m_heldKeys.insert(action.code);
        else
            m_heldKeys.erase(action.code);
    }
    m_current->postKeyActions(actions);
}

void ReselectingInputEventPoster::moveBy(double dx, double dy) {
    // Motion leaves nothing held, so the lock is needed only to fetch the back-end, not during the
    // call.
    if (const auto poster = current())
        poster->moveBy(dx, dy);
}

void ReselectingInputEventPoster::postButton(ControllerPointerButton button, bool down) {
    const QMutexLocker lock(&m_mutex);
    if (!m_current)
        return;
    // Recorded under the same lock as the post, for the same reason as the keys.
    if (down)
        m_heldButtons.insert(button);
    else
        m_heldButtons.erase(button);
    m_current->postButton(button, down);
}

void ReselectingInputEventPoster::scroll(qint32 verticalHiRes, qint32 horizontalHiRes) {
    if (const auto poster = current())
        poster->scroll(verticalHiRes, horizontalHiRes);
}

}  // namespace tavelo
