#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QTextStream>
#include <memory>
#include <utility>

#include "app/DesktopHelperServices.h"
#include "app/FirstPaintReport.h"
#include "app/HeadlessHelper.h"
#include "app/MacContentView.h"
#include "app/ModelStartReadAhead.h"
#include "app/QuitSignalWatcher.h"
#include "app/TaveloMacApp.h"
#include "design/ColorSchemeReader.h"
#include "design/widgets/DeferredStandardIconStyle.h"
#include "platform/FirstFrameBuffer.h"
#include "platform/FontConfigurationPreload.h"
#include "platform/PaintingThreads.h"
#include "platform/SingleInstanceGuard.h"

namespace {

// A window needs a display server to show on, or a platform chosen by the user.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            !qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(u"offscreen"));
}

void printLine(const QString& text) {
    QTextStream(stdout) << text << Qt::endl;
}

// Before anything is written: a helper that runs already keeps the settings folder to itself. This start
// asks it to show its window and ends.
bool leaveItToTheRunningHelper(tavelo::SingleInstanceGuard& guard) {
    if (guard.claim() == tavelo::SingleInstanceGuard::Claim::first)
        return false;
    (void)guard.askRunningHelperToShow();
    printLine(QStringLiteral("Tavelo is already running"));
    return true;
}

int runHeadless(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavelo-helper"));
    tavelo::SingleInstanceGuard guard;
    if (leaveItToTheRunningHelper(guard))
        return 0;
    printLine(QStringLiteral("No display: running without a window."));
    for (const QString& note : guard.notes())
        printLine(note);
    QObject::connect(&guard, &tavelo::SingleInstanceGuard::showRequested, [] {
        printLine(QStringLiteral("Asked to show the window: running without a window."));
    });
    tavelo::HeadlessHelper helper;
    if (!helper.installSignalHandlers())
        return 1;
    helper.start();
    return QCoreApplication::exec();
}

int runWindowed(int argc, char* argv[]) {
    // Before the application object: the font configuration loads, and the stored setups are read, while
    // the display connects.
    const tavelo::FontConfigurationPreload fonts;
    tavelo::ModelStartReadAhead modelRead{tavelo::UserDefaults()};
    QApplication application(argc, argv);
    tavelo::limitPaintingThreads();
    QApplication::setApplicationName(QStringLiteral("tavelo-helper"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavelo"));
    // Before any widget: the toolbar's overflow icon is then read when it first shows, not at start.
    QApplication::setStyle(new tavelo::DeferredStandardIconStyle(QApplication::style()->name()));
    tavelo::SingleInstanceGuard guard;
    if (leaveItToTheRunningHelper(guard))
        return 0;
    for (const QString& note : guard.notes())
        printLine(note);
    tavelo::QuitSignalWatcher quitSignals;
    if (QString error; !quitSignals.install(&error)) {
        QTextStream(stdout) << "Cannot watch for quit signals: " << error << Qt::endl;
        return 1;
    }
    tavelo::DesktopHelperServices services;
    for (const QString& note : services.startUpNotes())
        QTextStream(stdout) << note << Qt::endl;
    tavelo::MacControllerServerEnvironment environment = services.environment();
    environment.modelStartReadAhead = [&modelRead] { return modelRead.take(); };
    tavelo::ColorSchemeReader schemes;
    tavelo::TaveloMacApp app(std::move(environment), schemes, &services.reduceMotion());
    app.runBeforeServerStarts([&services] { services.readSettingsTheFirstFrameDoesNotNeed(); });
    // The server starts when the window appears.
    tavelo::MacContentView* window = app.openWindow();
    tavelo::FirstPaintReport::watchIfAsked(*window);
    window->show();
    if (QBackingStore* store = window->backingStore())
        tavelo::prepareFirstFrameBuffer(*store, window->size());
    QObject::connect(&guard, &tavelo::SingleInstanceGuard::showRequested, window, [window] {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->show();
        window->raise();
        window->activateWindow();
    });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    return hasDisplay() ? runWindowed(argc, argv) : runHeadless(argc, argv);
}
