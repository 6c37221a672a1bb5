/*
 * Finds the child object of a socket that declares a ping signal and passes each emission on to a
 * callback. The lookup goes by signature text at run time, so a socket without such a child yields
 * null.
 */
#include "server/sockets/WebSocketPingWatch.h"

#include <QWebSocket>
#include <utility>

namespace tavelo {

WebSocketPingWatch::WebSocketPingWatch(QWebSocket* socket, std::function<void()> pinged)
    : QObject(socket), m_pinged(std::move(pinged)) {}

WebSocketPingWatch* WebSocketPingWatch::watch(QWebSocket* socket, std::function<void()> pinged) {
    for (QObject* child : socket->children()) {
        if (child->metaObject()->indexOfSignal("pingReceived(QByteArray)") < 0)
            continue;
        auto* watch = new WebSocketPingWatch(socket, std::move(pinged));
        if (QObject::connect(child, SIGNAL(pingReceived(QByteArray)), watch, SLOT(notePing())))
            return watch;
        // The socket already owns the new object, so without this delete an unconnected one would
        // linger until the socket goes.
        delete watch;
        return nullptr;
    }
    return nullptr;
}

void WebSocketPingWatch::notePing() {
    m_pinged();
}

}  // namespace tavelo
