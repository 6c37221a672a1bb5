// Launch to a painted window: the real helper program (its main window shown) against a bare Qt widgets
// window program, from the moment the process is spawned until its main window has painted for the first
// time (each child prints that moment when TAVELO_EXIT_AFTER_FIRST_PAINT is set, then ends; see
// app/FirstPaintReport.h). Also the start-up CPU of each child, user plus system from wait4's rusage.
//
// Three cases, each a private HOME and XDG folder set: the nineteen starter setups a fresh start stores,
// sixty and two hundred setups (the starters and blank ones from "New keypad setup"), all made by the
// application's own server and keypad editor in this process beforehand; the setup guide is marked finished
// in both, as for someone who has used the helper before. Fair by construction: each round launches the bare
// window and the helper for each case in a shuffled order, so machine load falls on both alike; the ratio is
// taken within a round. One unmeasured launch of each first warms the caches.
//
// The children show on a private Xvfb display started here (without Xvfb, on Qt's minimal platform).
// Everything runs in a network namespace of this process's own with only loopback in it, so the helper's
// listening sockets reach nothing else, and the system bus is pointed at nothing, so nothing is announced
// over mDNS. A private session bus with an unlocked keyring stands for the user's session, as in the tests.
//
// Goals: helper launch-to-paint <= 1.5x the bare window's (median of the rounds' ratios) with the starter
// list, <= 1.7x with 200 (60 is printed); the helper's start-up CPU beyond the bare window's grows less than
// 0.1 ms per setup (the least-squares slope over the three cases).
//
// One launch's ratio differs from the next by up to a fifth, so the median of seven rounds moved by up to
// 0.2x between runs of this program. One launch's CPU differs from the next by tens of milliseconds, and
// the growth per setup is the slope of three medians over the 181 setups between the cases: with fifteen
// rounds the same build read 0.04 and 0.12 ms per setup in two runs. Thirty rounds narrow both, and a run
// still takes under a minute.
//
// Arguments: --rounds N (30); --helper PATH launches another build's helper (a before-and-after comparison
// in one run's conditions); --keep leaves the folders in place (for profiling a launch by hand). Others
// (scripts/run-benchmarks.sh passes Google Benchmark's) are ignored.

#include <fcntl.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../BenchVerdict.h"
#include "../StoredSetups.h"
#include "app/FirstPaintReport.h"
#include "platform/UserDefaults.h"

extern char** environ;

using namespace tavelo;
using tavelo::bench::loadAverage;
using tavelo::bench::Spread;
using tavelo::bench::spreadOf;

namespace {

constexpr int kLaunchTimeoutMs = 60'000;
// Launch to paint against the bare window, by setups stored.
double ratioGoal(int setups) {
    return setups >= 200 ? 1.7 : 1.5;
}
// Start-up CPU per stored setup, ms.
constexpr double kSlopeGoal = 0.1;
// Read from the helper's main window code: the key that records a finished setup guide.
constexpr const char* kOnboardingCompletedKey = "TaveloMac.onboarding.completed.v1";

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

bool writeProcFile(const char* path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    file.flush();
    return bool(file);
}

// A user and network namespace of this process's own, loopback up. Must run before any thread starts.
bool enterPrivateNetwork(std::string* whyNot) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
        *whyNot = std::string("cannot make a private network namespace: ") + std::strerror(errno);
        return false;
    }
    // The same user inside, so the children see their own uid, not root.
    if (!writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !writeProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
        *whyNot = "cannot map the user into the private namespace";
        return false;
    }
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = socket >= 0 && ::ioctl(socket, SIOCGIFFLAGS, &request) == 0 &&
                    (request.ifr_flags |= IFF_UP | IFF_RUNNING, ::ioctl(socket, SIOCSIFFLAGS, &request) == 0);
    if (socket >= 0)
        ::close(socket);
    if (!up)
        *whyNot = std::string("cannot bring up loopback in the private namespace: ") + std::strerror(errno);
    return up;
}

// The environment of this process with the named variables replaced (an empty value removes one).
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const auto& change) { return change.first == name; });
        if (!changed)
            result.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty())
            result.push_back(name + "=" + value);
    }
    return result;
}

struct Child {
    pid_t pid = -1;
    int output = -1;  // the read end of the child's stdout, or -1
};

// Spawns `argv` with `environment`; stdout to a pipe when `captureOutput`, stdin from `input` when given,
// stderr to `errorPath`.
Child spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            bool captureOutput, const std::string& errorPath, int input = -1) {
    Child child;
    int pipeEnds[2] = {-1, -1};
    if (captureOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& entry : environment)
        env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput)
        ::close(pipeEnds[1]);
    if (failed != 0) {
        if (captureOutput)
            ::close(pipeEnds[0]);
        return child;
    }
    child.pid = pid;
    child.output = captureOutput ? pipeEnds[0] : -1;
    return child;
}

