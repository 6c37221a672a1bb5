#pragma once

#include <QSizeF>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "model/style/GamepadEditorDeviceOrientation.h"
#include "model/style/GamepadEditorDeviceSpec.h"
#include "protocol/ControllerClientDeviceInfo.h"

namespace tavelo {

// A phone model held in one orientation: the frame a keypad is designed in. Its id is the model id, a
// hyphen and the orientation ("iphone-17-pro-landscape"); a keypad document stores that id.
struct GamepadEditorDeviceFrame {
    // The frame new documents are designed on, and the fallback for ids that name nothing.
    static constexpr QStringView defaultFrameID = u"iphone-17-pro-landscape";

    GamepadEditorDeviceSpec spec;
    GamepadEditorDeviceOrientation orientation = GamepadEditorDeviceOrientation::landscape;

    QString id() const;
    // The keypad canvas in points: the portrait screen, turned for landscape.
    QSizeF canvasSize() const;
    // The screen's corner radius in points; the same in both orientations.
    double cornerRadius() const;
    // The help text shown with the device choice.
    QString canvasDescription() const;

    // Each catalogue model in landscape, then in portrait, in catalogue order (68 frames).
    static const std::vector<GamepadEditorDeviceFrame>& all();
    // The iPhone 17 Pro in landscape.
    static GamepadEditorDeviceFrame defaultFrame();

    // Whether the text is exactly the id of a catalogue frame: such an id is its own canonical form, found
    // without parsing it.
    static bool isCatalogueFrameID(QStringView text);
    // The frame a stored id stands for: the default for a missing or blank id, none for text that names
    // nothing. Text holding two numbers is read as a custom size before any name.
    static std::optional<GamepadEditorDeviceFrame> resolve(const std::optional<QString>& storedID);
    // A frame named by free text: frame id, model id, name, alias or hardware identifier, with or without
    // an orientation word.
    static std::optional<GamepadEditorDeviceFrame> lookup(QStringView text,
                                                          std::optional<GamepadEditorDeviceOrientation> hint);
    // A custom frame when the text holds two numbers ("1000 × 500", "390x844").
    static std::optional<GamepadEditorDeviceFrame> parse(QStringView text,
                                                         std::optional<GamepadEditorDeviceOrientation> hint);
    // The two older ids written without hyphens ("iphone17prolandscape").
    static std::optional<GamepadEditorDeviceFrame> legacyFrame(QStringView text);
    // The catalogue frame of the phone that connected, from what it reports about itself: its hardware
    // model identifier first, then its screen size in points and pixels (either side order). The
    // result carries the given orientation.
    static std::optional<GamepadEditorDeviceFrame> matching(const ControllerClientDeviceInfo& device,
                                                            GamepadEditorDeviceOrientation orientation);

    friend bool operator==(const GamepadEditorDeviceFrame&, const GamepadEditorDeviceFrame&) = default;
};

size_t qHash(const GamepadEditorDeviceFrame& frame, size_t seed = 0) noexcept;

}  // namespace tavelo
