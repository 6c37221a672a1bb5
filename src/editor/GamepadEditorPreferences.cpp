#include "editor/GamepadEditorPreferences.h"

namespace tavelo {

GamepadEditorPreferences::GamepadEditorPreferences(UserDefaults defaults) : m_defaults(std::move(defaults)) {
    using Type = UserDefaults::Type;
    const auto describe = [this](QLatin1StringView key, const char* subject, Type type) {
        m_defaults.describe(
            QString(key),
            {QString::fromUtf8(subject), false, QStringLiteral("the keypad editor uses its default")},
            UserDefaults::holds(type));
    };
    describe(configurationSidebarWidthKey, "The width of the keypad editor's setups sidebar", Type::number);
    describe(inspectorSidebarWidthKey, "The width of the keypad editor's inspector", Type::number);
    describe(canvasZoomKey, "The keypad editor's canvas zoom", Type::number);
    describe(deviceFrameKey, "The keypad editor's device frame", Type::string);
    describe(didChooseDeviceFrameKey, "Your choice of device frame", Type::boolean);
    describe(editingColorSchemeKey, "The keypad editor's appearance", Type::string);
}

double GamepadEditorPreferences::doubleOr(QLatin1StringView key, double fallback) const {
    return m_defaults.doubleValue(QString(key)).value_or(fallback);
}

double GamepadEditorPreferences::configurationSidebarWidthValue() const {
    return doubleOr(configurationSidebarWidthKey, defaultConfigurationSidebarWidth);
}

Result<void> GamepadEditorPreferences::setConfigurationSidebarWidthValue(double points) {
    return m_defaults.setDouble(QString(configurationSidebarWidthKey), points);
}

double GamepadEditorPreferences::inspectorSidebarWidthValue() const {
    return doubleOr(inspectorSidebarWidthKey, defaultInspectorSidebarWidth);
}

Result<void> GamepadEditorPreferences::setInspectorSidebarWidthValue(double points) {
    return m_defaults.setDouble(QString(inspectorSidebarWidthKey), points);
}

double GamepadEditorPreferences::canvasZoomValue() const {
    return doubleOr(canvasZoomKey, defaultCanvasZoom);
}

Result<void> GamepadEditorPreferences::setCanvasZoomValue(double zoom) {
    return m_defaults.setDouble(QString(canvasZoomKey), zoom);
}

QString GamepadEditorPreferences::deviceFrameRawValue() const {
    return m_defaults.string(QString(deviceFrameKey)).value_or(QString(defaultDeviceFrame));
}

Result<void> GamepadEditorPreferences::setDeviceFrameRawValue(const QString& frameID) {
    return m_defaults.setString(QString(deviceFrameKey), frameID);
}

bool GamepadEditorPreferences::didChooseDeviceFrameManually() const {
    return m_defaults.boolean(QString(didChooseDeviceFrameKey)).value_or(false);
}

Result<void> GamepadEditorPreferences::setDidChooseDeviceFrameManually(bool chosen) {
    return m_defaults.setBool(QString(didChooseDeviceFrameKey), chosen);
}

QString GamepadEditorPreferences::editingColorSchemeRawValue() const {
    return m_defaults.string(QString(editingColorSchemeKey))
        .value_or(rawValue(GamepadEditorColorScheme::system));
}

Result<void> GamepadEditorPreferences::setEditingColorSchemeRawValue(const QString& text) {
    return m_defaults.setString(QString(editingColorSchemeKey), text);
}

GamepadEditorColorScheme GamepadEditorPreferences::editingColorSchemeSelection() const {
    return enumFromRawValue<GamepadEditorColorScheme>(editingColorSchemeRawValue())
        .value_or(GamepadEditorColorScheme::system);
}

Result<void> GamepadEditorPreferences::setEditingColorSchemeSelection(GamepadEditorColorScheme scheme) {
    return setEditingColorSchemeRawValue(rawValue(scheme));
}

ColorScheme GamepadEditorPreferences::editingColorScheme(ColorScheme windowScheme) const {
    return editingColorScheme(editingColorSchemeSelection(), windowScheme);
}

ColorScheme GamepadEditorPreferences::editingColorScheme(GamepadEditorColorScheme selection,
                                                         ColorScheme windowScheme) {
    switch (selection) {
        case GamepadEditorColorScheme::light:
            return ColorScheme::light;
        case GamepadEditorColorScheme::dark:
            return ColorScheme::dark;
        case GamepadEditorColorScheme::system:
            break;
    }
    return windowScheme;
}

}  // namespace tavelo
