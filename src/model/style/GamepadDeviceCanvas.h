#pragma once

#include <QString>

#include "model/style/GamepadEditorDeviceFrame.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The phone frame a keypad is designed on, kept by its frame id ("iphone-17-pro-landscape").
struct GamepadDeviceCanvas {
    QString frameID = defaultFrameID();

    static QString defaultFrameID() { return GamepadEditorDeviceFrame::defaultFrameID.toString(); }

    // The id of the frame the stored text stands for ("iPhone 16 Plus portrait" gives
    // "iphone-16-plus-portrait"); the default frame's id when it names nothing or is blank.
    QString canonicalFrameID() const;
    // The canvas with its canonical frame id.
    GamepadDeviceCanvas normalized() const;

    friend bool operator==(const GamepadDeviceCanvas&, const GamepadDeviceCanvas&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadDeviceCanvas> {
    static GamepadDeviceCanvas decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadDeviceCanvas& canvas);
};
