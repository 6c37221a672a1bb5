#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace tavelo::test {

// What a client writes by hand to open a WebSocket connection, as a test does from a loopback address of
// its choosing (a WebSocket client cannot choose its address).
inline const QByteArray kWebSocketUpgradeRequest =
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

// WebSocket opcodes a test client sends.
enum class WebSocketOpcode : quint8 { text = 0x1, binary = 0x2, ping = 0x9 };

// One final frame as a client sends it (masked), with a payload of up to 64 KiB.
inline QByteArray maskedClientFrame(WebSocketOpcode opcode, const QByteArray& payload) {
    QByteArray frame;
    frame.append(char(0x80 | quint8(opcode)));
    if (payload.size() < 126) {
        frame.append(char(0x80 | payload.size()));
    } else {
        frame.append(char(0x80 | 126));
        frame.append(char((payload.size() >> 8) & 0xff));
        frame.append(char(payload.size() & 0xff));
    }
    const QByteArray mask = QByteArrayLiteral("\x5a\x13\xc7\x2e");
    frame.append(mask);
    for (qsizetype i = 0; i < payload.size(); ++i)
        frame.append(char(payload[i] ^ mask[i % 4]));
    return frame;
}

}  // namespace tavelo::test
