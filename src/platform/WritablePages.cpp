/*
 * Asks the kernel to back the whole pages inside a large buffer in one call, and ignores the
 * result.
 */
#include "platform/WritablePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace tavelo {

namespace {

// Below this the faults cost less than the call.
constexpr qsizetype kWorthPreparing = 256 * 1024;

}  // namespace

void prepareForWriting(char* data, qsizetype size) {
    if (size < kWorthPreparing)
        return;
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, leaving partly covered pages out: with 4096-byte
    // pages, data at 10000 begins at 12288.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(size)) / page * page;
    if (end > begin)
        (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

}  // namespace tavelo
