#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

#include "protocol/coding/Result.h"

namespace tavelo {

// A QR code symbol: a square matrix of modules, encoded from text as UTF-8 bytes (byte mode) with error
// correction level M, the smallest version that fits.
class QrCode {
public:
    // Pixels per module and the white margin around the symbol, in modules, used by `toImage` by default.
    // Four modules of quiet zone is what scanners expect around a code.
    static constexpr int kDefaultModulePixels = 12;
    static constexpr int kDefaultQuietZoneModules = 4;

    // Fails for an empty text and for a text too long for the largest symbol (about 2.3 kB at level M).
    static Result<QrCode> encode(const QString& text);
    static Result<QrCode> encode(const QByteArray& bytes);

    // Modules per side (21 for version 1, up to 177 for version 40).
    int size() const { return m_size; }
    int version() const { return m_version; }
    // x and y in 0..size()-1; true for a dark module.
    bool isDark(int x, int y) const;

    // Black modules on white, `modulePixels` pixels per module, with `quietZoneModules` of white on every
    // side; 8-bit grey. The image is (size() + 2 * quietZoneModules) * modulePixels pixels square.
    // Draw it scaled without smoothing so the modules stay sharp.
    QImage toImage(int modulePixels = kDefaultModulePixels,
                   int quietZoneModules = kDefaultQuietZoneModules) const;

private:
    QrCode(int version, int size, std::vector<bool> modules);

    int m_version = 0;
    int m_size = 0;
    std::vector<bool> m_modules;  // row-major, size() * size()
};

}  // namespace tavelo