// Reads the child's stdout until a line starting with `prefix` arrives, EOF, or the time runs out.
std::optional<std::string> readLine(int fd, const std::string& prefix, int timeoutMs) {
    std::string text;
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
    while (true) {
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            if (text.compare(at, prefix.size(), prefix) == 0)
                return text.substr(at + prefix.size(), end - at - prefix.size());
        }
        const qint64 left = (deadline - monotonicNs()) / 1'000'000;
        if (left <= 0)
            return std::nullopt;
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, int(left)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t size = ::read(fd, buffer, sizeof(buffer));
        if (size <= 0)
            return std::nullopt;
        text.append(buffer, std::size_t(size));
    }
}

// Ends the child (SIGTERM, then SIGKILL) unless it has ended; how it ended, in words.
std::string endChild(Child& child) {
    std::string ending;
    if (child.pid > 0) {
        int status = 0;
        pid_t ended = ::waitpid(child.pid, &status, WNOHANG);
        if (ended == 0) {
            ::kill(child.pid, SIGTERM);
            for (int i = 0; i < 50 && (ended = ::waitpid(child.pid, &status, WNOHANG)) == 0; ++i)
                ::usleep(100'000);
            ending = "still running, ended by SIGTERM";
        }
        if (ended == 0) {
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, &status, 0);
            ending = "still running, ended by SIGKILL";
        } else if (ending.empty() && WIFEXITED(status)) {
            ending = "exited with status " + std::to_string(WEXITSTATUS(status));
        } else if (ending.empty() && WIFSIGNALED(status)) {
            ending = std::string("killed by ") + ::strsignal(WTERMSIG(status));
        }
    }
    if (child.output >= 0)
        ::close(child.output);
    child = {};
    return ending;
}

// Whether the child is still running (not reaped, no zombie).
bool isRunning(const Child& child) {
    int status = 0;
    return child.pid > 0 && ::waitpid(child.pid, &status, WNOHANG) == 0;
}

// The end of a text file, for a report.
std::string lastLines(const std::string& path, std::size_t atMost = 600) {
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text.size() <= atMost ? text : "…" + text.substr(text.size() - atMost);
}

// The display, the session bus and its keyring, for as long as the benchmark runs.
class Session {
public:
    ~Session() {
        endChild(m_keyring);
        endChild(m_bus);
        endChild(m_display);
    }

    // Whether the display and the bus still run, for a failure's report.
    std::string state() const {
        std::string text;
        if (!display.empty())
            text += isRunning(m_display) ? "Xvfb runs" : "Xvfb has ended: " + lastLines(m_base + "/xvfb.log");
        text += isRunning(m_bus) ? "; the bus runs" : "; the bus has ended";
        return text;
    }

