#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>

#include "protocol/coding/Result.h"

namespace tavelo {

// Decodes the bytes of image fills and keeps the decoded images by content, so a face that is redrawn
// does not decode its image again. Main thread, like the views that paint with it.
class GamepadImageFillCache {
public:
    // Limits against decompression bombs: a few kilobytes can claim gigapixels. The size in the header is
    // checked before any pixel is decoded, and the reader's own allocation limit catches a header that
    // lies.
    static constexpr int maximumSide = 8192;                 // pixels per side
    static constexpr qint64 maximumPixelCount = 24'000'000;  // about 96 MB as 32-bit pixels
    static constexpr int readerAllocationLimitMB = 128;
    // Decoded images plus their encoded bytes kept at most; the least recently used go first.
    static constexpr qint64 defaultCapacityBytes = 96LL * 1024 * 1024;

    explicit GamepadImageFillCache(qint64 capacityBytes = defaultCapacityBytes);

    // The decoded image of `data`, premultiplied ARGB; a null image when the bytes cannot be decoded
    // (the reason is logged once per content).
    QImage image(const QByteArray& data);

    // One bounded decode, without the cache. Vector formats are refused: rendering them has no size bound.
    static Result<QImage> decode(const QByteArray& data);

    qint64 cachedBytes() const { return m_entries.totalCost(); }
    qsizetype count() const { return m_entries.count(); }

private:
    struct Entry {
        QByteArray data;  // kept to tell hash collisions apart
        QImage image;
    };
    struct Key {
        size_t hash;
        qsizetype size;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) noexcept {
            return qHashMulti(seed, key.hash, key.size);
        }
    };

    QCache<Key, Entry> m_entries;
};

}  // namespace tavelo
