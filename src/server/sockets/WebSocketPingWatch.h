#pragma once

#include <QObject>
#include <functional>

class QWebSocket;

namespace tavelo {

// Calls back for every ping frame a WebSocket's peer sends. QWebSocket answers pings itself (the pong is
// written before the call) and tells its owner nothing; its frame reader, a child object, announces each
// one with a `pingReceived` signal, which this hears. It lives as long as the socket it watches.
class WebSocketPingWatch final : public QObject {
    Q_OBJECT

public:
    // Null when this Qt's WebSocket has no such reader: pongs are then bounded by what may wait unsent only.
    static WebSocketPingWatch* watch(QWebSocket* socket, std::function<void()> pinged);

private slots:
    void notePing();

private:
    WebSocketPingWatch(QWebSocket* socket, std::function<void()> pinged);

    std::function<void()> m_pinged;
};

}  // namespace tavelo
