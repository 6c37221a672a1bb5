#pragma once

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "model/GamepadResolvedControl.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The four numbers of a control's unrotated frame on the canvas: its top-left corner and its size.
enum class GamepadFrameMetric : quint8 { x, y, width, height };

// What a typed frame stores: the scales of the control's base size and its centre as canvas fractions.
struct GamepadStoredFrame {
    double widthScale = 1;
    double heightScale = 1;
    double centerX = 0.5;
    double centerY = 0.5;

    friend bool operator==(const GamepadStoredFrame&, const GamepadStoredFrame&) = default;
};

// The frame a user typed (points, any sign) made to fit: each side held between 1 point (or 0.001 of the
// base size) and 8 × the base size or the canvas side, whichever is smaller, and the frame kept on the
// canvas (its origin 0 where it is larger). `resolvedSize` and the scales give the base size, the size at
// scale 1; a negative width or height counts by its magnitude with the near edge moved by it.
GamepadStoredFrame clampedStoredFrame(const QRectF& typed, QSizeF resolvedSize, double widthScale,
                                      double heightScale, QSizeF canvas);

// The Position and Layout fields: where the control sits on the editor's canvas, its size and its
// rotation. Writes go through the editor's write path under "Edit Keypad". Main thread.
class GamepadElementFrameCommands {
public:
    explicit GamepadElementFrameCommands(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    // The control as placed on the present canvas (hidden controls are not placed).
    std::optional<GamepadResolvedControl> resolvedControl(const GamepadControlIdentity& identity) const;
    // 0 when the control is not on the canvas.
    double frameMetric(GamepadFrameMetric metric, const GamepadControlIdentity& identity) const;
    // Replaces one metric of the present frame and writes the whole frame again, clamped; nothing when the
    // control is not on the canvas.
    void setFrameMetric(GamepadFrameMetric metric, const GamepadControlIdentity& identity, double value);
    // The same for the primary selection, read at the call.
    double selectedFrameMetric(GamepadFrameMetric metric) const;
    void setSelectedFrameMetric(GamepadFrameMetric metric, double value);
    // One typed edit of a metric of the primary selection, begun now: each number it is given replaces
    // that metric of the frame the control has now, not of the frame the edit's last number left. So the 7
    // of a typed 700 that made the placement move the control aside leaves no trace in the other metrics,
    // and the metric's present value puts the control's layout back as it is now. Nothing for a control
    // not on the canvas.
    std::function<void(double)> selectedFrameMetricEdit(GamepadFrameMetric metric) const;

    double rotationDegrees(const GamepadControlIdentity& identity) const;
    // Folded into (-180, 180]; not finite stores 0.
    void setRotationDegrees(const GamepadControlIdentity& identity, double value);

private:
    // Replaces `metric` of the frame `control` had and writes that frame, clamped, over the layout `from`.
    void writeFrameMetric(GamepadFrameMetric metric, const GamepadControlIdentity& identity,
                          const GamepadResolvedControl& control, const GamepadButtonCustomization& from,
                          double value);
    void storeFrame(const GamepadControlIdentity& identity, double widthScale, double heightScale,
                    std::optional<double> centerX, std::optional<double> centerY);

    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
