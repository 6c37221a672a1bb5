#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// A map from the cases of a coded enumeration to values, held in one fixed slot per case, so storing and
// erasing never allocate the slot (a value may still allocate what it holds). Iterates in case order, as
// a std::map of the same keys would, yielding (key, value) pairs.
template <CodedEnum E, class V>
class FixedEnumMap {
public:
    static constexpr std::size_t caseCount = enumCaseCount<E>();

    bool contains(E key) const { return m_slots[enumPosition(key)].has_value(); }
    const V* find(E key) const {
        const std::optional<V>& slot = m_slots[enumPosition(key)];
        return slot ? &*slot : nullptr;
    }
    V* find(E key) {
        std::optional<V>& slot = m_slots[enumPosition(key)];
        return slot ? &*slot : nullptr;
    }
    const V& at(E key) const {
        if (const V* value = find(key))
            return *value;
        throw std::out_of_range("FixedEnumMap::at");
    }
    // The value for `key`, a default one stored first when there was none.
    V& operator[](E key) {
        std::optional<V>& slot = m_slots[enumPosition(key)];
        if (!slot)
            slot.emplace();
        return *slot;
    }
    void insert_or_assign(E key, V value) { m_slots[enumPosition(key)] = std::move(value); }
    // The value removed, none when the key held none.
    std::optional<V> take(E key) { return std::exchange(m_slots[enumPosition(key)], std::nullopt); }
    std::size_t erase(E key) { return take(key) ? 1 : 0; }
    void clear() {
        for (std::optional<V>& slot : m_slots)
            slot.reset();
    }
    bool empty() const { return size() == 0; }
    std::size_t size() const {
        std::size_t count = 0;
        for (const std::optional<V>& slot : m_slots)
            count += slot ? 1 : 0;
        return count;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<E, const V&>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::pair<E, const V&>;

        const_iterator(const std::array<std::optional<V>, caseCount>* table, std::size_t position)
            : m_slots(table), m_position(position) {
            skip();
        }
        std::pair<E, const V&> operator*() const {
            return {allCases<E>()[m_position], *(*m_slots)[m_position]};
        }
        const_iterator& operator++() {
            ++m_position;
            skip();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_position == other.m_position; }

    private:
        void skip() {
            while (m_position < caseCount && !(*m_slots)[m_position])
                ++m_position;
        }
        const std::array<std::optional<V>, caseCount>* m_slots;
        std::size_t m_position;
    };
    const_iterator begin() const { return const_iterator(&m_slots, 0); }
    const_iterator end() const { return const_iterator(&m_slots, caseCount); }

private:
    std::array<std::optional<V>, caseCount> m_slots;
};

}  // namespace tavelo
