/*
 * Turns encoded image bytes into premultiplied bitmaps and remembers them by content. A lookup
 * that misses runs the bounded decode, which checks the format and the stated size before any
 * pixels are read. Failures are stored as null images, so broken bytes are not decoded again while
 * their entry stays cached.
 */
#include "model/render/GamepadImageFillCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>

namespace tavelo {

Q_LOGGING_CATEGORY(lcImageFill, "tavelo.model.render.image")

GamepadImageFillCache::GamepadImageFillCache(qint64 capacityBytes) : m_entries(capacityBytes) {}

Result<QImage> GamepadImageFillCache::decode(const QByteArray& data) {
    if (data.isEmpty())
        return fail(QStringLiteral("The image data is empty."));
    // The limit is process-wide; tighten it, never loosen one set elsewhere.
    const int current = QImageReader::allocationLimit();
    // Qt takes 0 as no limit, so 0 is replaced as well: 64 stays, 256 becomes 128.
    if (current == 0 || current > readerAllocationLimitMB)
        QImageReader::setAllocationLimit(readerAllocationLimitMB);

    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Photos come upright, as the phone shows them.
    reader.setAutoTransform(true);
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty())
        return fail(QStringLiteral("The image data is not in a known image format."));
    if (format == "svg" || format == "svgz")
        return fail(QStringLiteral("Vector images cannot be used as image fills."));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return fail(QStringLiteral("The image does not state its size."));
    // The product is taken in 64 bits so it cannot overflow. 6000 × 4000 is exactly 24,000,000 and
    // passes; 8192 × 8192 passes the side check but fails on its 67,108,864 pixels.
    if (size.width() > maximumSide || size.height() > maximumSide ||
        qint64(size.width()) * size.height() > maximumPixelCount)
        return fail(
            QStringLiteral("The image is too large (%1 × %2 pixels).").arg(size.width()).arg(size.height()));
    QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("The image cannot be decoded: %1").arg(reader.errorString()));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage GamepadImageFillCache::image(const QByteArray& data) {
    const Key key{qHash(data), data.size()};
    if (Entry* entry = m_entries.object(key)) {
        // Shared storage proves equality without comparing bytes. On a hash collision of equal
        // length both tests fail, and the insert below replaces the older entry.
        if (entry->data.isSharedWith(data) || entry->data == data)
            return entry->image;
    }
    Result<QImage> decoded = decode(data);
    QImage image;
    if (decoded) {
        image = decoded.value();
    } else {
        qCWarning(lcImageFill) << "image fill not drawn:" << decoded.error();
    }
    // The extra 1 gives even empty data with a null image a cost, so no entry is free.
    const qint64 cost = data.size() + image.sizeInBytes() + 1;
    // An entry larger than the whole cache is not kept; QCache deletes it on refusal.
    m_entries.insert(key, new Entry{data, image}, cost);
    return image;
}

}  // namespace tavelo
