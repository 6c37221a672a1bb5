// What each setup costs in the real main window (offscreen, default size). With 41 setups stored, the
// Keypad page is opened and "New keypad setup" clicked until there are 60: main-thread CPU per click and
// resident memory per added setup. The first click also does the page's one-time work for a new setup
// (about a megabyte of resident memory, once): its memory is printed apart, and each added setup's is
// measured over the clicks after it. Resident memory per stored setup with the Keypad page open: the window
// started with the starter list and with 200 setups, the Keypad page opened in each, the difference over
// the setups beyond the starter list. Beside it, the window's start-up with the starter list and with 60
// setups (the starter list and blank setups): CPU from building the application until the window's first
// paint, in-process.
//
// Every stored list is made as the application makes it (the starter list of a fresh start, then "New
// keypad setup"), once, by this program before the runs; each run copies the settings it starts with.
// Each run is a fresh process (this program started again with --child), so resident memory and start-up
// begin from the same state every time; runs interleave the three kinds. Goals, judged on the median run:
//   a click on "New keypad setup" with 41 to 60 setups costs under 10 ms of main-thread CPU;
//   each added blank setup costs under 100 KB of resident memory;
//   each stored setup costs under 100 KB of resident memory with the Keypad page open;
//   start-up CPU grows less than linearly with setups: the setups beyond the starter list add under
//   1 ms of process CPU each (judged on the medians at the starter list and at 60 setups), while the
//   start-up with the starter list takes about 10 ms per setup.
//
// Arguments: --runs N (5).

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QTextStream>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "../BenchVerdict.h"
#include "../StoredSetups.h"
#include "app/MainWindowSession.h"
#include "design/widgets/GeistButton.h"
#include "editor/views/GamepadSetupsSidebar.h"
#include "platform/PaintingThreads.h"

using namespace tavelo;
using tavelo::bench::loadAverage;
using tavelo::bench::processCpuMilliseconds;
using tavelo::bench::Spread;
using tavelo::bench::spreadOf;
using tavelo::bench::threadCpuMilliseconds;

namespace {

const int kStarterSetups = bench::starterSetupCount();
constexpr int kClickFrom = 41;
constexpr int kClickTo = 60;

double residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6));
    }
    return 0;
}

double heapInUseKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

// Runs what the last input set off: posted events, layouts, paints, and the replies of the storage and
// network threads. Sleeping costs no CPU, so the main thread's clock counts the work alone.
void settle() {
    for (int round = 0; round < 4; ++round) {
        AppFixture::settleLayouts();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QTest::qWait(5);
    }
}

// Where the parent made the setups each child starts with, a folder of settings for each count: made in the
// child, what the making leaves on the heap would count as the window's.
constexpr const char* kMadeSetupsVariable = "TAVELO_BENCH_MADE_SETUPS";

// The starter list and blank setups up to `count`, made as in the application, with the onboarding done.
void storeSetups(AppFixture& fixture, int count) {
    const QString made = qEnvironmentVariable(kMadeSetupsVariable) + QStringLiteral("/%1").arg(count);
    if (!bench::copyStoredSettings(made, fixture.defaults) ||
        !fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true)) {
        std::fprintf(stderr, "cannot store the setups\n");
        std::exit(1);
    }
}

quint16 portBase() {
    return quint16(20000 + (getpid() % 200) * 100);
}

// Notes the window's first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted = true;
        return false;
    }
    bool painted = false;
};

// Prints "startup <main-thread CPU ms> <process CPU ms>".
int childStartup(int setups) {
    AppFixture fixture(portBase());
    storeSetups(fixture, setups);
    FirstPaint watch;
    qApp->installEventFilter(&watch);
    const double thread0 = threadCpuMilliseconds();
    const double process0 = processCpuMilliseconds();
    TaveloMacApp app(fixture.environment(), fixture.schemes);
    MacContentView* window = app.openWindow();
    window->show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const double thread1 = threadCpuMilliseconds();
    const double process1 = processCpuMilliseconds();
    qApp->removeEventFilter(&watch);
    if (window->keypadPage()->editor().setups().profiles().size() != std::size_t(setups)) {
        std::fprintf(stderr, "the window has %zu setups, not %d\n",
                     window->keypadPage()->editor().setups().profiles().size(), setups);
        return 1;
    }
    std::printf("startup %.3f %.3f\n", thread1 - thread0, process1 - process0);
    return 0;
}

