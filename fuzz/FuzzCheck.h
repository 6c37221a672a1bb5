#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace tavelo::fuzz {

// Stops the run with a readable reason; libFuzzer then saves the input that caused it as a crash.
[[noreturn]] inline void failCheck(const char* what, const QString& detail, const QByteArray& bytes) {
    std::fprintf(stderr, "\nfuzz check failed: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", qPrintable(detail));
    if (!bytes.isEmpty())
        std::fprintf(stderr, "  bytes (hex): %s\n", bytes.toHex().constData());
    std::abort();
}

inline void check(bool holds, const char* what, const QString& detail = QString(),
                  const QByteArray& bytes = QByteArray()) {
    if (!holds)
        failCheck(what, detail, bytes);
}

}  // namespace tavelo::fuzz
