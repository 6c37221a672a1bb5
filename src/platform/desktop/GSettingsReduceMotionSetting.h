#pragma once

#include <QByteArray>

#include "platform/ReduceMotionSetting.h"

namespace tavelo {

// Follows GNOME's "enable-animations" key of org.gnome.desktop.interface through GSettings: motion is
// reduced while animations are off. Where that schema is not installed (another desktop), or the key
// is missing or not a boolean, motion is never reduced. Changes made by the desktop, or by anyone on the
// same settings backend, are announced while the setting lives; they arrive through GLib's main context,
// which Qt's event loop runs on Linux.
class GSettingsReduceMotionSetting final : public ReduceMotionSetting {
    Q_OBJECT

public:
    static constexpr const char* desktopInterfaceSchema = "org.gnome.desktop.interface";
    static constexpr const char* enableAnimationsKey = "enable-animations";

    // `schemaID` names the schema to read the key from; tests name one that does not exist.
    explicit GSettingsReduceMotionSetting(QByteArray schemaID = desktopInterfaceSchema,
                                          QObject* parent = nullptr);
    ~GSettingsReduceMotionSetting() override;

    bool reduceMotion() const override { return m_reduceMotion; }
    // Whether the schema and its key were found, so the desktop's choice is followed.
    bool followsDesktop() const { return m_settings != nullptr; }

private:
    static void onChanged(void* settings, const char* key, void* self);
    void read();

    // A GSettings object; void here so GLib's headers stay out of Qt code.
    void* m_settings = nullptr;
    unsigned long m_changedHandler = 0;
    bool m_reduceMotion = false;
};

}  // namespace tavelo
