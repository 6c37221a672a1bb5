#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <set>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// A set of cases of a coded enumeration held in fixed storage (one bit per case), so inserting and erasing
// never allocate. Iterates in case order, the order a std::set of the same cases would have.
template <CodedEnum E>
class FixedEnumSet {
public:
    static constexpr std::size_t caseCount = enumCaseCount<E>();

    FixedEnumSet() = default;
    FixedEnumSet(std::initializer_list<E> values) {
        for (const E value : values)
            insert(value);
    }
    // The same cases as a std::set holds them.
    FixedEnumSet(const std::set<E>& values) {  // NOLINT(google-explicit-constructor): same values
        for (const E value : values)
            insert(value);
    }

    bool contains(E value) const { return m_bits.test(enumPosition(value)); }
    // Whether it was not held before.
    bool insert(E value) {
        const bool added = !contains(value);
        m_bits.set(enumPosition(value));
        return added;
    }
    // How many were removed (0 or 1).
    std::size_t erase(E value) {
        const bool held = contains(value);
        m_bits.reset(enumPosition(value));
        return held ? 1 : 0;
    }
    void clear() { m_bits.reset(); }
    bool empty() const { return m_bits.none(); }
    std::size_t size() const { return m_bits.count(); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = E;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = E;

        const_iterator(const std::bitset<caseCount>* bits, std::size_t position)
            : m_bits(bits), m_position(position) {
            skip();
        }
        E operator*() const { return allCases<E>()[m_position]; }
        const_iterator& operator++() {
            ++m_position;
            skip();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_position == other.m_position; }

    private:
        void skip() {
            while (m_position < caseCount && !m_bits->test(m_position))
                ++m_position;
        }
        const std::bitset<caseCount>* m_bits;
        std::size_t m_position;
    };
    const_iterator begin() const { return const_iterator(&m_bits, 0); }
    const_iterator end() const { return const_iterator(&m_bits, caseCount); }

    std::set<E> toSet() const { return std::set<E>(begin(), end()); }

    friend bool operator==(const FixedEnumSet&, const FixedEnumSet&) = default;

private:
    std::bitset<caseCount> m_bits;
};

}  // namespace tavelo
