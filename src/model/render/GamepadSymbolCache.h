#pragma once

#include <QCache>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QSvgRenderer>
#include <memory>
#include <mutex>

namespace tavelo {

// The symbols as parsed SVGs and as tinted images, so a paint only copies pixels: each symbol's SVG is
// parsed once, and each image is drawn once per name, pixel size and colour. Safe to use from any thread.
class GamepadSymbolCache {
public:
    // Largest symbol image drawn; larger requests get this size.
    static constexpr int maximumPixelSize = 1024;
    // Tinted images kept at most; the least recently used go first. Room for about a thousand toolbar and
    // face symbols at a device pixel ratio of 2 (4-16 KB each).
    static constexpr qint64 defaultCapacityBytes = 12LL * 1024 * 1024;

    explicit GamepadSymbolCache(qint64 capacityBytes = defaultCapacityBytes);

    // The one cache of the process, which every paint shares.
    static GamepadSymbolCache& shared();

    // The symbol as a `pixelSize` square image (clamped to 1 ... maximumPixelSize): ink in `color`,
    // everything else transparent; an unknown name gives the neutral placeholder (a dashed rounded square).
    QImage image(const QString& name, int pixelSize, const QColor& color);

    // How often an SVG was parsed and an image drawn, since this cache was made.
    int parseCount() const;
    int drawCount() const;
    qint64 cachedBytes() const;

private:
    struct Key {
        QString name;  // empty for the placeholder, so unknown names share one entry
        int size = 0;
        QRgb ink = 0;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) noexcept {
            return qHashMulti(seed, key.name, key.size, key.ink);
        }
    };

    // The parsed SVG of a catalogued name; null when it cannot be parsed. Called with the lock held.
    QSvgRenderer* parsed(const QString& name);
    QImage drawn(const Key& key);

    mutable std::mutex m_mutex;
    // Bounded by the catalogue: only catalogued names are parsed.
    QHash<QString, std::shared_ptr<QSvgRenderer>> m_parsed;
    QCache<Key, QImage> m_images;
    int m_parses = 0;
    int m_draws = 0;
};

}  // namespace tavelo
