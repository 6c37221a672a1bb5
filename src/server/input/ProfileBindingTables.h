#pragma once

#include <QUuid>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>

#include "model/CopyOnWrite.h"

namespace tavelo {

// One kind of binding table (keys or outputs) for every setup, keyed by the setup's identifier: a map whose
// copies share their entries until one of them changes. The server's state is copied by every change, a
// drag step's included, and holds a table of a few dozen bindings for each of what may be hundreds of
// setups; sharing makes that copy cost a pointer, so a change that leaves the tables alone does no work
// for the setups it does not touch. Reading is the map's own; a change copies a shared map first, so
// copies stay independent values (the network thread reads a copy of its own while the main thread builds
// the next state).
template <typename Table>
class ProfileBindingTables {
public:
    using Map = std::map<QUuid, Table>;
    using key_type = typename Map::key_type;
    using mapped_type = typename Map::mapped_type;
    using value_type = typename Map::value_type;
    using size_type = typename Map::size_type;
    using const_iterator = typename Map::const_iterator;
    using iterator = const_iterator;

    ProfileBindingTables() = default;
    ProfileBindingTables(Map tables)  // NOLINT: a map is usable wherever the tables are expected
        : m_tables(std::move(tables)) {}
    ProfileBindingTables(std::initializer_list<value_type> tables) : ProfileBindingTables(Map(tables)) {}

    const Map& map() const { return m_tables.get(); }
    operator const Map&() const { return map(); }  // NOLINT

    bool empty() const { return m_tables.empty(); }
    size_type size() const { return map().size(); }
    const_iterator begin() const { return map().begin(); }
    const_iterator end() const { return map().end(); }
    const_iterator find(const QUuid& id) const { return map().find(id); }
    bool contains(const QUuid& id) const { return map().contains(id); }
    const Table& at(const QUuid& id) const { return map().at(id); }
    // The setup's table, none when it has no entry.
    const Table* tableOf(const QUuid& id) const {
        const auto entry = find(id);
        return entry == end() ? nullptr : &entry->second;
    }

    Table& operator[](const QUuid& id) { return m_tables.detached()[id]; }
    template <typename Entry>
    void insert_or_assign(const QUuid& id, Entry&& table) {
        m_tables.detached().insert_or_assign(id, std::forward<Entry>(table));
    }
    template <typename Entry>
    void emplace(const QUuid& id, Entry&& table) {
        m_tables.detached().emplace(id, std::forward<Entry>(table));
    }
    size_type erase(const QUuid& id) { return contains(id) ? m_tables.detached().erase(id) : 0; }
    // Removes every entry `remove` answers true for; a map that keeps them all stays shared.
    template <typename Predicate>
    size_type eraseIf(Predicate remove) {
        const Map& tables = map();
        if (std::none_of(tables.begin(), tables.end(), remove))
            return 0;
        return std::erase_if(m_tables.detached(), remove);
    }

    // Whether both hold the same tables; copies of one value answer without a look inside.
    friend bool operator==(const ProfileBindingTables& a, const ProfileBindingTables& b) {
        return a.m_tables == b.m_tables;
    }
    // Whether the two share their entries: then every table of one is the other's, known at once.
    bool sharesEntriesWith(const ProfileBindingTables& other) const {
        return m_tables.shares(other.m_tables);
    }

private:
    CopyOnWrite<Map> m_tables;
};

}  // namespace tavelo
