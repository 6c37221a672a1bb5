/*
 * Moves the queue's context object to the application's thread at construction, and stops
 * accepting work at destruction.
 */
#include "platform/MainQueue.h"

#include <QCoreApplication>
#include <QThread>

namespace tavelo {

MainQueue::MainQueue() : DispatchQueue(QStringLiteral("main")) {
    Q_ASSERT(QCoreApplication::instance());
    context()->moveToThread(QCoreApplication::instance()->thread());
}

MainQueue::~MainQueue() {
    stopAccepting();
}

}  // namespace tavelo
