/*
 * Counts checks and prints failures as they occur. The expect() overloads only compare and word a
 * message, then go through check(), the one place where the counters change. All output goes
 * through note(), and the prefixes set failures and the result apart from other lines.
 */
#include "output/kernel/ProbeLog.h"

#include <QStringList>
#include <cstdio>

namespace tavelo {

bool ProbeLog::check(bool passed, const QString& what) {
    ++m_checks;
    if (!passed) {
        ++m_failures;
        note(QLatin1StringView(failurePrefix) + what);
    }
    // Handed back so a caller can stop when later steps depend on this one.
    return passed;
}

bool ProbeLog::expect(qint64 reported, qint64 meant, const QString& what) {
    return check(reported == meant,
                 QStringLiteral("%1: the kernel reported %2, meant %3").arg(what).arg(reported).arg(meant));
}

// Order and duplicates count: the same codes in another order fail.
bool ProbeLog::expect(const std::vector<int>& reported, const std::vector<int>& meant, const QString& what) {
    return check(reported == meant, QStringLiteral("%1: the kernel reported [%2], meant [%3]")
                                        .arg(what, hexList(reported), hexList(meant)));
}

bool ProbeLog::expect(const QString& reported, const QString& meant, const QString& what) {
    return check(reported == meant,
                 QStringLiteral("%1: the kernel reported \"%2\", meant \"%3\"").arg(what, reported, meant));
}

void ProbeLog::note(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stdout);
    // Flushed at each line, so what was printed survives if the program later crashes.
    std::fflush(stdout);
}

int ProbeLog::finish() const {
    // With 2 of 40 checks failed this gives "FAIL 2 of 40 checks" and status 1.
    const QString verdict = m_failures == 0
                                ? QStringLiteral("PASS %1 checks").arg(m_checks)
                                : QStringLiteral("FAIL %1 of %2 checks").arg(m_failures).arg(m_checks);
    note(QLatin1StringView(resultPrefix) + verdict);
    return m_failures == 0 ? 0 : 1;
}

QString hexList(const std::vector<int>& codes) {
    QStringList words;
    for (int code : codes)
        words << QStringLiteral("0x%1").arg(code, 0, 16);
    return words.join(u' ');
}

}  // namespace tavelo
