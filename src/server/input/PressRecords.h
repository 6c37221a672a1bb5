#pragma once

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <vector>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The presses held per control (a GameButton or a KeypadElementInputID), each named by its press
// identifier or counted as anonymous, with when each was last seen (monotonic ns). Buttons and element
// inputs each keep one of these; the rules are the same for both. No control maps to an empty set or a
// zero count.
//
// A control's presses sit in a fixed list, built-in buttons in a fixed slot each and element inputs in a
// list reserved up front, so recording and releasing a press does not allocate.
template <class Key>
class PressRecords {
public:
    enum class ReleaseOutcome { lastPressEnded, otherPressesHeld, noMatchingPress };

    // A phone has a handful of fingers; identifiers and controls beyond these bounds come from a faulty or
    // hostile peer and are not recorded, so the records cannot grow without limit between sweeps.
    static constexpr std::size_t maximumIdentifiersPerControl = 32;
    static constexpr std::size_t maximumControls = 256;

    PressRecords() {
        if constexpr (!indexed)
            m_records.reserve(reservedControls);
    }

    // Whether the down edge should be applied: the control held nothing and this press is new. A repeated
    // down of a held press only refreshes its last-seen time.
    bool recordPress(const Key& key, std::optional<quint64> identifier, quint64 now) {
        const bool heldBefore = hasActivePress(key);
        if (!heldBefore && controlCount() >= maximumControls && !find(key))
            return false;
        Record& record = obtain(key);
        if (identifier) {
            if (Press* press = record.press(*identifier)) {
                press->lastSeen = now;
                return false;
            }
            if (record.identifierCount >= maximumIdentifiersPerControl)
                return false;
            record.presses[record.identifierCount++] = Press{*identifier, now};
            return !heldBefore;
        }
        record.anonymousLastSeen = now;
        if (record.anonymousCount > 0)
            return false;
        record.anonymousCount = 1;
        return !heldBefore;
    }

    ReleaseOutcome releasePress(const Key& key, std::optional<quint64> identifier) {
        Record* record = find(key);
        if (!record)
            return ReleaseOutcome::noMatchingPress;
        if (identifier) {
            if (!record->erase(*identifier))
                return ReleaseOutcome::noMatchingPress;
        } else {
            if (record->anonymousCount < 1)
                return ReleaseOutcome::noMatchingPress;
            if (--record->anonymousCount == 0)
                record->anonymousLastSeen.reset();
        }
        const bool stillHeld = record->isHeld();
        if (!stillHeld)
            clear(key);
        return stillHeld ? ReleaseOutcome::otherPressesHeld : ReleaseOutcome::lastPressEnded;
    }

    bool hasActivePress(const Key& key) const {
        const Record* record = find(key);
        return record && record->isHeld();
    }

    bool holdsIdentifier(const Key& key, std::optional<quint64> identifier) const {
        const Record* record = find(key);
        return identifier && record && record->press(*identifier);
    }

    qint64 anonymousCount(const Key& key) const {
        const Record* record = find(key);
        return record ? record->anonymousCount : 0;
    }

    void refreshLastSeen(const Key& key, std::optional<quint64> identifier, quint64 now) {
        Record* record = find(key);
        if (!record)
            return;
        if (identifier) {
            if (Press* press = record->press(*identifier))
                press->lastSeen = now;
        } else if (record->anonymousCount > 0) {
            record->anonymousLastSeen = now;
        }
    }

    // The press named here becomes the control's only press.
    void replace(const Key& key, std::optional<quint64> identifier, quint64 now) {
        Record& record = obtain(key) = Record{};
        if (identifier) {
            record.presses[0] = Press{*identifier, now};
            record.identifierCount = 1;
        } else {
            record.anonymousCount = 1;
            record.anonymousLastSeen = now;
        }
    }

    void clear(const Key& key) {
        if constexpr (indexed) {
            m_records[enumPosition(key)] = Record{};
        } else {
            const auto found = position(key);
            if (found == m_records.end())
                return;
            if (found != m_records.end() - 1)
                *found = std::move(m_records.back());
            m_records.pop_back();
        }
    }
    void clearAll() {
        if constexpr (indexed) {
            m_records.fill(Record{});
        } else {
            m_records.clear();
        }
    }
    bool isEmpty() const { return controlCount() == 0; }
    std::size_t controlCount() const {
        if constexpr (indexed) {
            return std::size_t(std::count_if(m_records.begin(), m_records.end(),
                                             [](const Record& record) { return record.isHeld(); }));
        } else {
            return m_records.size();
        }
    }