// Prints "clicks <resident KB at 41> <resident KB at 60> <heap KB at 41> <heap KB at 60> <CPU ms>...".
int childClicks(int clickTo) {
    test::MainWindowSession session(portBase());
    storeSetups(session.fixture(), kClickFrom);
    if (!session.start() || !session.openKeypadPage()) {
        std::fprintf(stderr, "the window did not open on the Keypad page\n");
        return 1;
    }
    settle();
    GamepadCustomizationEditor& editor = session.editor();
    QWidget* button = session.keypadPage().editorView().setupsSidebar()->newSetupButton();
    if (editor.setups().profiles().size() != std::size_t(kClickFrom) || !button->isVisible()) {
        std::fprintf(stderr, "the Keypad page does not show %d setups and the new-setup button\n",
                     kClickFrom);
        return 1;
    }
    // Memory is read once the storage worker has written what the clicks handed it.
    QTest::qWait(300);
    const double residentBefore = residentKilobytes();
    const double heapBefore = heapInUseKilobytes();
    double resident0 = residentBefore;
    double heap0 = heapBefore;
    std::vector<double> cpu;
    for (int count = kClickFrom; count < clickTo; ++count) {
        const double before = threadCpuMilliseconds();
        test::MainWindowSession::click(button);
        settle();
        cpu.push_back(threadCpuMilliseconds() - before);
        if (editor.setups().profiles().size() != std::size_t(count + 1)) {
            std::fprintf(stderr, "a click did not add a setup\n");
            return 1;
        }
        if (count == kClickFrom) {
            QTest::qWait(300);
            resident0 = residentKilobytes();
            heap0 = heapInUseKilobytes();
        }
    }
    QTest::qWait(300);
    std::printf("clicks %.0f %.0f %.0f %.0f %.0f %.0f", resident0, residentKilobytes(), heap0,
                heapInUseKilobytes(), resident0 - residentBefore, heap0 - heapBefore);
    for (const double ms : cpu)
        std::printf(" %.3f", ms);
    std::printf("\n");
    return 0;
}

// Prints "keypad <resident KB> <heap KB>" once the window, started with `setups` setups, shows the Keypad
// page and the storage worker has done what the start handed it.
int childKeypadMemory(int setups) {
    test::MainWindowSession session(portBase());
    storeSetups(session.fixture(), setups);
    if (!session.start() || !session.openKeypadPage()) {
        std::fprintf(stderr, "the window did not open on the Keypad page\n");
        return 1;
    }
    settle();
    QTest::qWait(300);
    settle();
    if (session.editor().setups().profiles().size() != std::size_t(setups)) {
        std::fprintf(stderr, "the Keypad page does not show %d setups\n", setups);
        return 1;
    }
    std::printf("keypad %.0f %.0f\n", residentKilobytes(), heapInUseKilobytes());
    return 0;
}

std::vector<double> runChild(const QStringList& arguments, const char* kind, const QString& madeSetups) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kMadeSetupsVariable), madeSetups);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        std::fprintf(stderr, "a %s run failed\n", kind);
        std::exit(1);
    }
    const QStringList words = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
    if (words.value(0) != QLatin1StringView(kind)) {
        std::fprintf(stderr, "a %s run printed no figures\n", kind);
        std::exit(1);
    }
    std::vector<double> figures;
    for (qsizetype i = 1; i < words.size(); ++i)
        figures.push_back(words[i].toDouble());
    return figures;
}

