#pragma once

#include <sys/types.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

// A private Xvfb server for one test, with a focused full-screen window that records the key, button and
// motion events the server delivers (or without it, for a test whose own windows take the screen). X11
// headers stay in the .cpp: their macros clash with Qt's.
class XvfbSession {
public:
    enum class Receiver { window, none };

    // Starts Xvfb on a free display (it picks the number itself); empty with the reason in `whyNot`.
    // Without the receiving window, `warpPointer`, `pointer` and `readEvents` are not for use.
    static std::unique_ptr<XvfbSession> start(int width, int height, QString* whyNot,
                                              Receiver receiver = Receiver::window);
    ~XvfbSession();

    QString displayName() const { return m_displayName; }
    void warpPointer(int x, int y);
    QPoint pointer();
    // Reads delivered events until `count` lines are there or `timeoutMs` passes without any event:
    //   "key-press 45 state 4", "key-release 45 state 4", "button-press 2", "button-release 2", "motion 10
    //   20".
    QStringList readEvents(int count, int timeoutMs = 5000);

private:
    XvfbSession() = default;
    bool openReceiver(QString* whyNot);

    pid_t m_server = -1;
    QString m_displayName;
    struct X;
    std::unique_ptr<X> m_x;
};
