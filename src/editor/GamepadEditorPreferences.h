#pragma once

#include <QLatin1StringView>
#include <QString>
#include <map>
#include <optional>

#include "design/ColorScheme.h"
#include "editor/GamepadEditorColorScheme.h"
#include "platform/UserDefaults.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The keypad editor's six stored layout preferences. Each read goes to the defaults store, so another
// window or process that wrote a key is seen at once, except while reads are held (holdReads); an absent
// key, or a value stored as another type, reads as the default (an unreadable one is kept aside first, and
// the user told).
class GamepadEditorPreferences {
public:
    static constexpr QLatin1StringView configurationSidebarWidthKey{
        "Tavelo.GamepadEditor.configurationSidebarWidth"};
    static constexpr QLatin1StringView inspectorSidebarWidthKey{"Tavelo.GamepadEditor.inspectorSidebarWidth"};
    static constexpr QLatin1StringView canvasZoomKey{"Tavelo.GamepadEditor.canvasZoom"};
    static constexpr QLatin1StringView deviceFrameKey{"Tavelo.GamepadEditor.deviceFrame"};
    static constexpr QLatin1StringView didChooseDeviceFrameKey{"Tavelo.GamepadEditor.didChooseDeviceFrame"};
    static constexpr QLatin1StringView editingColorSchemeKey{"Tavelo.GamepadEditor.editingColorScheme"};

    static constexpr double defaultConfigurationSidebarWidth = 236;  // points
    static constexpr double defaultInspectorSidebarWidth = 340;      // points
    static constexpr double defaultCanvasZoom = 1.0;
    static constexpr QLatin1StringView defaultDeviceFrame{"iphone-17-pro-landscape"};

    explicit GamepadEditorPreferences(UserDefaults defaults);

    // Requested widths in points, as stored; the layout clamps them when it uses them.
    double configurationSidebarWidthValue() const;
    Result<void> setConfigurationSidebarWidthValue(double points);
    double inspectorSidebarWidthValue() const;
    Result<void> setInspectorSidebarWidthValue(double points);
    double canvasZoomValue() const;
    Result<void> setCanvasZoomValue(double zoom);
    // The frame the editor last applied; written for other windows and runs, never read back to choose one.
    QString deviceFrameRawValue() const;
    Result<void> setDeviceFrameRawValue(const QString& frameID);
    // Once true, the connected phone's frame is no longer adopted.
    bool didChooseDeviceFrameManually() const;
    Result<void> setDidChooseDeviceFrameManually(bool chosen);
    QString editingColorSchemeRawValue() const;
    Result<void> setEditingColorSchemeRawValue(const QString& rawValue);

    // The stored text read as a scheme; any text other than the three raw values reads as `system`.
    GamepadEditorColorScheme editingColorSchemeSelection() const;
    Result<void> setEditingColorSchemeSelection(GamepadEditorColorScheme scheme);
    // The scheme the keypad is edited in: the stored choice, or the window's own for `system`.
    ColorScheme editingColorScheme(ColorScheme windowScheme) const;
    // The same for a choice already read, for a view that shows the choice too.
    static ColorScheme editingColorScheme(GamepadEditorColorScheme selection, ColorScheme windowScheme);

    // Until the matching releaseReads() (holds nest), each key is read from the store once and kept; a
    // write through these preferences sends the next read to the store again. The editor holds them while
    // its views take in one operation, so those views look at a preference's file once between them; what
    // another process stores meanwhile is seen by the views of the next operation.
    void holdReads() { ++m_readHolds; }
    void releaseReads();

private:
    std::optional<UserDefaults::Value> read(QLatin1StringView key) const;
    Result<void> write(QLatin1StringView key, const UserDefaults::Value& value);
    double doubleOr(QLatin1StringView key, double fallback) const;

    UserDefaults m_defaults;
    int m_readHolds = 0;
    mutable std::map<QString, std::optional<UserDefaults::Value>> m_heldValues;  // by key, while held
};

}  // namespace tavelo
