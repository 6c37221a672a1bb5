#pragma once

#include <QProxyStyle>

namespace tavelo {

// The application's own style with one change: the overflow icons a toolbar asks for when it is made are
// read from Qt's image files when first drawn or measured, not at once. Reading them at once starts Qt's
// image-format plugin loader, which opens every plugin and the JPEG library before the window's first
// frame, for a button that shows only when the toolbar runs out of room. Everything else, and the icons
// themselves, are the style's own.
class DeferredStandardIconStyle final : public QProxyStyle {
public:
    // `key` names the style to wrap, as QStyleFactory knows it: the one the application chose.
    explicit DeferredStandardIconStyle(const QString& key);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace tavelo
