/*
 * Times decoding and encoding of controller messages, as compact frames and as JSON, and reports
 * the heap allocations of each operation. The replaced malloc, calloc and realloc add to one
 * process-wide count and pass the request on to glibc. Each benchmark prepares its input, then
 * creates an AllocationCounter, then loops; the counter's destructor publishes the difference per
 * iteration. Allocations made by other threads in that span would be counted too.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "protocol/ControllerWireCodec.h"

using namespace tavelo;
namespace Codec = tavelo::ControllerWireCodec;

// Counts heap allocations, Qt's included (its containers call malloc directly), so each benchmark can
// show how many one operation makes. glibc lets the program interpose these entry points.
namespace {
// Constant-initialised, so it is ready for allocations made before any static constructor has run.
std::atomic<long long> allocationCount{0};
}  // namespace

// The sanitizer build owns these entry points itself; there the counter stays at 0.
#ifndef __SANITIZE_ADDRESS__
extern "C" {
// The replacements must forward to these names, since a call to malloc inside malloc would recurse
// without end. The memory still comes from glibc's heap, which is why free needs no replacement.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);

void* malloc(std::size_t size) {
    // Relaxed order is enough, because the number guards no other data.
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
// Counts calls, so a block that grows in place adds one as well.
void* realloc(void* pointer, std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}
#endif

namespace {

// Must be declared after the benchmark's setup and before its loop: whatever is allocated between
// its construction and its destruction is charged to the operations.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : m_state(state), m_start(allocationCount.load()) {}
    ~AllocationCounter() {
        // kAvgIterations divides by the iteration count, so 3000 allocations in 1000 iterations
        // show as 3. The right side of the assignment is evaluated first, which keeps a map entry
        // created for the counter out of the count.
        m_state.counters["allocs/op"] =
            benchmark::Counter(double(allocationCount.load() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long long m_start;
};

const QByteArray kButtonFrame = QByteArray::fromHex("515801012A000000000005800501");

void BM_DecodeCompactFrame(benchmark::State& state) {
    const QByteArray bytes = kButtonFrame;
    AllocationCounter counter(state);
    for (auto _ : state) {
        Result<ControllerMessage> message = Codec::decode(bytes);
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_DecodeCompactFrame);

void BM_DecodeCompactFrameOnly(benchmark::State& state) {
    Codec::CompactFrame frame{};
    // Copies as many bytes as the frame holds, so the hex constant must be at least that long.
    std::memcpy(frame.data(), kButtonFrame.constData(), frame.size());
    AllocationCounter counter(state);
    for (auto _ : state) {
        // Makes the compiler assume the frame may have changed, so it cannot decode once and reuse
        // the result.
        benchmark::DoNotOptimize(frame);
        std::optional<ControllerMessage> message = Codec::decodeCompactFrame(frame);
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_DecodeCompactFrameOnly);

void BM_EncodeButtonFrame(benchmark::State& state) {
    AllocationCounter counter(state);
    quint64 sequence = 1;
    for (auto _ : state) {
        Codec::CompactFrame frame =
            Codec::buttonFrame(GameButton::jump, ButtonPressState::down, sequence++, 5);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_EncodeButtonFrame);

void BM_EncodeCompactFrameOfMessage(benchmark::State& state) {
    ControllerMessage message;
    message.type = ControllerMessageType::button;
    message.button = GameButton::jump;
    message.state = ButtonPressState::down;
    message.timestamp = Codec::packedButtonTimestamp(42, 5);
    AllocationCounter counter(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(message);
        std::optional<Codec::CompactFrame> frame = Codec::encodeCompactFrame(message);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_EncodeCompactFrameOfMessage);

void BM_CachedButtonFrame(benchmark::State& state) {
    AllocationCounter counter(state);
    int i = 0;
    for (auto _ : state) {
        // Button and state are both taken from i, and 18 is even, so the loop goes round 18 pairs:
        // i = 19 asks for the same frame as i = 1.
        const Codec::CompactFrame& frame =
            Codec::cachedButtonFrame(GameButton(i % 18), ButtonPressState(i & 1));
        benchmark::DoNotOptimize(&frame);
        ++i;
    }
}
BENCHMARK(BM_CachedButtonFrame);

void BM_DecodeJsonButton(benchmark::State& state) {
    // The timestamp is far beyond 2^53, so a reader that went through a double would lose its low
    // digits.
    const QByteArray json =
        R"({"type":"button","button":"jump","state":"down","timestamp":-9222809086901354454})";
    AllocationCounter counter(state);
    for (auto _ : state) {
        Result<ControllerMessage> message = Codec::decode(json);
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_DecodeJsonButton);

void BM_DecodeJsonPointer(benchmark::State& state) {
    const QByteArray json =
        R"({"type":"pointer","pointerEvent":"move","deltaX":3.25,"deltaY":-1.5,"timestamp":1767225600123})";
    AllocationCounter counter(state);
    for (auto _ : state) {
        Result<ControllerMessage> message = Codec::decode(json);
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_DecodeJsonPointer);

}  // namespace

BENCHMARK_MAIN();
