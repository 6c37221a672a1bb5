#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorServerHost.h"
#include "output/RecordingEventPoster.h"
#include "platform/MainQueue.h"
#include "profiles/GamepadStarterSetups.h"
#include "server/MacControllerServer.h"

// Setup lists stored before a benchmark starts the real window or the helper, made as a person makes them.
namespace tavelo::bench {

// How many setups a fresh start stores: the starter list.
inline int starterSetupCount() {
    return int(GamepadStarterSetups::starterSetupCount());
}

// Makes `count` setups (the starter list at least) in the settings of `defaults` through the application's
// own code: the server's first start there makes the starter list, the keypad editor on the server's host
// adds blank setups with "New keypad setup" up to `count`, and a click on the first setup's row makes it
// active again, so every stored setup holds what the application keeps for it (the document for its
// frame's orientation beside the main one, the key and output bindings of each setup made active). The
// first setup ends active and default, as after a fresh start. Needs an application object; returns once
// the stores are written. False when the setups did not come out so.
inline bool storeAppMadeSetups(const UserDefaults& defaults, int count) {
    if (count < starterSetupCount())
        return false;
    const QTemporaryDir logs;
    const SystemClock clock;
    MainQueue mainQueue;
    MacControllerServerEnvironment environment;
    environment.clock = &clock;
    environment.defaults = defaults;
    environment.inputEventPoster = std::make_shared<RecordingEventPoster>();
    environment.mainQueue = &mainQueue;
    environment.debugLogPath = logs.path() + QStringLiteral("/events.log");
    environment.debugLogFallbackPath = logs.path() + QStringLiteral("/fallback.log");
    environment.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
    MacControllerServer server(std::move(environment));
    GamepadEditorServerHost host(server, nullptr);
    GamepadCustomizationEditor::Dependencies dependencies;
    dependencies.host = &host;
    dependencies.profileStore = &server.profileStore();
    dependencies.clock = &server.clock();
    dependencies.defaults = defaults;
    GamepadCustomizationEditor editor(dependencies, host.publishedSetups());
    host.attach(editor);
    GamepadEditorSetups& setups = editor.setups();
    const GamepadConfigurationProfile first = setups.profiles().front();
    while (int(setups.profiles().size()) < count)
        setups.addNewProfile();
    setups.handleProfileClick(first, false, false);
    host.detach();
    server.flushPendingSaves();
    return int(server.gamepadProfiles().size()) == count && server.activeGamepadProfileID() == first.id &&
           server.defaultGamepadProfileID() == first.id;
}

// Copies the settings of the folder `made` (where storeAppMadeSetups made setups) into the folder of
// `defaults`, as they are. False when one cannot be copied.
inline bool copyStoredSettings(const QString& made, const UserDefaults& defaults) {
    const QFileInfoList files = QDir(made).entryInfoList(QDir::Files | QDir::Hidden);
    if (files.isEmpty() || !QDir().mkpath(defaults.directory()))
        return false;
    for (const QFileInfo& file : files) {
        const QString target = QDir(defaults.directory()).filePath(file.fileName());
        QFile::remove(target);
        if (!QFile::copy(file.filePath(), target))
            return false;
    }
    return true;
}

}  // namespace tavelo::bench
