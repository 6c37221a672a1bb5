#include "app/TaveloMacApp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>
#include <algorithm>
#include <utility>

#include "app/AfterFirstFrame.h"
#include "app/MacContentView.h"
#include "app/MacScreenActions.h"
#include "app/UnsavedChangesNotice.h"
#include "server/MacControllerServer.h"

namespace tavelo {

TaveloMacApp::TaveloMacApp(MacControllerServerEnvironment environment, ColorSchemeSource& schemes,
                           const ReduceMotionSetting* reduceMotion, QObject* parent)
    : QObject(parent)
    , m_defaults(environment.defaults)
    , m_schemes(schemes)
    , m_reduceMotion(reduceMotion)
    , m_server(std::make_unique<MacControllerServer>(std::move(environment)))
    , m_actions(std::make_unique<MacScreenActions>(*m_server)) {
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TaveloMacApp::releaseAllOnTerminate);
    // The terminal hears of the keyring too, as it does without a window; the settings show it.
    connect(m_server.get(), &MacControllerServer::keyringNotice, this,
            [](const QString& text) { QTextStream(stdout) << text << Qt::endl; });
}

TaveloMacApp::~TaveloMacApp() {
    // Windows observe the server, so they go first; their going is no quit to tell of.
    for (const std::unique_ptr<MacContentView>& window : m_windows)
        window->removeEventFilter(this);
    m_windows.clear();
    m_actions.reset();
    m_server.reset();
}

MacContentView* TaveloMacApp::openWindow() {
    auto window = std::make_unique<MacContentView>(m_schemes, *m_actions, m_defaults, m_reduceMotion);
    window->installEventFilter(this);
    connect(window.get(), &MacContentView::contentAppeared, this,
            [this, shown = window.get()] { startServerAfterFirstFrame(*shown); });
    m_windows.push_back(std::move(window));
    return m_windows.back().get();
}

void TaveloMacApp::startServerAfterFirstFrame(MacContentView& window) {
    if (m_server->isRunning())
        return;
    // The window shows first; the setups it does not show, listening and discovery follow its first frame.
    m_server->announceStart(m_server->preferredPort());
    AfterFirstFrame::run(window, [this, server = m_server.get(), actions = m_actions.get()] {
        for (const std::function<void()>& work : std::exchange(m_beforeServerStarts, {}))
            work();
        server->completeSetupList();
        actions->startServerIfStopped();
    });
}

void TaveloMacApp::runBeforeServerStarts(std::function<void()> work) {
    m_beforeServerStarts.push_back(std::move(work));
}

void TaveloMacApp::releaseAllOnTerminate() {
    storeBeforeQuitting();
    if (const QString unsaved = UnsavedChangesNotice::text(m_server->unsavedChanges()); !unsaved.isEmpty())
        QTextStream(stdout) << unsaved << Qt::endl;
}

void TaveloMacApp::storeBeforeQuitting() {
    m_server->releaseAll(QStringLiteral("Mac helper quitting"));
    // The last change is on disk before the process ends; what still cannot be stored is told.
    m_server->flushPendingSaves();
}

bool TaveloMacApp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close)
        return false;
    const auto closing = std::find_if(
        m_windows.begin(), m_windows.end(),
        [watched](const std::unique_ptr<MacContentView>& window) { return window.get() == watched; });
    if (closing == m_windows.end() || !closingEndsTheHelper(**closing))
        return false;
    storeBeforeQuitting();
    tellUnsavedChangesOver(**closing, m_server->unsavedChanges());
    return false;
}

bool TaveloMacApp::closingEndsTheHelper(const MacContentView& window) const {
    if (!QGuiApplication::quitOnLastWindowClosed() || !window.isVisible())
        return false;
    return std::none_of(m_windows.begin(), m_windows.end(),
                        [&window](const std::unique_ptr<MacContentView>& other) {
                            return other.get() != &window && other->isVisible();
                        });
}

void TaveloMacApp::tellUnsavedChangesOver(MacContentView& window, const std::vector<UnsavedChange>& changes) {
    if (changes.empty())
        return;
    // A minimised window would hide the message with it, and the quit would wait on a message nobody sees.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
    // The window closes, and the helper ends, once the message is dismissed; quitting again dismisses it.
    QMessageBox message(QMessageBox::Warning, UnsavedChangesNotice::title(), UnsavedChangesNotice::heading(),
                        QMessageBox::Ok, &window);
    message.setInformativeText(UnsavedChangesNotice::lines(changes).join(u'\n'));
    message.exec();
}

}  // namespace tavelo