void printSpread(const char* what, const Spread& spread, const char* unit) {
    std::printf("  %-58s min/med/max %8.2f / %8.2f / %8.2f %s\n", what, spread.min, spread.median, spread.max,
                unit);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The main window paints as in the helper.
    tavelo::limitPaintingThreads();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == u"--child") {
        if (arguments.value(2) == u"startup")
            return childStartup(arguments.value(3).toInt());
        if (arguments.value(2) == u"keypad")
            return childKeypadMemory(arguments.value(3).toInt());
        return childClicks(arguments.value(3).isEmpty() ? kClickTo : arguments.value(3).toInt());
    }
    int runs = 5;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at > 0)
        runs = std::max(1, arguments.value(at + 1).toInt());

    constexpr int kManySetups = 200;
    QTemporaryDir made;
    for (const int count : {kStarterSetups, kClickFrom, kClickTo, kManySetups}) {
        if (!bench::storeAppMadeSetups(UserDefaults(made.filePath(QString::number(count))), count)) {
            std::fprintf(stderr, "cannot make %d setups\n", count);
            return 1;
        }
    }
    std::vector<double> clickMedians, clickAll, residentPerSetup, heapPerSetup, firstClickResident,
        firstClickHeap;
    std::vector<double> keypadResidentPerSetup, keypadHeapPerSetup;
    std::vector<double> startMainStarter, startMain60, startProcessStarter, startProcess60, perSetup, ratio;
    for (int run = 0; run < runs; ++run) {
        const std::vector<double> atStarter =
            runChild({QStringLiteral("startup"), QString::number(kStarterSetups)}, "startup", made.path());
        const std::vector<double> clicks = runChild({QStringLiteral("clicks")}, "clicks", made.path());
        const std::vector<double> at60 =
            runChild({QStringLiteral("startup"), QString::number(kClickTo)}, "startup", made.path());
        const std::vector<double> keypadStarter =
            runChild({QStringLiteral("keypad"), QString::number(kStarterSetups)}, "keypad", made.path());
        const std::vector<double> keypad200 =
            runChild({QStringLiteral("keypad"), QString::number(kManySetups)}, "keypad", made.path());
        keypadResidentPerSetup.push_back((keypad200[0] - keypadStarter[0]) / (kManySetups - kStarterSetups));
        keypadHeapPerSetup.push_back((keypad200[1] - keypadStarter[1]) / (kManySetups - kStarterSetups));
        startMainStarter.push_back(atStarter[0]);
        startProcessStarter.push_back(atStarter[1]);
        startMain60.push_back(at60[0]);
        startProcess60.push_back(at60[1]);
        perSetup.push_back((at60[1] - atStarter[1]) / (kClickTo - kStarterSetups));
        ratio.push_back(at60[1] / atStarter[1]);
        // Past the first click, whose one-time work is printed apart.
        const double added = kClickTo - kClickFrom - 1;
        residentPerSetup.push_back((clicks[1] - clicks[0]) / added);
        heapPerSetup.push_back((clicks[3] - clicks[2]) / added);
        firstClickResident.push_back(clicks[4]);
        firstClickHeap.push_back(clicks[5]);
        const std::vector<double> cpu(clicks.begin() + 6, clicks.end());
        clickAll.insert(clickAll.end(), cpu.begin(), cpu.end());
        clickMedians.push_back(spreadOf(cpu).median);
        std::printf(
            "run %d: click median %.1f ms, +%.0f KB resident per setup (%.0f -> %.0f MB), start-up "
            "%.0f ms (%d) / %.0f ms (60) process CPU; Keypad page open: %.0f MB (%d) / %.0f MB (200), "
            "+%.0f KB resident per setup\n",
            run + 1, clickMedians.back(), residentPerSetup.back(), clicks[0] / 1024, clicks[1] / 1024,
            atStarter[1], kStarterSetups, at60[1], keypadStarter[0] / 1024, kStarterSetups,
            keypad200[0] / 1024, keypadResidentPerSetup.back());
        std::fflush(stdout);
    }

    std::printf("\nwhat each setup costs, %d runs (load average %s)\n", runs, loadAverage().c_str());
    printSpread("New Setup, main-thread CPU per click (median of a run)", spreadOf(clickMedians), "ms");
    printSpread("New Setup, main-thread CPU per click (every click)", spreadOf(clickAll), "ms");
    printSpread("first New Setup, resident memory (once)", spreadOf(firstClickResident), "KB");
    printSpread("first New Setup, heap in use (once)", spreadOf(firstClickHeap), "KB");
    printSpread("resident memory per added setup, after the first", spreadOf(residentPerSetup), "KB");
    printSpread("heap in use per added setup, after the first", spreadOf(heapPerSetup), "KB");
    printSpread("resident memory per stored setup, Keypad page open", spreadOf(keypadResidentPerSetup), "KB");
    printSpread("heap in use per stored setup, Keypad page open", spreadOf(keypadHeapPerSetup), "KB");
    printSpread("start-up to first paint, starter list, main thread", spreadOf(startMainStarter), "ms");
    printSpread("start-up to first paint, 60 setups, main thread", spreadOf(startMain60), "ms");
    printSpread("start-up to first paint, starter list, process", spreadOf(startProcessStarter), "ms");
    printSpread("start-up to first paint, 60 setups, process", spreadOf(startProcess60), "ms");
    printSpread("start-up, process CPU 60 setups / starter list", spreadOf(ratio), "x");

    tavelo::bench::Verdict verdict;
    verdict.atMost("New Setup with 41-60 setups, main-thread CPU per click < 10 ms", spreadOf(clickMedians),
                   10, "ms");
    verdict.atMost("resident memory per added blank setup < 100 KB", spreadOf(residentPerSetup), 100, "KB");
    verdict.atMost(
        "resident memory per stored setup with the Keypad page open (starter list to 200) < 100 KB",
        spreadOf(keypadResidentPerSetup), 100, "KB");
    // Two start-ups in separate processes differ by more than 41 setups cost; the medians of the runs do not.
    const double slope = (spreadOf(startProcess60).median - spreadOf(startProcessStarter).median) /
                         (kClickTo - kStarterSetups);
    printSpread("start-up, process CPU per setup beyond the starter list (each run)", spreadOf(perSetup),
                "ms");
    char detail[160];
    std::snprintf(detail, sizeof detail, "(median at 60 - median at %d) / %d = %.2f ms per setup",
                  kStarterSetups, kClickTo - kStarterSetups, slope);
    verdict.judged("start-up CPU per setup beyond the starter list < 1 ms", slope < 1, detail);
    verdict.print();
    return verdict.pass() ? 0 : 1;
}