    bool start(const QString& folder, std::string* whyNot) {
        const std::string base = folder.toStdString();
        m_base = base;
        std::vector<std::pair<std::string, std::string>> own = privateFolders(base);
        const std::vector<std::string> environment = environmentWith(own);
        if (!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            // -noreset: without it the server starts over whenever its last client leaves, which is every
            // launch's end, and a launch that connects meanwhile is turned away ("could not connect").
            m_display = spawn(
                {"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"},
                environment, true, base + "/xvfb.log");
            const std::optional<std::string> number = readLine(m_display.output, "", 20'000);
            if (!number || number->empty()) {
                *whyNot = "Xvfb did not start (see " + base + "/xvfb.log)";
                return false;
            }
            display = ":" + *number;
        } else {
            // On the offscreen platform the helper runs headless, without a window: the minimal platform
            // stands in for a screen.
            platform = "minimal";
        }
        m_bus = spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, environment, true,
                      base + "/bus.log");
        const std::optional<std::string> address =
            m_bus.pid > 0 ? readLine(m_bus.output, "", 20'000) : std::nullopt;
        if (!address || address->empty()) {
            *whyNot = "dbus-daemon did not start";
            return false;
        }
        busAddress = *address;
        if (!QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()) {
            int password[2];
            if (::pipe2(password, O_CLOEXEC) == 0) {
                own.emplace_back("DBUS_SESSION_BUS_ADDRESS", busAddress);
                m_keyring =
                    spawn({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                          environmentWith(own), false, base + "/keyring.log", password[0]);
                (void)!::write(password[1], "pw", 2);
                ::close(password[1]);
                ::close(password[0]);
                // Until the unlocked login keyring is on disk, at most a few seconds.
                for (int i = 0; i < 50 && !std::ifstream(base + "/data/keyrings/login.keyring"); ++i)
                    ::usleep(100'000);
            }
        }
        return true;
    }

    static std::vector<std::pair<std::string, std::string>> privateFolders(const std::string& base) {
        for (const char* name : {"/home", "/config", "/data", "/cache", "/runtime"})
            QDir().mkpath(QString::fromStdString(base + name));
        ::chmod((base + "/runtime").c_str(), 0700);
        return {{"HOME", base + "/home"},
                {"XDG_CONFIG_HOME", base + "/config"},
                {"XDG_DATA_HOME", base + "/data"},
                {"XDG_CACHE_HOME", base + "/cache"},
                {"XDG_RUNTIME_DIR", base + "/runtime"}};
    }

    std::string display;
    std::string platform = "xcb";
    std::string busAddress;

private:
    std::string m_base;
    Child m_display;
    Child m_bus;
    Child m_keyring;
};

// One case: a private folder set with `setups` setups stored through the profile store.
struct Case {
    int setups = 0;
    std::string folder;
    std::vector<std::string> environment;
    std::vector<double> helperMs, bareMs, ratio, helperCpuMs, bareCpuMs;
};

bool prepare(Case& each, const Session& session, std::string* whyNot) {
    auto own = Session::privateFolders(each.folder);
    UserDefaults defaults(QString::fromStdString(each.folder) + QStringLiteral("/config/tavelo/defaults"));
    if (!bench::storeAppMadeSetups(defaults, each.setups) ||
        !defaults.setBool(QString::fromLatin1(kOnboardingCompletedKey), true)) {
        *whyNot = "cannot make the setups in " + each.folder;
        return false;
    }
    own.emplace_back("DISPLAY", session.display);
    own.emplace_back("WAYLAND_DISPLAY", "");
    own.emplace_back("QT_QPA_PLATFORM", session.platform);
    own.emplace_back("DBUS_SESSION_BUS_ADDRESS", session.busAddress);
    // Avahi is reached over the system bus: pointed at nothing, the helper announces nothing.
    own.emplace_back("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + each.folder + "/no-system-bus");
    own.emplace_back("SESSION_MANAGER", "");
    own.emplace_back(FirstPaintReport::environmentSwitch, "1");
    each.environment = environmentWith(own);
    return true;
}

struct Launch {
    double toPaintMs = 0;
    double cpuMs = 0;
};

std::optional<Launch> launch(const char* program, const Case& each, std::string* whyNot) {
    const std::string errors = each.folder + "/stderr.log";
    const qint64 started = monotonicNs();
    Child child = spawn({program}, each.environment, true, errors);
    if (child.pid < 0) {
        *whyNot = std::string("cannot start ") + program;
        return std::nullopt;
    }
    const std::optional<std::string> painted = readLine(child.output, "first-paint ", kLaunchTimeoutMs);
    if (!painted) {
        const std::string ending = endChild(child);
        *whyNot = std::string(program) + " did not report a painted window (" + ending +
                  "; its errors: " + lastLines(errors) + ")";
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    ::wait4(child.pid, &status, 0, &usage);
    ::close(child.output);
    const auto ms = [](const timeval& time) {
        return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
    };
    return Launch{double(std::stoll(*painted) - started) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

void printFigure(const char* name, const Spread& figure, const char* unit) {
    std::printf("    %-28s min/med/max %8.1f %8.1f %8.1f %s\n", name, figure.min, figure.median, figure.max,
                unit);
}

}  // namespace

int main(int argc, char* argv[]) {
    int rounds = 30;
    bool keep = false;
    const char* helperProgram = TAVELO_HELPER;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--helper") == 0 && i + 1 < argc)
            helperProgram = argv[i + 1];
        keep = keep || std::strcmp(argv[i], "--keep") == 0;
    }
    std::string whyNot;
    const bool privateNetwork = enterPrivateNetwork(&whyNot);
    QCoreApplication application(argc, argv);
    std::printf(
        "startup: launch to a painted window, helper against a bare Qt window, %d rounds "
        "(load %s)\n",
        rounds, loadAverage().c_str());
    if (!privateNetwork) {
        // Without one the helper would listen on the machine's real interfaces.
        std::printf("  skipped: %s\n", whyNot.c_str());
        return 0;
    }
    QTemporaryDir scratch;
    scratch.setAutoRemove(!keep);
    if (keep)
        std::printf("  folders kept in %s\n", qPrintable(scratch.path()));
    Session session;
    if (!session.start(scratch.path() + QStringLiteral("/session"), &whyNot)) {
        std::printf("  skipped: %s\n", whyNot.c_str());
        return 0;
    }
    std::printf("  helper %s\n  platform %s%s\n", helperProgram, session.platform.c_str(),
                session.display.empty() ? "" : (" on Xvfb " + session.display).c_str());
    std::vector<Case> cases(3);
    cases[0].setups = int(GamepadStarterSetups::starterSetupCount());
    cases[1].setups = 60;
    cases[2].setups = 200;
    for (Case& each : cases) {
        each.folder = scratch.path().toStdString() + "/setups" + std::to_string(each.setups);
        if (!prepare(each, session, &whyNot)) {
            std::printf("  FAIL: %s\n", whyNot.c_str());
            return 1;
        }
    }

    bench::Verdict verdict;
    std::mt19937 shuffle(20261215);
    for (int round = -1; round < rounds; ++round) {
        for (Case& each : cases) {
            bool helperFirst = std::uniform_int_distribution<int>(0, 1)(shuffle) == 1;
            std::optional<Launch> helper, bare;
            for (int turn = 0; turn < 2; ++turn, helperFirst = !helperFirst) {
                std::optional<Launch>& result = helperFirst ? helper : bare;
                result = launch(helperFirst ? helperProgram : TAVELO_BARE_WINDOW, each, &whyNot);
                if (!result) {
                    verdict.judged("every launch paints its window", false, whyNot + "; " + session.state());
                    verdict.print();
                    return 1;
                }
            }
            if (round < 0)
                continue;  // the warm-up
            each.helperMs.push_back(helper->toPaintMs);
            each.bareMs.push_back(bare->toPaintMs);
            each.ratio.push_back(helper->toPaintMs / bare->toPaintMs);
            each.helperCpuMs.push_back(helper->cpuMs);
            each.bareCpuMs.push_back(bare->cpuMs);
        }
    }

    for (const Case& each : cases) {
        std::printf("  %d setups:\n", each.setups);
        printFigure("helper launch to paint", spreadOf(each.helperMs), "ms");
        printFigure("bare window launch to paint", spreadOf(each.bareMs), "ms");
        printFigure("helper start-up CPU", spreadOf(each.helperCpuMs), "ms");
        printFigure("bare window start-up CPU", spreadOf(each.bareCpuMs), "ms");
        std::printf("    %-28s min/med/max %8.2f %8.2f %8.2f x\n", "ratio", spreadOf(each.ratio).min,
                    spreadOf(each.ratio).median, spreadOf(each.ratio).max);
    }
    std::printf("\n");
    for (const Case& each : cases) {
        if (each.setups == 60)
            continue;
        char goal[120];
        std::snprintf(goal, sizeof goal, "helper launch to paint <= %.1fx a bare Qt window, %d setups",
                      ratioGoal(each.setups), each.setups);
        verdict.atMost(goal, spreadOf(each.ratio), ratioGoal(each.setups), "x");
    }
    // The helper's own start-up CPU (beyond what any Qt window costs) against the setups stored: the
    // least-squares slope over the cases, of the medians (judged) and of each round (its spread).
    const auto slopeOf = [&cases](const auto& ownCpu) {
        double meanX = 0, meanY = 0;
        for (const Case& each : cases) {
            meanX += each.setups / double(cases.size());
            meanY += ownCpu(each) / double(cases.size());
        }
        double covariance = 0, variance = 0;
        for (const Case& each : cases) {
            covariance += (each.setups - meanX) * (ownCpu(each) - meanY);
            variance += (each.setups - meanX) * (each.setups - meanX);
        }
        return covariance / variance;
    };
    const auto ownCpu = [](const Case& each) {
        return spreadOf(each.helperCpuMs).median - spreadOf(each.bareCpuMs).median;
    };
    const double slope = slopeOf(ownCpu);
    std::vector<double> roundSlopes;
    for (std::size_t round = 0; round < cases[0].helperCpuMs.size(); ++round) {
        roundSlopes.push_back(
            slopeOf([round](const Case& each) { return each.helperCpuMs[round] - each.bareCpuMs[round]; }));
    }
    const Spread perRound = spreadOf(roundSlopes);
    char detail[300];
    std::snprintf(detail, sizeof detail,
                  "%.3f ms per setup from the medians; each round's min/med/max %.3f/%.3f/%.3f; helper CPU "
                  "beyond the bare window %.1f / %.1f / %.1f ms at %d / %d / %d setups",
                  slope, perRound.min, perRound.median, perRound.max, ownCpu(cases[0]), ownCpu(cases[1]),
                  ownCpu(cases[2]), cases[0].setups, cases[1].setups, cases[2].setups);
    verdict.judged("start-up CPU grows less than 0.1 ms per setup", slope < kSlopeGoal, detail);
    verdict.print();
    return verdict.pass() ? 0 : 1;
}
