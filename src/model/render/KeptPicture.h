#pragma once

#include <QByteArray>
#include <QRectF>
#include <functional>

class QPainter;

// Drawing kept as a picture at the device's own pixels by what it shows, for the life of the process: a face
// of a look seen before, in any setup, copies the parts drawn with that look instead of filling and stroking
// them again (KeptImages holds the pictures).
namespace tavelo::KeptPicture {

// Paints what `content` draws inside `bounds` (the painter's coordinates; nothing it draws may reach past
// them) through a picture kept by `look` and by where the drawing lands on the device's pixel grid (the
// painter's transform within a device pixel, its ratio, hints and opacity). `look` says in full what
// `content` draws in the painter's coordinates: its shapes, fills, pens and colours. The picture is drawn
// once as the device would show it, so a copy lands on the same pixels as the drawing, turned or not.
// Without a look, on a painter that does not compose source-over or is not a raster one, and for pictures
// larger than 4096 pixels a side, the content is drawn directly.
void paint(QPainter& painter, const QRectF& bounds, const QByteArray& look,
           const std::function<void(QPainter&)>& content);

// The bytes of `value`, for looks made of numbers.
template <class T>
void appendLook(QByteArray& look, const T& value) {
    look.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
}

}  // namespace tavelo::KeptPicture
