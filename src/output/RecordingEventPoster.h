#pragma once

#include <QStringList>
#include <mutex>

#include "output/InputEventPoster.h"

namespace tavelo {

// A back-end that writes down what it is asked to post, one readable line per call or event:
//   "key 29 down", "key 29 up", "sync", "move 1.5 -2", "button left down", "scroll 120 0".
// For tests of the injectors and of everything that drives them. Safe to read from another thread.
class RecordingEventPoster final : public InputEventPoster {
public:
    QString name() const override { return QStringLiteral("recording"); }
    bool isAvailable() const override;
    void setAvailable(bool available);
    bool reachesEveryApplication() const override;
    // Stands for XTest in a Wayland session when false.
    void setReachesEveryApplication(bool reaches);

    void postKeyActions(std::span<const KeyAction> actions) override;
    void moveBy(double dx, double dy) override;
    void postButton(ControllerPointerButton button, bool down) override;
    void scroll(qint32 verticalHiRes, qint32 horizontalHiRes) override;

    QStringList events() const;
    // The recorded lines so far, and forgets them.
    QStringList takeEvents();

private:
    void append(QString line);

    mutable std::mutex m_mutex;
    QStringList m_events;
    bool m_available = true;
    bool m_reachesEveryApplication = true;
};

}  // namespace tavelo
