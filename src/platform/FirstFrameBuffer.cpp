#include "platform/FirstFrameBuffer.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <system_error>
#include <thread>

#include "platform/WritablePages.h"

namespace tavelo {

const QImage* sizedX11BackBuffer(QBackingStore& store, QSize size) {
    // Only the X11 back end makes its buffer when sized and hands it out before painting begins; Wayland's
    // is made when painting begins.
    if (QGuiApplication::platformName() != u"xcb" || size.isEmpty())
        return nullptr;
    store.resize(size);
    QPaintDevice* device = store.paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    return image->isNull() ? nullptr : image;
}

void prepareFirstFrameBuffer(QBackingStore& store, QSize size) {
    const QImage* image = sizedX11BackBuffer(store, size);
    if (image == nullptr)
        return;
    // Only the pages are made present; nothing is written, so painting may start while this runs, and a
    // buffer replaced meanwhile (the window resized) leaves the call failing harmlessly.
    char* data = const_cast<char*>(reinterpret_cast<const char*>(image->constBits()));
    const qsizetype bytes = image->sizeInBytes();
    try {
        std::thread([data, bytes] { prepareForWriting(data, bytes); }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the frame's own writes fault the pages in, as they would anyway.
    }
}

}  // namespace tavelo
