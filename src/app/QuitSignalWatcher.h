#pragma once

#include <QObject>

class QSocketNotifier;

namespace tavelo {

// Turns SIGINT and SIGTERM into a normal quit of the event loop, so the window's quit path (which
// releases every held input) also runs when the helper is stopped from a terminal.
class QuitSignalWatcher final : public QObject {
    Q_OBJECT

public:
    explicit QuitSignalWatcher(QObject* parent = nullptr);
    ~QuitSignalWatcher() override;

    // False, with `error` set, when the signals cannot be watched.
    bool install(QString* error);

private:
    void onSignal();

    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace tavelo
