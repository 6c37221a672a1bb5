/*
 * Adds a holder id and a nesting depth to a recursive mutex: the first lock stores the id, and the
 * last matching unlock clears it.
 */
#include "platform/HolderAwareMutex.h"

namespace tavelo {

void HolderAwareMutex::lock() {
    m_mutex.lock();
    noteLocked();
}

bool HolderAwareMutex::try_lock() {
    if (!m_mutex.try_lock())
        return false;
    noteLocked();
    return true;
}

void HolderAwareMutex::unlock() {
    // Cleared while the mutex is still held; done after the release, it could erase the next
    // holder's id.
    if (--m_depth == 0)
        m_holder.store(std::thread::id());
    m_mutex.unlock();
}

bool HolderAwareMutex::isHeldByCurrentThread() const {
    return m_holder.load() == std::this_thread::get_id();
}

void HolderAwareMutex::noteLocked() {
    if (m_depth++ == 0)
        m_holder.store(std::this_thread::get_id());
}

}  // namespace tavelo
