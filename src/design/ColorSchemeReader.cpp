#include "design/ColorSchemeReader.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace tavelo {

namespace {

Q_LOGGING_CATEGORY(lcColorScheme, "tavelo.design.colorscheme")

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// An activatable portal that hangs must not hold up start-up for D-Bus's default 25 s.
constexpr int portalReadTimeoutMs = 1000;

// A real answer nests at most two variants; deeper nesting from another peer is not a portal answer.
constexpr int maximumVariantNesting = 8;

}  // namespace

ColorSchemeReader::ColorSchemeReader(QObject* parent)
    : ColorSchemeReader(QDBusConnection::sessionBus(), desktopPortalService, parent) {}

ColorSchemeReader::ColorSchemeReader(const QDBusConnection& bus, const QString& portalService,
                                     QObject* parent)
    : ColorSchemeSource(parent), m_bus(bus), m_service(portalService) {
    if (m_bus.isConnected()) {
        // Naming the service makes the bus deliver only signals from its current owner.
        if (!m_bus.connect(m_service, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                           SLOT(onSettingChanged(QDBusMessage)))) {
            qCWarning(lcColorScheme) << "cannot follow portal setting changes:"
                                     << m_bus.lastError().message();
        }
        m_portalPreference = readPortal();
    }
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_current = m_portalPreference.value_or(schemeFromPalette(QGuiApplication::palette()));
}

ColorSchemeReader::~ColorSchemeReader() {
    if (m_bus.isConnected()) {
        m_bus.disconnect(m_service, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                         SLOT(onSettingChanged(QDBusMessage)));
    }
}

std::optional<ColorScheme> ColorSchemeReader::schemeFromPortalValue(const QVariant& value) {
    QVariant unwrapped = value;
    for (int depth = 0; unwrapped.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        if (depth == maximumVariantNesting)
            return std::nullopt;
        unwrapped = unwrapped.value<QDBusVariant>().variant();
    }
    const int type = unwrapped.metaType().id();
    if (type != QMetaType::UInt && type != QMetaType::Int)
        return std::nullopt;
    switch (unwrapped.toUInt()) {
        case 1:
            return ColorScheme::dark;
        case 2:
            return ColorScheme::light;
        default:
            return std::nullopt;
    }
}

ColorScheme ColorSchemeReader::schemeFromPalette(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128 ? ColorScheme::dark
                                                                               : ColorScheme::light;
}

std::optional<ColorScheme> ColorSchemeReader::readPortal() {
    // ReadOne answers the value itself; portals older than it only have Read, which wraps the value in
    // one more variant.
    for (const QString& method : {QStringLiteral("ReadOne"), QStringLiteral("Read")}) {
        QDBusMessage call = QDBusMessage::createMethodCall(m_service, portalPath, settingsInterface, method);
        call << appearanceNamespace << colorSchemeKey;
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, portalReadTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            return reply.arguments().isEmpty() ? std::nullopt
                                               : schemeFromPortalValue(reply.arguments().first());
        }
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            qCDebug(lcColorScheme) << "no colour scheme from the portal:" << reply.errorMessage();
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void ColorSchemeReader::onSettingChanged(const QDBusMessage& message) {
    // Taken as a raw message: a slot typed with QDBusVariant is silently refused by QtDBus until that
    // type has been registered by name, and the arguments are checked here anyway.
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3)
        return;
    if (arguments[0].metaType() != QMetaType::fromType<QString>() ||
        arguments[0].toString() != appearanceNamespace)
        return;
    if (arguments[1].metaType() != QMetaType::fromType<QString>() ||
        arguments[1].toString() != colorSchemeKey)
        return;
    m_portalPreference = schemeFromPortalValue(arguments[2]);
    update();
}

bool ColorSchemeReader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        update();
    return QObject::eventFilter(watched, event);
}

void ColorSchemeReader::update() {
    const ColorScheme scheme = m_portalPreference.value_or(schemeFromPalette(QGuiApplication::palette()));
    if (scheme == m_current)
        return;
    m_current = scheme;
    emit colorSchemeChanged(scheme);
}

}  // namespace tavelo
