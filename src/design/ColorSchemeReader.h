#pragma once

#include <QDBusConnection>
#include <QPalette>
#include <QString>
#include <QVariant>
#include <optional>

#include "design/ColorScheme.h"
#include "design/ColorSchemeSource.h"

class QDBusMessage;

namespace tavelo {

// Follows the desktop's light or dark appearance. The desktop portal's "color-scheme" setting decides
// when it states a preference; otherwise the application palette's window colour does. Changes of
// either are announced while the reader lives. Lives on the main thread.
class ColorSchemeReader final : public ColorSchemeSource {
    Q_OBJECT

public:
    static inline const QString desktopPortalService = QStringLiteral("org.freedesktop.portal.Desktop");

    // Reads the desktop portal on the session bus.
    explicit ColorSchemeReader(QObject* parent = nullptr);
    // Reads the portal settings interface of `portalService` on `bus`. The first read waits (at most a
    // second) so the first window already opens in the right scheme.
    ColorSchemeReader(const QDBusConnection& bus, const QString& portalService, QObject* parent = nullptr);
    ~ColorSchemeReader() override;

    ColorScheme colorScheme() const override { return m_current; }
    // The portal's stated preference; empty when it has none or cannot be reached.
    std::optional<ColorScheme> portalPreference() const { return m_portalPreference; }

    // The portal's value: 1 prefers dark, 2 prefers light, 0 and anything else state no preference.
    // Variants nested in variants (as the older Read method answers) are unwrapped.
    static std::optional<ColorScheme> schemeFromPortalValue(const QVariant& value);
    // A dark window colour means the desktop theme is dark.
    static ColorScheme schemeFromPalette(const QPalette& palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onSettingChanged(const QDBusMessage& message);

private:
    std::optional<ColorScheme> readPortal();
    void update();

    QDBusConnection m_bus;
    QString m_service;
    std::optional<ColorScheme> m_portalPreference;
    ColorScheme m_current = ColorScheme::light;
};

}  // namespace tavelo
