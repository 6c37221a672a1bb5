#include "app/ReselectingInputEventPoster.h"

namespace tavelo {

ReselectingInputEventPoster::ReselectingInputEventPoster(Selector select) : m_select(std::move(select)) {}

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
    }
    return m_current && m_current->isAvailable();
}

void ReselectingInputEventPoster::postKeyActions(std::span<const KeyAction> actions) {
    if (const auto poster = current())
        poster->postKeyActions(actions);
}

void ReselectingInputEventPoster::moveBy(double dx, double dy) {
    if (const auto poster = current())
        poster->moveBy(dx, dy);
}

void ReselectingInputEventPoster::postButton(ControllerPointerButton button, bool down) {
    if (const auto poster = current())
        poster->postButton(button, down);
}

void ReselectingInputEventPoster::scroll(qint32 verticalHiRes, qint32 horizontalHiRes) {
    if (const auto poster = current())
        poster->scroll(verticalHiRes, horizontalHiRes);
}

}  // namespace tavelo
