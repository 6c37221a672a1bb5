#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "output/kernel/ProbeLog.h"

using namespace tavelo;

// The keyboard, pointer and gamepad against a real Linux kernel: Debian's own kernel boots under qemu
// (software emulation, no KVM, no root, no host device) from an initramfs whose init runs
// kernel_device_probe. That program creates the devices through /dev/uinput and /dev/uhid, drives them
// through the injectors and reads back what evdev and joydev report; its result line comes back over the
// serial console. scripts/run-tests.sh unpacks the kernel and busybox once per build folder
// (scripts/fetch-test-kernel.sh) and names the folder in $TAVELO_TEST_KERNEL. Skips when qemu or the
// kernel is missing or qemu cannot start, except under CI (CI=true), which installs both: there a machine
// that does not boot fails the test.
namespace {

constexpr int bootTimeoutMs = 240000;

bool underCI() {
    return qEnvironmentVariable("CI") == QLatin1StringView("true");
}

QStringList linesStartingWith(const QString& console, QLatin1StringView prefix) {
    QStringList found;
    for (const QString& line : console.split(u'\n'))
        if (line.trimmed().startsWith(prefix))
            found << line.trimmed();
    return found;
}

}  // namespace

// A skip that fails under CI.
#define SKIP_OUTSIDE_CI(reason) \
    do {                        \
        if (underCI())          \
            QFAIL(reason);      \
        QSKIP(reason);          \
    } while (false)

class tst_KernelDevices : public QObject {
    Q_OBJECT

private slots:
    void devicesReadBackFromTheKernel() {
        const QString qemu = QStandardPaths::findExecutable(QStringLiteral("qemu-system-x86_64"));
        if (qemu.isEmpty())
            SKIP_OUTSIDE_CI("qemu-system-x86_64 is not installed (package qemu-system-x86)");
        const QString kernel = qEnvironmentVariable("TAVELO_TEST_KERNEL");
        if (kernel.isEmpty())
            SKIP_OUTSIDE_CI(
                "no test kernel: scripts/run-tests.sh unpacks one and names it in TAVELO_TEST_KERNEL");

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString initramfs = folder.filePath(QStringLiteral("initramfs.cpio"));
        QProcess pack;
        pack.setProcessChannelMode(QProcess::MergedChannels);
        pack.start(QStringLiteral(TAVELO_MAKE_INITRAMFS),
                   {kernel, QStringLiteral(TAVELO_KERNEL_PROBE), initramfs});
        QVERIFY(pack.waitForFinished(120000));
        QVERIFY2(pack.exitStatus() == QProcess::NormalExit && pack.exitCode() == 0,
                 pack.readAll().constData());

        QElapsedTimer elapsed;
        elapsed.start();
        QProcess machine;
        machine.setProcessChannelMode(QProcess::MergedChannels);
        // One emulated processor and no devices but the serial line, which carries the console.
        QStringList arguments = QStringLiteral(
                                    "-accel tcg -cpu max -m 512M -smp 1 -nodefaults -nic none "
                                    "-display none -monitor none -serial stdio -no-reboot")
                                    .split(u' ');
        arguments << QStringLiteral("-kernel") << kernel + QStringLiteral("/vmlinuz")
                  << QStringLiteral("-initrd") << initramfs << QStringLiteral("-append")
                  << QStringLiteral("console=ttyS0 panic=-1 loglevel=4");
        machine.start(qemu, arguments);
        if (!machine.waitForStarted())
            SKIP_OUTSIDE_CI(qPrintable(QStringLiteral("qemu could not start: ") + machine.errorString()));
        const bool finished = machine.waitForFinished(bootTimeoutMs);
        if (!finished) {
            machine.kill();
            machine.waitForFinished();
        }
        const QString console = QString::fromUtf8(machine.readAll());
        const QStringList results = linesStartingWith(console, QLatin1StringView(ProbeLog::resultPrefix));
        if (results.isEmpty() && !console.contains(QLatin1StringView("Linux version")))
            SKIP_OUTSIDE_CI(
                qPrintable(QStringLiteral("qemu could not start the kernel: ") + console.trimmed()));
        qInfo().noquote() << "kernel booted and checked in" << elapsed.elapsed() << "ms";

        QVERIFY2(finished, qPrintable(QStringLiteral("the test machine did not power off:\n") + console));
        QVERIFY2(results.size() == 1, qPrintable(QStringLiteral("no result line:\n") + console));
        for (const QString& failure : linesStartingWith(console, QLatin1StringView(ProbeLog::failurePrefix)))
            qWarning().noquote() << failure;
        QVERIFY2(results.first().contains(QLatin1StringView(": PASS ")), qPrintable(results.first()));
        // The probe runs with the sanitizers; a report after the result line fails it too.
        QVERIFY2(console.contains(QLatin1StringView("init: test program exited with 0")),
                 qPrintable(console));
        qInfo().noquote() << results.first();
    }
};

QTEST_GUILESS_MAIN(tst_KernelDevices)
#include "tst_KernelDevices.moc"