    // Drops every press not seen for more than `limit` ns before `now` (a time later than now is never
    // stale) and returns, in key order, the controls that lost a press and now hold none.
    std::vector<Key> dropStale(quint64 now, quint64 limit) {
        std::vector<Key> emptied;
        const auto sweep = [&](const Key& key, Record& record) {
            const bool removed = record.dropStale(now, limit);
            if (removed && !record.isHeld())
                emptied.push_back(key);
        };
        if constexpr (indexed) {
            for (const Key key : allCases<Key>()) {
                Record& record = m_records[enumPosition(key)];
                if (record.isHeld())
                    sweep(key, record);
            }
        } else {
            for (auto& [key, record] : m_records)
                sweep(key, record);
            std::erase_if(m_records, [](const auto& entry) { return !entry.second.isHeld(); });
            std::sort(emptied.begin(), emptied.end());
        }
        return emptied;
    }

private:
    struct Press {
        quint64 identifier = 0;
        quint64 lastSeen = 0;
    };
    struct Record {
        std::array<Press, maximumIdentifiersPerControl> presses{};
        std::size_t identifierCount = 0;
        qint64 anonymousCount = 0;
        std::optional<quint64> anonymousLastSeen;

        bool isHeld() const { return identifierCount > 0 || anonymousCount > 0; }
        Press* press(quint64 identifier) {
            for (std::size_t i = 0; i < identifierCount; ++i)
                if (presses[i].identifier == identifier)
                    return &presses[i];
            return nullptr;
        }
        const Press* press(quint64 identifier) const { return const_cast<Record*>(this)->press(identifier); }
        bool erase(quint64 identifier) {
            Press* found = press(identifier);
            if (!found)
                return false;
            *found = presses[--identifierCount];
            return true;
        }
        // Whether a press was dropped.
        bool dropStale(quint64 now, quint64 limit) {
            bool removed = false;
            for (std::size_t i = 0; i < identifierCount;) {
                if (isStale(presses[i].lastSeen, now, limit)) {
                    presses[i] = presses[--identifierCount];
                    removed = true;
                } else {
                    ++i;
                }
            }
            if (anonymousCount > 0 && anonymousLastSeen && isStale(*anonymousLastSeen, now, limit)) {
                anonymousCount = 0;
                anonymousLastSeen.reset();
                removed = true;
            }
            return removed;
        }
    };

    static bool isStale(quint64 seen, quint64 now, quint64 limit) {
        return seen <= now && now - seen > limit;
    }

    static constexpr bool indexed = std::is_enum_v<Key>;

    Record* find(const Key& key) {
        if constexpr (indexed) {
            Record& record = m_records[enumPosition(key)];
            return record.isHeld() ? &record : nullptr;
        } else {
            const auto found = position(key);
            return found == m_records.end() ? nullptr : &found->second;
        }
    }
    const Record* find(const Key& key) const { return const_cast<PressRecords*>(this)->find(key); }
    Record& obtain(const Key& key) {
        if constexpr (indexed) {
            return m_records[enumPosition(key)];
        } else {
            const auto found = position(key);
            return found == m_records.end() ? m_records.emplace_back(key, Record{}).second : found->second;
        }
    }
    auto position(const Key& key) {
        return std::find_if(m_records.begin(), m_records.end(),
                            [&](const auto& entry) { return entry.first == key; });
    }

    // Element inputs held at once without growing their list; more still works, the list then grows.
    static constexpr std::size_t reservedControls = 16;

    // Built-in buttons: one slot per case. Element inputs (UUID keys): a list in no order.
    template <class K, bool = std::is_enum_v<K>>
    struct Storage {
        using type = std::vector<std::pair<K, Record>>;
    };
    template <class K>
    struct Storage<K, true> {
        using type = std::array<Record, enumCaseCount<K>()>;
    };
    typename Storage<Key>::type m_records{};
};

}  // namespace tavelo
