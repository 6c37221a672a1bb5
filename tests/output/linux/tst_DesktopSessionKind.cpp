#include <QTest>

#include "output/linux/DesktopSessionKind.h"

using namespace tavelo;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(tavelo::DesktopSessionKind)

// The session type decides whether XTest counts as input access; it is read from the environment alone.
class tst_DesktopSessionKind : public QObject {
    Q_OBJECT

private slots:
    void sessionFromTheEnvironment_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<DesktopSessionKind>("kind");
        QTest::addColumn<bool>("xtestIsInputAccess");
        using K = DesktopSessionKind;
        QTest::newRow("nothing set") << QStringList() << K::none << true;
        QTest::newRow("X11 display only") << QStringList{u"DISPLAY=:0"_s} << K::x11 << true;
        // A Wayland desktop gives XWayland's DISPLAY as well: XTest reaches only X11 windows there.
        QTest::newRow("Wayland with XWayland")
            << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY=:0"_s} << K::wayland << false;
        QTest::newRow("declared wayland, no socket name")
            << QStringList{u"XDG_SESSION_TYPE=wayland"_s, u"DISPLAY=:0"_s} << K::wayland << false;
        QTest::newRow("declared type in capitals")
            << QStringList{u"XDG_SESSION_TYPE=Wayland"_s, u"DISPLAY=:1"_s} << K::wayland << false;
        // The login manager's word wins: an X11 session that runs a nested compositor is still X11.
        QTest::newRow("declared x11 with a nested compositor")
            << QStringList{u"XDG_SESSION_TYPE=x11"_s, u"WAYLAND_DISPLAY=wayland-1"_s, u"DISPLAY=:0"_s}
            << K::x11 << true;
        // A console or unknown type leaves the sockets to decide.
        QTest::newRow("tty type, Wayland socket")
            << QStringList{u"XDG_SESSION_TYPE=tty"_s, u"WAYLAND_DISPLAY=wayland-0"_s} << K::wayland << false;
        QTest::newRow("empty values count as unset")
            << QStringList{u"WAYLAND_DISPLAY="_s, u"DISPLAY=:0"_s} << K::x11 << true;
        QTest::newRow("tty type, no display") << QStringList{u"XDG_SESSION_TYPE=tty"_s} << K::none << true;
    }
    void sessionFromTheEnvironment() {
        QFETCH(QStringList, variables);
        QFETCH(DesktopSessionKind, kind);
        QFETCH(bool, xtestIsInputAccess);
        QProcessEnvironment environment;
        for (const QString& variable : variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(desktopSessionKind(environment), kind);
        QCOMPARE(xtestReachesEveryApplication(desktopSessionKind(environment)), xtestIsInputAccess);
    }
};

QTEST_GUILESS_MAIN(tst_DesktopSessionKind)
#include "tst_DesktopSessionKind.moc"
