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

    // Draws the icon stretched over the whole 128 x 128 square (the icon's best image for that size) and
    // encodes it; none for a null icon, a failed encoding or data above the limit.
    static std::optional<QByteArray> pngData(const QIcon& icon);
    static std::optional<QByteArray> pngData(const QImage& image);

    // Finds a themed icon by name: first the desktop's icon theme, then the "hicolor" theme and the
    // "pixmaps" folders of the XDG data directories (the lookup every desktop falls back to). A null icon
    // when none exists. Names with a path separator are not looked up.
    static QIcon themedIcon(const QString& name);
};

}  // namespace tavelo
