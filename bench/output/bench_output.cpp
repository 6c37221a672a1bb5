// Cost of posting through the uinput back-end and of building a gamepad report. Events go into a pipe that a
// second thread drains, standing in for /dev/uinput, or into /dev/null, the cheapest write there is.
// BM_RawWrite* is the bare write system call of one tap's events; a tap's own cost is BM_KeyTap* minus that.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/VirtualGamepadInjector.h"
#include "output/linux/UinputEventPoster.h"

using namespace tavelo;

namespace {

// A pipe whose read end is emptied by a background thread for as long as it lives.
class DrainedPipe {
public:
    DrainedPipe() {
        if (::pipe2(m_fds, O_CLOEXEC) != 0)
            std::abort();
        m_drain = std::thread([fd = m_fds[0]] {
            std::array<char, 65536> buffer;
            while (::read(fd, buffer.data(), buffer.size()) > 0) {
            }
        });
    }
    ~DrainedPipe() {
        ::close(m_fds[1]);
        m_drain.join();
        ::close(m_fds[0]);
    }
    int writeEnd() const { return m_fds[1]; }

private:
    int m_fds[2];
    std::thread m_drain;
};

void BM_KeyTapIntoPipe(benchmark::State& state) {
    DrainedPipe keyboard, pointer;
    KeyboardInjector injector(std::make_shared<UinputEventPoster>(keyboard.writeEnd(), pointer.writeEnd()));
    const MacKeyBinding commandK{40, MacKeyModifiers::command, std::nullopt};
    for (auto _ : state)
        injector.tap(commandK);
}
BENCHMARK(BM_KeyTapIntoPipe);

void BM_RawWriteIntoPipe(benchmark::State& state) {
    DrainedPipe pipe;
    std::array<input_event, 5> events{};  // Ctrl, K down and up, Ctrl up, report
    for (auto _ : state)
        benchmark::DoNotOptimize(::write(pipe.writeEnd(), events.data(), sizeof events));
}
BENCHMARK(BM_RawWriteIntoPipe);

void BM_KeyTapIntoDevNull(benchmark::State& state) {
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    KeyboardInjector injector(std::make_shared<UinputEventPoster>(sink, sink));
    const MacKeyBinding commandK{40, MacKeyModifiers::command, std::nullopt};
    for (auto _ : state)
        injector.tap(commandK);
    ::close(sink);
}
BENCHMARK(BM_KeyTapIntoDevNull);

void BM_RawWriteIntoDevNull(benchmark::State& state) {
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::array<input_event, 5> events{};
    for (auto _ : state)
        benchmark::DoNotOptimize(::write(sink, events.data(), sizeof events));
    ::close(sink);
}
BENCHMARK(BM_RawWriteIntoDevNull);

void BM_PointerMoveIntoPipe(benchmark::State& state) {
    DrainedPipe keyboard, pointer;
    PointerInjector injector(std::make_shared<UinputEventPoster>(keyboard.writeEnd(), pointer.writeEnd()));
    for (auto _ : state)
        injector.moveBy(1.25, -0.75);
}
BENCHMARK(BM_PointerMoveIntoPipe);

void BM_GamepadReport(benchmark::State& state) {
    VirtualGamepadInjector::State gamepad;
    gamepad.buttons = {VirtualGamepadButton::south, VirtualGamepadButton::dpadUp,
                       VirtualGamepadButton::dpadRight};
    gamepad.leftStickX = 0.5;
    gamepad.rightStickY = -0.25;
    gamepad.rightTrigger = 0.75;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gamepad);
        benchmark::DoNotOptimize(VirtualGamepadInjector::makeInputReport(gamepad));
    }
}
BENCHMARK(BM_GamepadReport);

}  // namespace

BENCHMARK_MAIN();
