/*
 * Holds the code on screen and decides at each request whether it stays. requestedBy forgets
 * expired draws, asks isKept and only then replaces the code; paired merely marks it, so the
 * change waits for the next request, while replaceForUser skips these checks. Both replacements go
 * through replace, which fills the queue that wasReplacedRecently searches.
 */
#include "server/pairing/ShownPairingCode.h"

#include "server/pairing/PairingSecrets.h"

namespace tavelo {

ShownPairingCode::ShownPairingCode(std::chrono::nanoseconds now, std::function<QString()> draw)
    : m_draw(std::move(draw)), m_code(m_draw()), m_drawnAt(now) {}

bool ShownPairingCode::isKept(std::chrono::nanoseconds now) const {
    if (m_paired)
        return false;
    // Drawn at 0 s and last requested at 100 s, a code is kept until 160 s.
    return now - m_drawnAt < kKeptAfterDrawing || (m_lastRequest && now - *m_lastRequest < kKeptAfterRequest);
}

bool ShownPairingCode::requestedBy(const QString& host, std::chrono::nanoseconds now) {
    forgetOldDraws(now);
    bool drew = false;
    if (!isKept(now) && !m_lastDrawByAddress.contains(host) &&
        std::size_t(m_lastDrawByAddress.size()) < kMaxDrawingAddresses) {
        replace(now);
        m_lastDrawByAddress.insert(host, now);
        drew = true;
    }
    // Someone may be typing it now, even when it paired a phone before.
    m_paired = false;
    // Set after the isKept test above; set earlier, this request would itself keep the old code.
    m_lastRequest = now;
    return drew;
}

void ShownPairingCode::paired() {
    m_paired = true;
}

void ShownPairingCode::replaceForUser(std::chrono::nanoseconds now) {
    replace(now);
    m_lastRequest.reset();
}

bool ShownPairingCode::wasReplacedRecently(QStringView typed, std::chrono::nanoseconds now) const {
    // The search goes on after a match, so its time does not tell which entry matched.
    bool found = false;
    for (const ReplacedCode& replaced : m_replaced) {
        if (now - replaced.replacedAt < kReplacedCodeRemembered &&
            PairingSecrets::constantTimeEquals(typed, replaced.code))
            found = true;
    }
    return found;
}

void ShownPairingCode::replace(std::chrono::nanoseconds now) {
    // Entries are added in time order, so trimming from the front removes the oldest.
    m_replaced.push_back({m_code, now});
    while (m_replaced.size() > kMaxReplacedCodes ||
           (!m_replaced.empty() && now - m_replaced.front().replacedAt >= kReplacedCodeRemembered))
        m_replaced.pop_front();
    m_code = m_draw();
    m_drawnAt = now;
    m_paired = false;
}

void ShownPairingCode::forgetOldDraws(std::chrono::nanoseconds now) {
    for (auto it = m_lastDrawByAddress.begin(); it != m_lastDrawByAddress.end();) {
        if (now - it.value() >= kDrawsPerAddressEvery)
            it = m_lastDrawByAddress.erase(it);
        else
            ++it;
    }
}

}  // namespace tavelo
