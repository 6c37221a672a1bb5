#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QSize>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <vector>

#include "model/render/SpareImages.h"

namespace tavelo {

// The parts of faces kept for the life of the process by what they show, so a setup switch finds the
// parts of faces seen before in any setup: wide shadows and glows, and pictures of drawing done with a look
// (KeptPicture). One store for every painting thread; the least recently used go first beyond the budget,
// and their memory is lent to the next images of their size.
class KeptImages {
public:
    // Bounds the images kept: 16 MB, room for the shadows and pictures of sixty faces of different looks
    // at a device pixel ratio of 2.
    static constexpr qint64 maximumBytes = 16 * 1024 * 1024;

    static KeptImages& ofProcess();

    // A wide shadow as found without its caster's look: the caster's coverage on the plane shrunk by
    // `factor` (compared in full, so a shadow is never another caster's), the shadow's size, blur, colour
    // and device pixel ratio.
    struct Coverage {
        std::vector<quint8> low;
        QSize size;
        int factor = 1;
        double sigma = 0;
        QRgb ink = 0;
        double ratio = 1;
        friend bool operator==(const Coverage&, const Coverage&) = default;
    };

    // The image kept for `look`, if any.
    std::optional<QImage> ofLook(const QByteArray& look);
    // The image kept for `coverage`, else the one `make` draws (into `spare`, an image let go of the
    // coverage's size when there is one), kept. Either is found by `look` from then on, when that is not
    // empty. Made under the lock: two threads meeting one new caster draw it once.
    QImage ofCoverage(Coverage coverage, const QByteArray& look,
                      const std::function<QImage(const Coverage&, QImage spare)>& make);
    // Keeps `image`, to be found by `look` alone.
    void keep(const QByteArray& look, const QImage& image);
    // The memory of an image let go, of `size`, for a new image to be drawn into; null when none is kept.
    QImage spare(QSize size);

    int count() const;
    // Lets every image go (their memory is kept for the next images of their sizes).
    void clear();

private:
    struct Entry {
        std::size_t hash = 0;  // of the coverage; 0 for an image found by look alone
        std::optional<Coverage> coverage;
        QImage image;
        std::vector<QByteArray> looks;
        quint64 lastUse = 0;
    };
    using Entries = std::list<Entry>;

    // Under the lock.
    void remember(Entries::iterator entry, const QByteArray& look);
    void add(Entry entry);

    mutable std::mutex m_mutex;
    Entries m_entries;
    QHash<QByteArray, Entries::iterator> m_byLook;
    qint64 m_bytes = 0;
    SpareImages m_spares;  // the memory of images let go, up to the budget
    quint64 m_clock = 0;
};

}  // namespace tavelo
