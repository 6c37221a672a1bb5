#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace tavelo {

// A recursive mutex that can tell whether the calling thread holds it, so the fields it guards can check
// each access rather than trust a comment. Meets the standard Lockable requirements.
class HolderAwareMutex {
public:
    void lock();
    bool try_lock();
    void unlock();

    bool isHeldByCurrentThread() const;

private:
    void noteLocked();

    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_holder;
    // Changed by the holder only.
    int m_depth = 0;
};

}  // namespace tavelo
