#pragma once

#include <QImage>
#include <QSize>
#include <vector>

namespace tavelo {

// Images no longer wanted, kept for their memory: an image of a size one of them has is drawn into it
// rather than into newly allocated and cleared pages. Not thread-safe; whoever holds one guards it.
class SpareImages {
public:
    // Keeps `image`, then lets the oldest go while more than `budgetBytes` are kept.
    void add(QImage image, qint64 budgetBytes);
    // A kept image of `size`, no longer kept; null when none has that size.
    QImage take(QSize size);
    void clear();

private:
    std::vector<QImage> m_images;
    qint64 m_bytes = 0;
};

}  // namespace tavelo
