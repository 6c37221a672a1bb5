/*
 * Exercises the colour-scheme reader against a fake settings portal on the real session bus, and
 * against palette changes when the portal states no preference or is absent. The fake is created
 * once, lives on its own thread and answers over its own named connection, while the readers under
 * test use the default session connection on the main thread. Tests steer it through atomic
 * fields, which init() resets before each run together with the application palette. Signals
 * arrive asynchronously, so a test either waits for a change or, when none is expected, flushes
 * the sender's messages before checking.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

#include "design/ColorSchemeReader.h"

using namespace tavelo;

// Both types travel through QVariant, as test data columns and as the signal argument read back
// with value<ColorScheme>().
Q_DECLARE_METATYPE(ColorScheme)
Q_DECLARE_METATYPE(std::optional<ColorScheme>)

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
// Must stay equal to the text in Q_CLASSINFO below: slots are exported under that one and signals
// are sent under this one.
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

}  // namespace

// A desktop portal's settings interface holding one colour-scheme value. It answers from its own thread
// and bus connection, so the reader's calls and signals really cross the bus.
class FakePortalSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // The test thread writes these fields while bus calls read them on the portal thread, hence
    // the atomics.
    std::atomic<int> colorScheme{-1};  // -1: the setting does not exist
    std::atomic<bool> supportsReadOne{true};
    std::atomic<int> readOneCalls{0};
    std::atomic<int> readCalls{0};

public slots:
    QDBusVariant ReadOne(const QString& settingNamespace, const QString& key) {
        ++readOneCalls;
        // The call is counted before this check, so a refused ReadOne still shows up in
        // readOneCalls.
        if (!supportsReadOne) {
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method ReadOne"));
            return {};
        }
        return value(settingNamespace, key);
    }
    // The older method wraps the value in one more variant.
    QDBusVariant Read(const QString& settingNamespace, const QString& key) {
        ++readCalls;
        // If value() has already sent an error reply, Qt D-Bus does not send this return value as
        // a second answer, so wrapping the empty result does no harm.
        return QDBusVariant(QVariant::fromValue(value(settingNamespace, key)));
    }

private:
    QDBusVariant value(const QString& settingNamespace, const QString& key) {
        // Both the namespace and the key must match; a negative colorScheme makes even the right
        // pair answer NotFound.
        if (settingNamespace != appearance || key != colorSchemeKey || colorScheme < 0) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        // The value goes out as an unsigned integer, so 1 arrives at the reader as uint(1) inside
        // a variant.
        return QDBusVariant(QVariant::fromValue(uint(colorScheme.load())));
    }
};

class tst_ColorSchemeReader : public QObject {
    Q_OBJECT

private:
    // The fake runs here so that it can answer while the main thread is blocked in a call to it.
    QThread m_portalThread;
    FakePortalSettings* m_portal = nullptr;
    QString m_serviceName;
    // Nothing registers this name, so a reader given it finds no portal.
    QString m_absentServiceName;

    // Looks up the existing connection by name and opens nothing, so it is usable only between
    // initTestCase() and cleanupTestCase().
    QDBusConnection portalBus() const { return QDBusConnection(QStringLiteral("fake-portal")); }

    // Sent from the portal's own connection, as the real portal's signals are.
    void emitSettingChanged(const QString& settingNamespace, const QString& key, const QVariant& value,
                            QDBusConnection bus) {
        QDBusMessage signal =
            QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        // The third argument is wrapped in a variant, so the signal carries two strings and a
        // variant whatever type the value has.
        signal << settingNamespace << key << QVariant::fromValue(QDBusVariant(value));
        // A failure here returns only from this helper; the calling test runs on, but is marked as
        // failed.
        QVERIFY(bus.send(signal));
    }

    // Returns once every message `bus` sent before has reached the reader's connection and been handed
    // to this thread: messages from one sender to one receiver keep their order, and the peer ping is
    // answered where signals are dispatched.
    void flushFrom(QDBusConnection bus) {
        // The ping is addressed to the unique name of the default session connection, the one the
        // readers are built with.
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            QDBusConnection::sessionBus().baseService(), QStringLiteral("/"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        QCOMPARE(bus.call(ping).type(), QDBusMessage::ReplyMessage);
        // The reply shows that the signals were dispatched, but their delivery to objects on this
        // thread may still be queued; this runs those events now.
        QCoreApplication::sendPostedEvents();
    }

    // Copies the current palette and replaces only the window colour, for all colour groups.
    static QPalette paletteWithWindow(const QColor& window) {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Window, window);
        return palette;
    }

private slots:
    void initTestCase() {
        // Skipping here skips every test in the class, but cleanupTestCase() still runs, with
        // m_portal null.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus");
        const auto pid = QCoreApplication::applicationPid();
        // The process id keeps parallel runs on one bus from claiming the same name. It follows
        // letters because a part of a bus name may not begin with a digit.
        m_serviceName = QStringLiteral("com.larkspan.TaveloTest.Portal%1").arg(pid);
        m_absentServiceName = QStringLiteral("com.larkspan.TaveloTest.NoPortal%1").arg(pid);
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
        QVERIFY(bus.isConnected());
        // Has no parent, since an object with a parent cannot move to another thread;
        // cleanupTestCase() deletes it.
        m_portal = new FakePortalSettings;
        m_portal->moveToThread(&m_portalThread);
        m_portalThread.start();
        // The object is registered before the name, so whoever finds the service also finds its
        // settings. ExportAllSlots exposes ReadOne and Read; value() is no slot and stays off the
        // bus.
        QVERIFY(bus.registerObject(portalPath, m_portal, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(m_serviceName));
    }

    void cleanupTestCase() {
        if (!m_portal)
            return;
        // Order matters: first no new calls can reach the object, then its thread ends, and only
        // then may this thread delete it.
        portalBus().unregisterObject(portalPath);
        m_portalThread.quit();
        m_portalThread.wait();
        delete m_portal;
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    // Runs before each test function and before each data row, so no row sees the previous one's
    // portal value, counters or dark palette.
    void init() {
        // A reader that cannot subscribe only warns, so a warning is a failure here.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_portal->colorScheme = -1;
        m_portal->supportsReadOne = true;
        m_portal->readOneCalls = 0;
        m_portal->readCalls = 0;
        QGuiApplication::setPalette(paletteWithWindow(QColor(0xef, 0xef, 0xef)));
    }

    void readsThePortalAtStart_data() {
        QTest::addColumn<int>("portalValue");
        QTest::addColumn<bool>("supportsReadOne");
        QTest::addColumn<bool>("darkPalette");
        QTest::addColumn<ColorScheme>("expected");
        QTest::addColumn<std::optional<ColorScheme>>("preference");
        QTest::newRow("prefers dark")
            << 1 << true << false << ColorScheme::dark << std::optional(ColorScheme::dark);
        QTest::newRow("prefers light over a dark palette")
            << 2 << true << true << ColorScheme::light << std::optional(ColorScheme::light);
        QTest::newRow("no preference, palette decides")
            << 0 << true << true << ColorScheme::dark << std::optional<ColorScheme>();
        // ReadOne exists here and answers NotFound. The test expects no Read call after that, so
        // only an unknown method leads to the fallback.
        QTest::newRow("setting missing, palette decides")
            << -1 << true << false << ColorScheme::light << std::optional<ColorScheme>();
        QTest::newRow("older portal without ReadOne")
            << 1 << false << false << ColorScheme::dark << std::optional(ColorScheme::dark);
    }
    void readsThePortalAtStart() {
        QFETCH(int, portalValue);
        QFETCH(bool, supportsReadOne);
        QFETCH(bool, darkPalette);
        QFETCH(ColorScheme, expected);
        QFETCH(std::optional<ColorScheme>, preference);
        m_portal->colorScheme = portalValue;
        m_portal->supportsReadOne = supportsReadOne;
        // The palette is set before the reader is built, because the result is checked right after
        // construction.
        if (darkPalette)
            QGuiApplication::setPalette(paletteWithWindow(QColor(0x20, 0x20, 0x20)));

        const ColorSchemeReader reader(QDBusConnection::sessionBus(), m_serviceName);
        QCOMPARE(reader.colorScheme(), expected);
        QCOMPARE(reader.portalPreference(), preference);
        // ReadOne must be tried exactly once in every row, even where the portal rejects it.
        QCOMPARE(m_portal->readOneCalls.load(), 1);
        // Read is only the fallback for a portal that lacks ReadOne.
        QCOMPARE(m_portal->readCalls.load(), supportsReadOne ? 0 : 1);
    }

    void followsLiveChanges() {
        m_portal->colorScheme = 2;
        ColorSchemeReader reader(QDBusConnection::sessionBus(), m_serviceName);
        QSignalSpy changes(&reader, &ColorSchemeReader::colorSchemeChanged);
        QCOMPARE(reader.colorScheme(), ColorScheme::light);

        // Other settings, even with a value that would mean dark, change nothing.
        emitSettingChanged(appearance, QStringLiteral("accent-color"), uint(1), portalBus());
        emitSettingChanged(QStringLiteral("org.gnome.desktop.interface"), colorSchemeKey, uint(1),
                           portalBus());
        emitSettingChanged(appearance, colorSchemeKey, uint(1), portalBus());
        QVERIFY(changes.wait());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).value<ColorScheme>(), ColorScheme::dark);
        QCOMPARE(reader.colorScheme(), ColorScheme::dark);

        // Dropping the preference hands the decision back to the (light) palette.
        emitSettingChanged(appearance, colorSchemeKey, uint(0), portalBus());
        // The portal's 0 means no preference, so the 0xef grey window set by init() decides and
        // the scheme goes from dark to light.
        QVERIFY(changes.wait());
        QCOMPARE(reader.colorScheme(), ColorScheme::light);
        QCOMPARE(reader.portalPreference(), std::optional<ColorScheme>());

        // While the portal states a preference, palette changes do not override it.
        emitSettingChanged(appearance, colorSchemeKey, uint(2), portalBus());
        // Moving from no preference to light leaves the scheme as it is, so there is no change
        // signal to wait for. Without the flush, the black palette could be applied before the
        // preference arrives and turn the reader dark.
        flushFrom(portalBus());
        QGuiApplication::setPalette(paletteWithWindow(Qt::black));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(reader.colorScheme(), ColorScheme::light);
        // Still the two earlier changes, light to dark and dark to light; neither the new
        // preference nor the black palette adds one.
        QCOMPARE(changes.size(), 2);
    }

    // Anyone on the bus can emit a signal with the portal's path and interface; only the portal's own
    // count.
    void ignoresSettingChangesFromOtherSenders() {
        m_portal->colorScheme = 2;
        ColorSchemeReader reader(QDBusConnection::sessionBus(), m_serviceName);
        QSignalSpy changes(&reader, &ColorSchemeReader::colorSchemeChanged);
        QDBusConnection impostor =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("impostor"));
        QVERIFY(impostor.isConnected());
        // The reader starts light from the portal's 2, so accepting this 1 would turn it dark and
        // be noticed.
        emitSettingChanged(appearance, colorSchemeKey, uint(1), impostor);
        // Message order holds only per sender, so the flush has to use this same connection, and
        // has to come before it is closed.
        flushFrom(impostor);
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
        QCOMPARE(reader.colorScheme(), ColorScheme::light);
        QCOMPARE(changes.size(), 0);
    }

    void withoutAPortalFollowsThePalette() {
        ColorSchemeReader reader(QDBusConnection::sessionBus(), m_absentServiceName);
        QSignalSpy changes(&reader, &ColorSchemeReader::colorSchemeChanged);
        QCOMPARE(reader.colorScheme(), ColorScheme::light);
        QCOMPARE(reader.portalPreference(), std::optional<ColorScheme>());

        QGuiApplication::setPalette(paletteWithWindow(QColor(0x1e, 0x1e, 0x1e)));
        // Retries while events are processed, so it does not matter whether the palette change
        // arrives at once or through the event loop.
        QTRY_COMPARE(reader.colorScheme(), ColorScheme::dark);
        QCOMPARE(changes.size(), 1);
        QGuiApplication::setPalette(paletteWithWindow(QColor(Qt::white)));
        QTRY_COMPARE(reader.colorScheme(), ColorScheme::light);
        QCOMPARE(changes.size(), 2);
    }

    void portalValues_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<std::optional<ColorScheme>>("expected");
        // Adds one variant layer, the way Read() does around its already wrapped value.
        const auto wrapped = [](const QVariant& v) { return QVariant::fromValue(QDBusVariant(v)); };
        QTest::newRow("no preference") << QVariant(uint(0)) << std::optional<ColorScheme>();
        QTest::newRow("dark") << QVariant(uint(1)) << std::optional(ColorScheme::dark);
        QTest::newRow("light") << QVariant(uint(2)) << std::optional(ColorScheme::light);
        QTest::newRow("unknown value") << QVariant(uint(3)) << std::optional<ColorScheme>();
        QTest::newRow("signed dark") << QVariant(int(1)) << std::optional(ColorScheme::dark);
        QTest::newRow("doubly wrapped")
            << wrapped(wrapped(QVariant(uint(1)))) << std::optional(ColorScheme::dark);
        // QVariant could convert this text to the number 1, so the row makes sure the type is
        // checked and not only the converted value.
        QTest::newRow("text is not a value") << QVariant(QStringLiteral("1")) << std::optional<ColorScheme>();
        // The innermost value is 1, which means dark. Expecting no preference after 100 layers
        // therefore requires a limit on unwrapping, while the two layers above must still be
        // accepted.
        QVariant deep(uint(1));
        for (int i = 0; i < 100; ++i)
            deep = wrapped(deep);
        QTest::newRow("absurd nesting") << deep << std::optional<ColorScheme>();
    }
    void portalValues() {
        QFETCH(QVariant, value);
        QFETCH(std::optional<ColorScheme>, expected);
        QCOMPARE(ColorSchemeReader::schemeFromPortalValue(value), expected);
    }
};

QTEST_MAIN(tst_ColorSchemeReader)
#include "tst_ColorSchemeReader.moc"
