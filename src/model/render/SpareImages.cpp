/*
 * Holds let-go images in order of arrival with a running total of their bytes. Adding drops from
 * the front while over budget, and taking moves one out by size.
 */
#include "model/render/SpareImages.h"

#include <algorithm>

namespace tavelo {

void SpareImages::add(QImage image, qint64 budgetBytes) {
    if (image.isNull())
        return;
    m_bytes += image.sizeInBytes();
    m_images.push_back(std::move(image));
    // An image larger than the whole budget pushes out all others and then itself.
    while (m_bytes > budgetBytes && !m_images.empty()) {
        m_bytes -= m_images.front().sizeInBytes();
        m_images.erase(m_images.begin());
    }
}

QImage SpareImages::take(QSize size) {
    const auto found = std::find_if(m_images.begin(), m_images.end(),
                                    [size](const QImage& image) { return image.size() == size; });
    if (found == m_images.end())
        return {};
    // The image still has its old pixels.
    QImage image = std::move(*found);
    m_images.erase(found);
    m_bytes -= image.sizeInBytes();
    return image;
}

void SpareImages::clear() {
    m_images.clear();
    m_bytes = 0;
}

}  // namespace tavelo
