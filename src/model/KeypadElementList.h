#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/CopyOnWrite.h"
#include "model/KeypadElement.h"

namespace tavelo {

// The element list of a keypad document: a vector whose copies share their elements until one of them
// changes. An element is about 3 KB and a template's keypad has ten to twenty of them, while a document is
// copied wherever a setup is held (its main document and each orientation's, the editor's working copy,
// the server's, undo steps, the worker that stores them): sharing makes those copies cost a pointer here.
//
// Reading is the vector's own, through const references. No member hands out a reference that writes:
// a change goes through `push_back`, `replace`, `eraseIf`, `clear` or `edit`, each of which works on a list
// of this value's own, so a copy taken at any moment keeps what it was given.
class KeypadElementList {
public:
    using Elements = std::vector<KeypadElement>;
    using value_type = KeypadElement;
    using size_type = std::size_t;
    using const_reference = const KeypadElement&;
    using reference = const KeypadElement&;
    using const_iterator = Elements::const_iterator;
    using iterator = const_iterator;

    KeypadElementList() = default;
    KeypadElementList(Elements elements)  // NOLINT: a vector is usable wherever elements are expected
        : m_elements(std::move(elements)) {}
    KeypadElementList(std::initializer_list<KeypadElement> elements)
        : KeypadElementList(Elements(elements)) {}

    const Elements& vector() const { return m_elements.get(); }

    bool empty() const { return m_elements.empty(); }
    size_type size() const { return vector().size(); }
    const_iterator begin() const { return vector().begin(); }
    const_iterator end() const { return vector().end(); }
    const KeypadElement& operator[](size_type index) const { return vector()[index]; }
    const KeypadElement& at(size_type index) const { return vector().at(index); }
    const KeypadElement& front() const { return vector().front(); }
    const KeypadElement& back() const { return vector().back(); }

    void push_back(KeypadElement element);
    // Puts `element` in place of the one at `index`.
    void replace(size_type index, KeypadElement element);
    // Removes every element `remove` answers true for; returns how many went.
    template <typename Predicate>
    size_type eraseIf(Predicate remove) {
        if (std::none_of(begin(), end(), remove))
            return 0;
        size_type removed = 0;
        edit([&](Elements& elements) { removed = std::erase_if(elements, remove); });
        return removed;
    }
    void clear() { m_elements.clear(); }
    // Calls `change` with a vector of this value's own to change in place, then keeps the result. Until
    // `change` returns, this list reads as empty and copies of it keep what they hold.
    template <typename Change>
    void edit(Change&& change) {
        Elements working = m_elements.take();
        try {
            std::forward<Change>(change)(working);
        } catch (...) {
            *this = KeypadElementList(std::move(working));
            throw;
        }
        *this = KeypadElementList(std::move(working));
    }

    // Whether both hold the same elements; copies of one list answer without a look inside.
    friend bool operator==(const KeypadElementList& a, const KeypadElementList& b) {
        return a.m_elements == b.m_elements;
    }
    // Whether the two share their elements (a test of the sharing itself).
    bool sharesElementsWith(const KeypadElementList& other) const {
        return m_elements.shares(other.m_elements);
    }

private:
    CopyOnWrite<Elements> m_elements;
};

}  // namespace tavelo
