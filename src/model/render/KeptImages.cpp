/*
 * Stores finished images in one list, with a hash from looks to list entries for quick finding. A
 * lookup by look or by coverage renews the entry's last use, and adding an image evicts the least
 * recently used ones over the budget. Evicted images pass to the spares, from which later drawings
 * take their memory. The public methods take the lock, and the private ones rely on it being held.
 */
#include "model/render/KeptImages.h"

#include <algorithm>

namespace tavelo {

KeptImages& KeptImages::ofProcess() {
    static KeptImages images;
    return images;
}

std::optional<QImage> KeptImages::ofLook(const QByteArray& look) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_byLook.constFind(look);
    if (found == m_byLook.constEnd())
        return std::nullopt;
    (*found)->lastUse = ++m_clock;
    return (*found)->image;
}

QImage KeptImages::ofCoverage(Coverage coverage, const QByteArray& look,
                              const std::function<QImage(const Coverage&, QImage spare)>& make) {
    // The hash covers only the low coverage and the ink; the full comparison below settles the
    // rest.
    const std::size_t hash = qHashBits(coverage.low.data(), coverage.low.size(), qHash(coverage.ink));
    const std::lock_guard lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->hash == hash && it->coverage && *it->coverage == coverage) {
            it->lastUse = ++m_clock;
            remember(it, look);
            return it->image;
        }
    }
    // `make` runs with the mutex held, and the mutex is not recursive, so `make` must not call
    // back into this store.
    QImage image = make(coverage, m_spares.take(coverage.size));
    add({hash, std::move(coverage), image, {}, 0});
    remember(std::prev(m_entries.end()), look);
    return image;
}

void KeptImages::keep(const QByteArray& look, const QImage& image) {
    const std::lock_guard lock(m_mutex);
    // The first image kept for a look stays, even when two threads drew it at once.
    if (m_byLook.contains(look))
        return;
    add({0, std::nullopt, image, {}, 0});
    remember(std::prev(m_entries.end()), look);
}

QImage KeptImages::spare(QSize size) {
    const std::lock_guard lock(m_mutex);
    return m_spares.take(size);
}

int KeptImages::count() const {
    const std::lock_guard lock(m_mutex);
    return int(m_entries.size());
}

void KeptImages::clear() {
    const std::lock_guard lock(m_mutex);
    for (Entry& entry : m_entries)
        m_spares.add(std::move(entry.image), maximumBytes);
    m_entries.clear();
    m_byLook.clear();
    m_bytes = 0;
}

void KeptImages::remember(Entries::iterator entry, const QByteArray& look) {
    if (look.isEmpty() || m_byLook.contains(look))
        return;
    // The entry lists its looks so that eviction can remove them from the hash.
    entry->looks.push_back(look);
    m_byLook.insert(look, entry);
}

void KeptImages::add(Entry entry) {
    entry.lastUse = ++m_clock;
    m_bytes += entry.image.sizeInBytes();
    m_entries.push_back(std::move(entry));
    // The newest entry has the highest clock value and is never evicted here, even if it alone
    // exceeds the budget, so callers can take the last entry afterwards.
    while (m_bytes > maximumBytes && m_entries.size() > 1) {
        const auto oldest =
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        // The looks go first, as the hash would otherwise hold iterators to an erased entry.
        for (const QByteArray& look : oldest->looks)
            m_byLook.remove(look);
        m_bytes -= oldest->image.sizeInBytes();
        m_spares.add(std::move(oldest->image), maximumBytes);
        m_entries.erase(oldest);
    }
}

}  // namespace tavelo
