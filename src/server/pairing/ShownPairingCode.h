#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

namespace tavelo {

// The pairing code on screen, and when a phone's request for a code may replace it. Anyone on the network
// can ask for a code, so a request must not change the code a user is reading and typing: a code stays
// until it paired a phone or the user asked for a fresh one, and otherwise for at least two minutes after
// it was drawn and a minute after the last request it was shown for. Only then may a request draw a new
// code, and each address draws at most one a minute; a request that may not draw one is shown the code
// there is, which from then on is kept like a new one. A code that a request replaced is remembered for
// two minutes, so that a user who typed it is told it is wrong without being taken for a guesser.
//
// Plain logic on the network queue; times are monotonic. Bounded: the addresses that drew a code are
// remembered only for their minute, and at most kMaxDrawingAddresses of them.
class ShownPairingCode {
public:
    static constexpr std::chrono::seconds kKeptAfterDrawing{120};
    static constexpr std::chrono::seconds kKeptAfterRequest{60};
    static constexpr std::chrono::seconds kDrawsPerAddressEvery{60};
    static constexpr std::chrono::seconds kReplacedCodeRemembered{120};
    static constexpr std::size_t kMaxDrawingAddresses = 1'024;
    static constexpr std::size_t kMaxReplacedCodes = 8;

    // `draw` makes a new code (six digits); the first is drawn here, at `now`.
    explicit ShownPairingCode(std::chrono::nanoseconds now, std::function<QString()> draw);

    const QString& code() const { return m_code; }

    // A phone at `host` asks for a code. True when that drew a new one.
    bool requestedBy(const QString& host, std::chrono::nanoseconds now);
    // The code paired a phone: the next request may replace it.
    void paired();
    // The user wants a fresh code: drawn at once, whoever asked before.
    void replaceForUser(std::chrono::nanoseconds now);
    // Whether `typed` is a code a request replaced in the last two minutes (compared in constant time).
    bool wasReplacedRecently(QStringView typed, std::chrono::nanoseconds now) const;

private:
    bool isKept(std::chrono::nanoseconds now) const;
    void replace(std::chrono::nanoseconds now);
    void forgetOldDraws(std::chrono::nanoseconds now);

    struct ReplacedCode {
        QString code;
        std::chrono::nanoseconds replacedAt;
    };

    std::function<QString()> m_draw;
    QString m_code;
    std::chrono::nanoseconds m_drawnAt;
    std::optional<std::chrono::nanoseconds> m_lastRequest;
    bool m_paired = false;
    QHash<QString, std::chrono::nanoseconds> m_lastDrawByAddress;
    std::deque<ReplacedCode> m_replaced;
};

}  // namespace tavelo
