#pragma once

#include <QtGlobal>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tavelo {

// The presses held per control (a GameButton or a KeypadElementInputID), each named by its press
// identifier or counted as anonymous, with when each was last seen (monotonic ns). Buttons and element
// inputs each keep one of these; the rules are the same for both. No control maps to an empty set or a
// zero count.
template <class Key>
class PressRecords {
public:
    enum class ReleaseOutcome { lastPressEnded, otherPressesHeld, noMatchingPress };

    // A phone has a handful of fingers; identifiers and controls beyond these bounds come from a faulty or
    // hostile peer and are not recorded, so the records cannot grow without limit between sweeps.
    static constexpr std::size_t maximumIdentifiersPerControl = 32;
    static constexpr std::size_t maximumControls = 256;

    // Whether the down edge should be applied: the control held nothing and this press is new. A repeated
    // down of a held press only refreshes its last-seen time.
    bool recordPress(const Key& key, std::optional<quint64> identifier, quint64 now) {
        const bool heldBefore = hasActivePress(key);
        if (!heldBefore && m_records.size() >= maximumControls && !m_records.contains(key))
            return false;
        Record& record = m_records[key];
        if (identifier) {
            if (!record.identifiers.contains(*identifier) &&
                record.identifiers.size() >= maximumIdentifiersPerControl)
                return false;
            record.lastSeen[*identifier] = now;
            return record.identifiers.insert(*identifier).second && !heldBefore;
        }
        record.anonymousLastSeen = now;
        if (record.anonymousCount > 0)
            return false;
        record.anonymousCount = 1;
        return !heldBefore;
    }

    ReleaseOutcome releasePress(const Key& key, std::optional<quint64> identifier) {
        const auto found = m_records.find(key);
        if (found == m_records.end())
            return ReleaseOutcome::noMatchingPress;
        Record& record = found->second;
        if (identifier) {
            if (record.identifiers.erase(*identifier) == 0)
                return ReleaseOutcome::noMatchingPress;
            record.lastSeen.erase(*identifier);
        } else {
            if (record.anonymousCount < 1)
                return ReleaseOutcome::noMatchingPress;
            if (--record.anonymousCount == 0)
                record.anonymousLastSeen.reset();
        }
        const bool stillHeld = record.isHeld();
        dropIfEmpty(found);
        return stillHeld ? ReleaseOutcome::otherPressesHeld : ReleaseOutcome::lastPressEnded;
    }

    bool hasActivePress(const Key& key) const {
        const auto found = m_records.find(key);
        return found != m_records.end() && found->second.isHeld();
    }

    bool holdsIdentifier(const Key& key, std::optional<quint64> identifier) const {
        const auto found = m_records.find(key);
        return identifier && found != m_records.end() && found->second.identifiers.contains(*identifier);
    }

    qint64 anonymousCount(const Key& key) const {
        const auto found = m_records.find(key);
        return found == m_records.end() ? 0 : found->second.anonymousCount;
    }

    void refreshLastSeen(const Key& key, std::optional<quint64> identifier, quint64 now) {
        const auto found = m_records.find(key);
        if (found == m_records.end())
            return;
        Record& record = found->second;
        if (identifier) {
            if (record.identifiers.contains(*identifier))
                record.lastSeen[*identifier] = now;
        } else if (record.anonymousCount > 0) {
            record.anonymousLastSeen = now;
        }
    }

    // The press named here becomes the control's only press.
    void replace(const Key& key, std::optional<quint64> identifier, quint64 now) {
        Record& record = m_records[key] = Record{};
        if (identifier) {
            record.identifiers.insert(*identifier);
            record.lastSeen[*identifier] = now;
        } else {
            record.anonymousCount = 1;
            record.anonymousLastSeen = now;
        }
    }

    void clear(const Key& key) { m_records.erase(key); }
    void clearAll() { m_records.clear(); }
    bool isEmpty() const { return m_records.empty(); }
    std::size_t controlCount() const { return m_records.size(); }

    // Drops every press not seen for more than `limit` ns before `now` (a time later than now is never
    // stale) and returns, in key order, the controls that lost a press and now hold none.
    std::vector<Key> dropStale(quint64 now, quint64 limit) {
        std::vector<Key> emptied;
        for (auto it = m_records.begin(); it != m_records.end();) {
            Record& record = it->second;
            bool removed = false;
            for (auto id = record.identifiers.begin(); id != record.identifiers.end();) {
                const auto seen = record.lastSeen.find(*id);
                if (seen != record.lastSeen.end() && isStale(seen->second, now, limit)) {
                    record.lastSeen.erase(seen);
                    id = record.identifiers.erase(id);
                    removed = true;
                } else {
                    ++id;
                }
            }
            if (record.anonymousCount > 0 && record.anonymousLastSeen &&
                isStale(*record.anonymousLastSeen, now, limit)) {
                record.anonymousCount = 0;
                record.anonymousLastSeen.reset();
                removed = true;
            }
            if (removed && !record.isHeld())
                emptied.push_back(it->first);
            if (!record.isHeld())
                it = m_records.erase(it);
            else
                ++it;
        }
        return emptied;
    }

private:
    struct Record {
        std::set<quint64> identifiers;
        std::map<quint64, quint64> lastSeen;
        qint64 anonymousCount = 0;
        std::optional<quint64> anonymousLastSeen;
        bool isHeld() const { return !identifiers.empty() || anonymousCount > 0; }
    };

    static bool isStale(quint64 seen, quint64 now, quint64 limit) {
        return seen <= now && now - seen > limit;
    }

    void dropIfEmpty(typename std::map<Key, Record>::iterator it) {
        if (!it->second.isHeld())
            m_records.erase(it);
    }

    std::map<Key, Record> m_records;
};

}  // namespace tavelo
