#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include "model/GamepadCustomization.h"

// The largest keypad a document holds, styled as a person styles one: what the editor and canvas
// benchmarks measure their heaviest case on.
namespace tavelo::bench {

inline QUuid numbered(int n) {
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// A three-stop linear gradient whose colours follow `shade` (0...1).
inline GamepadFillStyle gradient(double shade) {
    return GamepadGradientFill{GamepadGradientType::linear,
                               45,
                               {{0, GamepadRGBAColor{shade, 0.3, 0.6, 1}},
                                {0.5, GamepadRGBAColor{0.2, shade, 0.4, 1}},
                                {1, GamepadRGBAColor{0.9, 0.8, shade, 1}}}};
}

// A gradient, a 2-point outline and a soft shadow; pressed, another gradient at 0.95 of the size.
inline GamepadControlVisualStyle visualStyle(double shade) {
    GamepadControlVisualStyle style;
    style.normal.fillStyle = gradient(shade);
    style.normal.strokeColor = GamepadRGBAColor{0.1, 0.1, 0.1, 1};
    style.normal.strokeWidth = 2;
    style.normal.shadowColor = GamepadRGBAColor{0, 0, 0, 0.4};
    style.normal.shadowRadius = 6;
    GamepadControlStateStyle pressed;
    pressed.fillStyle = gradient(1 - shade);
    pressed.scale = 0.95;
    style.pressed = pressed;
    return style;
}

// Ten built-in buttons and ten custom controls (two joysticks, two triggers, a trackpad, five buttons),
// every control with its own place, gradient fills and state styles, a style library and a layer order;
// optionally an embedded 2.5 MB background image.
inline GamepadCustomization styledKeypad(bool withImage) {
    GamepadCustomization document = GamepadCustomization().normalized();
    int n = 0;
    document.addJoystick(numbered(++n));
    document.addJoystick(numbered(++n));
    document.addTrigger(numbered(++n));
    document.addTrigger(numbered(++n));
    document.addTrackpad(numbered(++n));
    while (document.customButtons.size() < GamepadCustomization::maximumCustomControls)
        document.addCustomButton(numbered(++n));
    int index = 0;
    for (GameButton button : GamepadCustomization::builtInButtons()) {
        GamepadButtonCustomization layout = document.layout(button);
        layout.centerX = 0.05 + 0.045 * index;
        layout.centerY = 0.2;
        layout.fillStyle = gradient(0.05 * index);
        layout.visualStyle = visualStyle(0.05 * index);
        layout.cornerRadius = 12;
        document.setLayout(layout, button);
        ++index;
    }
    for (GamepadCustomButton& control : document.customButtons) {
        control.layout.centerX = 0.05 + 0.045 * index;
        control.layout.centerY = 0.7;
        control.layout.fillStyle = gradient(0.04 * index);
        control.layout.visualStyle = visualStyle(0.04 * index);
        control.label = QStringLiteral("Key %1").arg(index);
        ++index;
    }
    for (int i = 0; i < 12; ++i) {
        document.styleLibrary.styles.push_back(GamepadStyleToken{QStringLiteral("style-%1").arg(i),
                                                                 QStringLiteral("Style %1").arg(i),
                                                                 {GamepadCustomControlKind::button},
                                                                 visualStyle(0.08 * i)});
    }
    document.designMetadata = GamepadDesignMetadata::defaultMetadata();
    document.designMetadata->layerOrder = document.allControlIdentities();
    if (withImage) {
        GamepadImageFill image;
        image.data = QByteArray(GamepadImageFill::maximumDataSize, '\x7f');
        image.fileName = QStringLiteral("backdrop.png");
        document.backgroundFillStyle = GamepadFillStyle(image);
    }
    return document.normalized();
}

}  // namespace tavelo::bench
