/*
 * Reads and writes the keypad editor's settings in the user defaults, with a fallback for each
 * value that is absent or of another type. The getters go through one read function and the
 * setters through one write function, which share a cache that is filled only while reads are
 * held. Setters pass on the store's result, so the caller decides what a failure means.
 */
#include "editor/GamepadEditorPreferences.h"

namespace tavelo {

namespace {

// Yields the value only when it holds exactly the requested type; nothing is converted. Text
// stored under a width key therefore gives none, and the caller's fallback applies.
template <class T>
std::optional<T> alternative(const std::optional<UserDefaults::Value>& value) {
    const T* held = value ? std::get_if<T>(&*value) : nullptr;
    return held ? std::optional<T>(*held) : std::nullopt;
}

}  // namespace

GamepadEditorPreferences::GamepadEditorPreferences(UserDefaults defaults) : m_defaults(std::move(defaults)) {
    using Type = UserDefaults::Type;
    // The type registered for a key has to agree with the one its getter asks for: number with
    // double, string with QString, boolean with bool.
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

// Ends one hold and must be paired with an earlier one. Holds nest: with two of them open, the
// first release keeps the cached values and the second drops them, after which reads go to the
// store again.
void GamepadEditorPreferences::releaseReads() {
    Q_ASSERT(m_readHolds > 0);
    if (--m_readHolds == 0)
        m_heldValues.clear();
}

// Without a hold, each read goes to the store. Under one, the first read of a key is kept, an
// absent value included, so later reads in the same hold give the same answer without asking the
// store again.
std::optional<UserDefaults::Value> GamepadEditorPreferences::read(QLatin1StringView key) const {
    QString name(key);
    if (m_readHolds == 0)
        return m_defaults.value(name);
    auto held = m_heldValues.find(name);
    if (held == m_heldValues.end()) {
        std::optional<UserDefaults::Value> value = m_defaults.value(name);
        held = m_heldValues.emplace(std::move(name), std::move(value)).first;
    }
    return held->second;
}

Result<void> GamepadEditorPreferences::write(QLatin1StringView key, const UserDefaults::Value& value) {
    const QString name(key);
    // Dropping the cached entry lets a read under the same hold see what the store has after the
    // write. If the write fails, that read gets the store's own answer, not the rejected value.
    m_heldValues.erase(name);
    return m_defaults.setValue(name, value);
}

// Only an absent or differently typed value takes the fallback; a stored 0 is returned as 0, and
// no range is applied here.
double GamepadEditorPreferences::doubleOr(QLatin1StringView key, double fallback) const {
    return alternative<double>(read(key)).value_or(fallback);
}

double GamepadEditorPreferences::configurationSidebarWidthValue() const {
    return doubleOr(configurationSidebarWidthKey, defaultConfigurationSidebarWidth);
}

Result<void> GamepadEditorPreferences::setConfigurationSidebarWidthValue(double points) {
    return write(configurationSidebarWidthKey, points);
}

double GamepadEditorPreferences::inspectorSidebarWidthValue() const {
    return doubleOr(inspectorSidebarWidthKey, defaultInspectorSidebarWidth);
}

Result<void> GamepadEditorPreferences::setInspectorSidebarWidthValue(double points) {
    return write(inspectorSidebarWidthKey, points);
}

double GamepadEditorPreferences::canvasZoomValue() const {
    return doubleOr(canvasZoomKey, defaultCanvasZoom);
}

Result<void> GamepadEditorPreferences::setCanvasZoomValue(double zoom) {
    return write(canvasZoomKey, zoom);
}

QString GamepadEditorPreferences::deviceFrameRawValue() const {
    return alternative<QString>(read(deviceFrameKey)).value_or(QString(defaultDeviceFrame));
}

Result<void> GamepadEditorPreferences::setDeviceFrameRawValue(const QString& frameID) {
    return write(deviceFrameKey, frameID);
}

// Counts as not chosen when nothing is stored, which leaves the host sync free to adopt the
// connected phone's frame.
bool GamepadEditorPreferences::didChooseDeviceFrameManually() const {
    return alternative<bool>(read(didChooseDeviceFrameKey)).value_or(false);
}

Result<void> GamepadEditorPreferences::setDidChooseDeviceFrameManually(bool chosen) {
    return write(didChooseDeviceFrameKey, chosen);
}

// Returns the stored text as it is, even if it names no known scheme; the selection getter below
// turns such text into the system choice.
QString GamepadEditorPreferences::editingColorSchemeRawValue() const {
    return alternative<QString>(read(editingColorSchemeKey))
        .value_or(rawValue(GamepadEditorColorScheme::system));
}

Result<void> GamepadEditorPreferences::setEditingColorSchemeRawValue(const QString& text) {
    return write(editingColorSchemeKey, text);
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

// Light and dark override the window, while system leaves the switch and takes the window's
// scheme: in a dark window, system gives dark and light still gives light.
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
