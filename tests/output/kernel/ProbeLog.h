#pragma once

#include <QString>
#include <vector>

namespace tavelo {

// The verdict of the program that runs inside the test kernel: every failed check is printed on a line of
// its own as it happens, and finish() prints the one result line the host side looks for.
class ProbeLog {
public:
    static constexpr const char* resultPrefix = "TAVELO-KERNEL-RESULT: ";
    static constexpr const char* failurePrefix = "FAILED: ";

    // True when `passed`; otherwise prints `what`.
    bool check(bool passed, const QString& what);
    // Compares what the kernel reported with what was meant and prints both when they differ.
    bool expect(qint64 reported, qint64 meant, const QString& what);
    bool expect(const std::vector<int>& reported, const std::vector<int>& meant, const QString& what);
    bool expect(const QString& reported, const QString& meant, const QString& what);
    // Prints a line that is neither a failure nor the result, for the console log.
    static void note(const QString& text);

    // Prints "PASS <n> checks" or "FAIL <failed> of <n> checks" after the prefix; returns the exit status.
    int finish() const;

private:
    int m_checks = 0;
    int m_failures = 0;
};

// "0x130 0x131 ..." for a list of codes.
QString hexList(const std::vector<int>& codes);

}  // namespace tavelo
