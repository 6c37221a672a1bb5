#include "designer/views/GamepadControlFaceImageCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "designer/views/GamepadDesignerCanvasScene.h"
#include "model/render/DevicePixelImages.h"

namespace tavelo {

namespace {

// Side of the largest face image, in device pixels; a larger face (a huge blur at a deep zoom) is drawn
// directly so memory stays bounded.
constexpr int kMaximumImageSide = 4096;

// The control without its place on the canvas: moving a control does not change its face.
GamepadResolvedControl placeless(GamepadResolvedControl control) {
    control.center = {};
    control.normalizedCenter = {};
    control.layoutCustomization.centerX.reset();
    control.layoutCustomization.centerY.reset();
    return control;
}

}  // namespace

void GamepadControlFaceImageCache::prepare(const GamepadCustomization& document, ColorScheme scheme,
                                           const std::vector<GamepadResolvedControl>& controls) {
    // Spares the last paints did not take are let go; the images dropped now become the next spares.
    m_spares.clear();
    const auto release = [this](Entry& entry) {
        m_spares.add(std::move(entry.image), std::numeric_limits<qint64>::max());
    };
    GamepadCustomization rest = GamepadDesignerCanvasScene::withoutControls(document);
    if (!m_document || *m_document != rest || m_scheme != scheme) {
        for (auto& [id, entry] : m_entries)
            release(entry);
        m_entries.clear();
        m_document = std::move(rest);
        m_scheme = scheme;
        return;
    }
    std::set<GamepadControlIdentity> present;
    for (const GamepadResolvedControl& control : controls)
        present.insert(control.id);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (present.contains(it->first)) {
            ++it;
        } else {
            release(it->second);
            it = m_entries.erase(it);
        }
    }
    for (auto& [id, entry] : m_entries)
        entry.lookChecked = false;
}

GamepadControlFaceImageCache::Entry& GamepadControlFaceImageCache::current(
    const GamepadResolvedControl& control, const GamepadControlFaceOptions& options,
    const FaceBounds& compute) {
    auto found = m_entries.find(control.id);
    if (found != m_entries.end() && found->second.lookChecked)
        return found->second;
    GamepadResolvedControl look = placeless(control);
    if (found == m_entries.end()) {
        found = m_entries.emplace(control.id, Entry{}).first;
    } else if (found->second.look == look && found->second.options == options) {
        found->second.lookChecked = true;
        return found->second;
    }
    // A new look: the image is drawn again, in the old one's memory when it fits.
    Entry& entry = found->second;
    entry.faceBounds = compute();
    entry.look = std::move(look);
    entry.options = options;
    entry.deviceScale = 0;
    entry.lookChecked = true;
    return entry;
}

QRectF GamepadControlFaceImageCache::faceBounds(const GamepadResolvedControl& control,
                                                const GamepadControlFaceOptions& options,
                                                const FaceBounds& compute) {
    return current(control, options, compute).faceBounds;
}

void GamepadControlFaceImageCache::paint(QPainter& painter, const GamepadResolvedControl& control,
                                         const GamepadControlFaceOptions& options, const FaceBounds& compute,
                                         const FacePainter& paintFace) {
    Entry& entry = current(control, options, compute);
    // Canvas points to device pixels.
    const QTransform device = painter.deviceTransform();
    const double deviceScale = device.m11();
    const double rotation = std::isfinite(control.rotationDegrees) ? control.rotationDegrees : 0;
    // The face's own coordinates put its top-left corner at the origin; the image's, its centre.
    const QRectF box = entry.faceBounds.translated(-control.size.width() / 2, -control.size.height() / 2);
    const QPointF centre = device.map(control.center);
    if (device.type() > QTransform::TxScale || deviceScale != device.m22() || !(deviceScale > 0) ||
        !std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !box.isValid() ||
        !std::isfinite(box.width()) || !std::isfinite(box.height())) {
        paintFace(painter, options);
        return;
    }
    const QPoint centrePixel(int(std::floor(centre.x())), int(std::floor(centre.y())));
    const QPointF subpixel = centre - QPointF(centrePixel);
    if (entry.image.isNull() || entry.deviceScale != deviceScale || entry.subpixel != subpixel) {
        const QRectF extent =
            QTransform().scale(deviceScale, deviceScale).rotate(rotation).mapRect(box).translated(subpixel);
        if (!(std::max(extent.width(), extent.height()) <= kMaximumImageSide)) {
            paintFace(painter, options);
            return;
        }
        // A pixel more on every side for antialiased edges and glyphs that round outward.
        const QRect pixels = extent.toAlignedRect().adjusted(-1, -1, 1, 1);
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // A face of the same look only moved between pixels (a drag) lands where it will not stay.
        GamepadControlFaceOptions drawn = options;
        drawn.keepsParts = options.keepsParts && (entry.image.isNull() || entry.deviceScale != deviceScale);
        QImage spare =
            entry.image.size() == pixels.size() ? std::move(entry.image) : m_spares.take(pixels.size());
        entry.image = DevicePixelImages::paint(
            device, ratio, painter.renderHints(), pixels.translated(centrePixel),
            [&](QPainter& face) { paintFace(face, drawn); }, std::move(spare));
        entry.offset = pixels.topLeft();
        entry.deviceScale = deviceScale;
        entry.subpixel = subpixel;
        ++m_drawnImageCount;
    }
    DevicePixelImages::draw(painter, entry.image, centrePixel + entry.offset);
}

qint64 GamepadControlFaceImageCache::heldPixels() const {
    qint64 pixels = 0;
    for (const auto& [id, entry] : m_entries)
        pixels += qint64(entry.image.width()) * entry.image.height();
    return pixels;
}

}  // namespace tavelo
