#include "designer/views/GamepadControlFaceImageCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <set>

#include "designer/views/DevicePixelImages.h"
#include "designer/views/GamepadDesignerCanvasScene.h"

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
    GamepadCustomization rest = GamepadDesignerCanvasScene::withoutControls(document);
    if (!m_document || *m_document != rest || m_scheme != scheme) {
        m_entries.clear();
        m_document = std::move(rest);
        m_scheme = scheme;
        return;
    }
    std::set<GamepadControlIdentity> present;
    for (const GamepadResolvedControl& control : controls)
        present.insert(control.id);
    std::erase_if(m_entries, [&](const auto& entry) { return !present.contains(entry.first); });
}

void GamepadControlFaceImageCache::paint(QPainter& painter, const GamepadResolvedControl& control,
                                         const GamepadControlFaceOptions& options, double reach,
                                         const FacePainter& paintFace) {
    // Canvas points to device pixels.
    const QTransform device = painter.deviceTransform();
    const double deviceScale = device.m11();
    const double rotation = std::isfinite(control.rotationDegrees) ? control.rotationDegrees : 0;
    const QRectF box(-control.size.width() / 2 - reach, -control.size.height() / 2 - reach,
                     control.size.width() + 2 * reach, control.size.height() + 2 * reach);
    const QPointF centre = device.map(control.center);
    if (device.type() > QTransform::TxScale || deviceScale != device.m22() || !(deviceScale > 0) ||
        !std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !box.isValid() ||
        !std::isfinite(box.width()) || !std::isfinite(box.height())) {
        paintFace(painter);
        return;
    }
    const QPoint centrePixel(int(std::floor(centre.x())), int(std::floor(centre.y())));
    Key key{placeless(control), options, deviceScale, centre - QPointF(centrePixel), reach};
    auto found = m_entries.find(control.id);
    if (found == m_entries.end() || !(found->second.key == key)) {
        const QRectF extent = QTransform()
                                  .scale(deviceScale, deviceScale)
                                  .rotate(rotation)
                                  .mapRect(box)
                                  .translated(key.subpixel);
        if (!(std::max(extent.width(), extent.height()) <= kMaximumImageSide)) {
            paintFace(painter);
            return;
        }
        const QRect pixels = extent.toAlignedRect();
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        QImage image = DevicePixelImages::paint(device, ratio, painter.renderHints(),
                                                pixels.translated(centrePixel), paintFace);
        Entry entry{std::move(key), std::move(image), pixels.topLeft()};
        ++m_drawnImageCount;
        found = m_entries.insert_or_assign(control.id, std::move(entry)).first;
    }
    const Entry& entry = found->second;
    DevicePixelImages::draw(painter, entry.image, centrePixel + entry.offset);
}

}  // namespace tavelo
