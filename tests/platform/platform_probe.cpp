// A second process for the platform tests: reads and writes the same stores the test process uses, so
// the tests see what another program of the system would see.
//
//   platform_probe defaults-read KEY              prints "<type> <value>" or "absent"
//   platform_probe defaults-write KEY string|integer|data TEXT
//   platform_probe notification-wait NAME        prints "ready" once observing, then the user info of
//                                                the first notification ("key=type:value" lines) and exits
//   platform_probe keychain-read SERVICE ACCOUNT    prints "found <hex>", "notFound" or "unavailable"
//   platform_probe keychain-write SERVICE ACCOUNT TEXT   prints "stored" or "failed"
//
// The settings folder comes from XDG_CONFIG_HOME, as for the helper itself.
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "platform/SessionBusNotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/desktop/SecretServiceKeychainItem.h"

using tavelo::UserDefaults;

namespace {

int readDefault(const QString& key) {
    QTextStream out(stdout);
    const auto value = UserDefaults().value(key);
    if (!value) {
        out << "absent\n";
        return 0;
    }
    if (const auto* data = std::get_if<QByteArray>(&*value))
        out << "data " << QString::fromLatin1(data->toHex());
    if (const auto* text = std::get_if<QString>(&*value))
        out << "string " << *text;
    if (const auto* number = std::get_if<qint64>(&*value))
        out << "integer " << *number;
    if (const auto* real = std::get_if<double>(&*value))
        out << "double " << *real;
    if (const auto* flag = std::get_if<bool>(&*value))
        out << "bool " << (*flag ? "true" : "false");
    out << '\n';
    return 0;
}

int writeDefault(const QString& key, const QString& type, const QString& text) {
    UserDefaults defaults;
    tavelo::Result<void> written = type == QLatin1String("integer")
                                       ? defaults.setInteger(key, text.toLongLong())
                                   : type == QLatin1String("data") ? defaults.setData(key, text.toUtf8())
                                                                   : defaults.setString(key, text);
    if (!written) {
        QTextStream(stderr) << written.error() << '\n';
        return 1;
    }
    return 0;
}

int waitForNotification(const QString& name) {
    QTextStream out(stdout);
    tavelo::SessionBusNotificationCenter center;
    auto observed = center.addObserver(name, [&](const QVariantMap& userInfo) {
        for (auto it = userInfo.cbegin(); it != userInfo.cend(); ++it) {
            const QVariant& value = it.value();
            const QString text = value.metaType() == QMetaType::fromType<QByteArray>()
                                     ? QString::fromLatin1(value.toByteArray().toHex())
                                     : value.toString();
            out << it.key() << '=' << value.typeName() << ':' << text << '\n';
        }
        out.flush();
        QCoreApplication::exit(0);
    });
    if (!observed) {
        QTextStream(stderr) << observed.error() << '\n';
        return 1;
    }
    out << "ready\n";
    out.flush();
    // Never outlive a test that failed to post.
    QTimer::singleShot(30'000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

int readKeychain(const QString& service, const QString& account) {
    const tavelo::KeychainReadResult result = tavelo::SecretServiceKeychainItem(service, account).read();
    QTextStream out(stdout);
    switch (result.status) {
        case tavelo::KeychainReadResult::Status::found:
            out << "found " << QString::fromLatin1(result.data.toHex()) << '\n';
            break;
        case tavelo::KeychainReadResult::Status::notFound:
            out << "notFound\n";
            break;
        case tavelo::KeychainReadResult::Status::unavailable:
            out << "unavailable\n";
            break;
    }
    return 0;
}

int writeKeychain(const QString& service, const QString& account, const QString& text) {
    const bool stored = tavelo::SecretServiceKeychainItem(service, account).write(text.toUtf8()).ok();
    QTextStream(stdout) << (stored ? "stored\n" : "failed\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("defaults-read"))
        return readDefault(args[1]);
    if (args.size() == 4 && args[0] == QLatin1String("defaults-write"))
        return writeDefault(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == QLatin1String("notification-wait"))
        return waitForNotification(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("keychain-read"))
        return readKeychain(args[1], args[2]);
    if (args.size() == 4 && args[0] == QLatin1String("keychain-write"))
        return writeKeychain(args[1], args[2], args[3]);
    QTextStream(stderr) << "unknown command\n";
    return 2;
}
