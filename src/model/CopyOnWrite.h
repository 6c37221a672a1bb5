#pragma once

#include <memory>
#include <utility>

namespace tavelo {

// A container value whose copies share one stored container until one of them changes it; an empty
// container is stored as none. The keypad document's large parts hold their contents this way, so the
// many copies of a document cost a pointer each.
//
// A holder in another thread only ever adds to the count through a copy of its own, so a count of one
// means no one else can see the contents, and they can be changed or moved out in place.
template <typename Container>
class CopyOnWrite {
public:
    CopyOnWrite() = default;
    explicit CopyOnWrite(Container contents) {
        if (!contents.empty())
            m_stored = std::make_shared<Container>(std::move(contents));
    }

    const Container& get() const {
        static const Container none;
        return m_stored ? *m_stored : none;
    }
    bool empty() const { return !m_stored || m_stored->empty(); }
    void clear() { m_stored.reset(); }

    // The contents to change in place, copied first when another holder shares them.
    Container& detached() {
        if (!m_stored)
            m_stored = std::make_shared<Container>();
        else if (m_stored.use_count() > 1)
            m_stored = std::make_shared<Container>(*m_stored);
        return *m_stored;
    }
    // The contents moved out to change (copied when shared); this holder is left empty.
    Container take() {
        const std::shared_ptr<Container> held = std::exchange(m_stored, nullptr);
        if (!held)
            return {};
        if (held.use_count() == 1)
            return std::move(*held);
        return *held;
    }

    // Whether both hold equal contents; copies of one holder answer without a look inside.
    friend bool operator==(const CopyOnWrite& a, const CopyOnWrite& b) {
        return a.m_stored == b.m_stored || a.get() == b.get();
    }
    // Whether the two share their stored contents (a test of the sharing itself).
    bool shares(const CopyOnWrite& other) const { return m_stored && m_stored == other.m_stored; }

private:
    std::shared_ptr<Container> m_stored;
};

}  // namespace tavelo
