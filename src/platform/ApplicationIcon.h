#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>
#include <optional>

namespace tavelo {

// Application icons as stored with a keypad setup: a 128 x 128 pixel PNG with alpha.
class ApplicationIcon {
public:
    static constexpr int kPixelSize = 128;
    // Larger icon data is never kept, so a setup list stays small enough to send to the phone.
    static constexpr qsizetype kMaxPngByteCount = 200000;

    // Draws the image stretched over the whole 128 x 128 square and encodes it; none for a null image, a
    // failed encoding or data above the limit. Any thread.
    static std::optional<QByteArray> pngData(const QImage& image);
    // The same for an image file (PNG, SVG, XPM, ...). Any thread.
    static std::optional<QByteArray> pngDataFromFile(const QString& path);
    // The same for the icon's best image for 128 pixels. Icons draw through pixmaps: GUI thread only.
    static std::optional<QByteArray> pngData(const QIcon& icon);

    // A themed icon by name: on the GUI thread first the desktop's icon theme, then (on any thread) the
    // "hicolor" theme and the "pixmaps" folders of the XDG data directories, the lookup every desktop
    // falls back to. Names with a path separator are not looked up.
    static std::optional<QByteArray> themedIconPngData(const QString& name);
};

}  // namespace tavelo
