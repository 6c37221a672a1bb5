#pragma once

#include <QMutex>
#include <QObject>
#include <memory>
#include <utility>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/NotificationObservers.h"

namespace tavelo {

// A notification center inside one process, for tests: what is posted reaches this center's observers
// on the main thread, asynchronously as over the bus, and is kept for inspection.
class InMemoryNotificationCenter final : public NotificationCenter {
public:
    InMemoryNotificationCenter();
    ~InMemoryNotificationCenter() override;

    Result<void> post(const QString& name, const QVariantMap& userInfo) override;
    Result<ObserverToken> addObserver(const QString& name, Handler handler) override;
    void removeObserver(ObserverToken token) override;

    // Every notification posted so far, in order.
    std::vector<std::pair<QString, QVariantMap>> posted() const;

private:
    // Lives on the main thread; deliveries are queued to it and die with it.
    QObject* m_context;
    // Shared with deliveries still queued, so they stay safe if this center goes first.
    std::shared_ptr<NotificationObservers> m_observers;
    mutable QMutex m_mutex;
    std::vector<std::pair<QString, QVariantMap>> m_posted;  // guarded
};

}  // namespace tavelo
