#pragma once

#include <QHash>
#include <array>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "profiles/GamepadConfigurationProfile.h"

namespace tavelo {

// The setups list as a value whose setups are shared one by one: a copy of the list shares every setup with
// the original, and a change replaces one setup of this list alone. The setups are held in runs of a few,
// each run shared between the list and its copies until one of them changes a setup of that run: copying
// the list (every drag step's state starts as a copy of the one before) costs a pointer per run, not per
// setup, and a change to one setup (every drag step writes the active one) copies that setup and the
// pointers of its run alone. Reading goes through const references, as with a vector; a setup in the list
// never changes. A setup is found by its identifier without a search: each change keeps the position of
// every identifier, and a change of one setup in place (the same identifier) leaves the positions as they
// are, shared with the list's copies.
class GamepadProfileList {
    using Shared = std::shared_ptr<const GamepadConfigurationProfile>;
    // Every run but the last is full, so a position names its run and its place in it by arithmetic.
    static constexpr std::size_t kRunLength = 16;
    using Run = std::array<Shared, kRunLength>;

public:
    using value_type = GamepadConfigurationProfile;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const GamepadConfigurationProfile&;
    using const_reference = const GamepadConfigurationProfile&;

    class const_iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::random_access_iterator_tag;
        using value_type = GamepadConfigurationProfile;
        using difference_type = std::ptrdiff_t;
        using pointer = const GamepadConfigurationProfile*;
        using reference = const GamepadConfigurationProfile&;

        const_iterator() = default;
        const_iterator(const GamepadProfileList* list, size_type at) : m_list(list), m_at(at) {}
        reference operator*() const { return (*m_list)[m_at]; }
        pointer operator->() const { return &(*m_list)[m_at]; }
        reference operator[](difference_type n) const { return (*m_list)[m_at + size_type(n)]; }
        const_iterator& operator++() { return ++m_at, *this; }
        const_iterator operator++(int) { return {m_list, m_at++}; }
        const_iterator& operator--() { return --m_at, *this; }
        const_iterator operator--(int) { return {m_list, m_at--}; }
        const_iterator& operator+=(difference_type n) { return m_at += size_type(n), *this; }
        const_iterator& operator-=(difference_type n) { return m_at -= size_type(n), *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return difference_type(a.m_at) - difference_type(b.m_at);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_at == b.m_at; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.m_at <=> b.m_at;
        }

    private:
        const GamepadProfileList* m_list = nullptr;
        size_type m_at = 0;
    };
    using iterator = const_iterator;

    GamepadProfileList() = default;
    // Takes the setups as the list's own; implicit, so a vector of setups stays usable wherever a list
    // is expected.
    GamepadProfileList(const std::vector<GamepadConfigurationProfile>& profiles);  // NOLINT
    GamepadProfileList(std::initializer_list<GamepadConfigurationProfile> profiles);

    // A plain vector with copies of the setups, for code that edits setups in place.
    std::vector<GamepadConfigurationProfile> toVector() const;

    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const GamepadConfigurationProfile& operator[](size_type index) const { return *slot(index); }
    const GamepadConfigurationProfile& at(size_type index) const { return *shared(checked(index)); }
    const GamepadConfigurationProfile& front() const { return *slot(0); }
    const GamepadConfigurationProfile& back() const { return *slot(m_size - 1); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // The setup at `index` as the list shares it: the same pointer means the same setup, unchanged (a
    // cache of work done for a setup can tell without a look inside).
    std::shared_ptr<const GamepadConfigurationProfile> shared(size_type index) const { return slot(index); }

    void push_back(GamepadConfigurationProfile profile);
    // Appends the setup at `index` of `other`, shared with that list.
    void appendShared(const GamepadProfileList& other, size_type index) {
        appendShared(other.slot(other.checked(index)));
    }
    // Appends a setup its holder shares and never changes again.
    void appendShared(std::shared_ptr<const GamepadConfigurationProfile> profile);
    // Puts `profile` in place of the setup at `index` in this list; copies made before keep the old one.
    void replace(size_type index, GamepadConfigurationProfile profile);
    // Puts a setup its holder shares and never changes again in place of the one at `index`.
    void replaceShared(size_type index, std::shared_ptr<const GamepadConfigurationProfile> profile);
    void erase(size_type index);
    // Removes every setup `remove` answers true for.
    template <typename Predicate>
    void eraseIf(Predicate remove) {
        std::vector<Shared> kept = pointers();
        std::erase_if(kept, [&remove](const Shared& profile) { return remove(*profile); });
        setPointers(kept);
    }

    // The position of the first setup with the identifier, if the list has one.
    std::optional<size_type> indexOf(const QUuid& id) const;

    void clear() {
        m_runs.clear();
        m_size = 0;
        m_positions.clear();
    }

    // Setup by setup in order; a setup shared by both lists compares equal without a look inside.
    friend bool operator==(const GamepadProfileList& a, const GamepadProfileList& b);
    friend bool operator==(const GamepadProfileList& a, const std::vector<GamepadConfigurationProfile>& b);

private:
    const Shared& slot(size_type index) const { return (*m_runs[index / kRunLength])[index % kRunLength]; }
    // `index`, or std::out_of_range when the list has no setup there.
    size_type checked(size_type index) const;
    // The setup pointers in order, and the list made of such pointers again (positions included).
    std::vector<Shared> pointers() const;
    void setPointers(const std::vector<Shared>& pointers);
    // Notes the position of the setup just appended, unless an earlier setup has its identifier.
    void placeLast();
    // Notes the positions of every setup again, after a change that moved or removed setups.
    void placeAll();

    // Runs are never changed once made: a change puts a changed copy of its run in this list alone.
    std::vector<std::shared_ptr<const Run>> m_runs;
    size_type m_size = 0;
    // The position of the first setup with each identifier.
    QHash<QUuid, size_type> m_positions;
};

}  // namespace tavelo
