#include "platform/desktop/GSettingsReduceMotionSetting.h"

// GLib names a struct member "signals", which Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace tavelo {

namespace {

// A GSettings object made for a schema or key that is not installed aborts the process, so both are
// looked up first.
GSettings* openSettings(const QByteArray& schemaID) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaID.constData(), TRUE);
    if (!schema)
        return nullptr;
    GSettings* settings = nullptr;
    if (g_settings_schema_has_key(schema, GSettingsReduceMotionSetting::enableAnimationsKey)) {
        GSettingsSchemaKey* key =
            g_settings_schema_get_key(schema, GSettingsReduceMotionSetting::enableAnimationsKey);
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_BOOLEAN))
            settings = g_settings_new_full(schema, nullptr, nullptr);
        g_settings_schema_key_unref(key);
    }
    g_settings_schema_unref(schema);
    return settings;
}

}  // namespace

GSettingsReduceMotionSetting::GSettingsReduceMotionSetting(QByteArray schemaID, QObject* parent)
    : ReduceMotionSetting(parent) {
    GSettings* settings = openSettings(schemaID);
    if (!settings)
        return;
    m_settings = settings;
    const QByteArray signal = QByteArray("changed::") + enableAnimationsKey;
    m_changedHandler = g_signal_connect(settings, signal.constData(),
                                        G_CALLBACK(&GSettingsReduceMotionSetting::onChanged), this);
    // Read after connecting: GSettings announces changes only of keys read while a handler is connected.
    read();
}

GSettingsReduceMotionSetting::~GSettingsReduceMotionSetting() {
    if (!m_settings)
        return;
    g_signal_handler_disconnect(m_settings, m_changedHandler);
    g_object_unref(m_settings);
}

void GSettingsReduceMotionSetting::onChanged(void*, const char*, void* self) {
    static_cast<GSettingsReduceMotionSetting*>(self)->read();
}

void GSettingsReduceMotionSetting::read() {
    const bool reduce = !g_settings_get_boolean(static_cast<GSettings*>(m_settings), enableAnimationsKey);
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged(reduce);
}

}  // namespace tavelo
