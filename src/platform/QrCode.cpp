/*
 * Encodes bytes with libqrencode into a square grid of modules and paints that grid as a greyscale
 * image. Text goes through its UTF-8 bytes, so both overloads share one path. The library's result
 * is copied into the object, which then answers queries and draws without the library.
 */
#include "platform/QrCode.h"

#include <qrencode.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace tavelo {

namespace {

struct QrCodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// Keeps a rendered image within a few megapixels whatever scale a caller passes.
constexpr int kMaxImageSide = 8192;

}  // namespace

QrCode::QrCode(int version, int size, std::vector<bool> modules)
    : m_version(version), m_size(size), m_modules(std::move(modules)) {}

Result<QrCode> QrCode::encode(const QString& text) {
    return encode(text.toUtf8());
}

Result<QrCode> QrCode::encode(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return fail(QStringLiteral("Nothing to encode in a QR code"));
    }
    // Cleared so that a value left by an earlier call is not taken for this one's ERANGE.
    errno = 0;
    // Version 0 lets the library pick the smallest symbol that fits.
    std::unique_ptr<QRcode, QrCodeDeleter> code(QRcode_encodeData(
        int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M));
    if (!code) {
        if (errno == ERANGE) {
            return fail(QStringLiteral("Text of %1 bytes is too long for a QR code").arg(bytes.size()));
        }
        return fail(QStringLiteral("QR encoding failed: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    }
    const int size = code->width;
    std::vector<bool> modules(size_t(size) * size_t(size));
    for (size_t i = 0; i < modules.size(); ++i) {
        // Bit 0 of each byte is the module colour; the other bits describe the symbol's structure.
        modules[i] = (code->data[i] & 1) != 0;
    }
    return QrCode(code->version, size, std::move(modules));
}

bool QrCode::isDark(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_size || y >= m_size) {
        return false;
    }
    // Stored row by row: with a size of 21, module (2, 1) is at index 23.
    return m_modules[size_t(y) * size_t(m_size) + size_t(x)];
}

QImage QrCode::toImage(int modulePixels, int quietZoneModules) const {
    const int modulesPerSide = m_size + 2 * std::max(quietZoneModules, 0);
    // Dividing the limit keeps the product below from overflowing. With 37 modules a side, 221
    // pixels each gives 8177 and passes; 222 is refused, as 8192 / 222 is 36.
    if (modulePixels <= 0 || modulesPerSide <= 0 || modulesPerSide > kMaxImageSide / modulePixels) {
        return {};
    }
    const int quiet = std::max(quietZoneModules, 0);
    const int side = modulesPerSide * modulePixels;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(0xff);
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            if (!isDark(x, y)) {
                continue;
            }
            const int left = (x + quiet) * modulePixels;
            const int top = (y + quiet) * modulePixels;
            for (int row = top; row < top + modulePixels; ++row) {
                // A pixel is one byte, but Qt pads rows to four bytes, so each row's start comes
                // from scanLine.
                std::memset(image.scanLine(row) + left, 0, size_t(modulePixels));
            }
        }
    }
    return image;
}

}  // namespace tavelo
