// A second process for the profile store tests: each command is one start of a helper on the settings
// folder of XDG_CONFIG_HOME, so a test can run a sequence of them where only a separate process can go (a
// small file system in a mount namespace) and read what each start found.
//
//   profiles_probe seed     stores the starter setups, the first active         prints "seed: ok" or the
//   error profiles_probe edit     a start, then an edit of the active setup (its accent becomes pink), stored
//   as
//                           the helper stores it: the last layout, then the setups
//                                                     prints "layout: <ok|error>" and "setups: <ok|error>"
//   profiles_probe switch   a start, then a switch to the second setup      prints "switch: <ok|error>"
//   profiles_probe read     a start                 prints "active: <index> first: <accent of the first
//   setup>"
#include <QCoreApplication>
#include <QTextStream>

#include "model/GamepadAccentStyle.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/coding/Clock.h"
#include "protocol/coding/EnumCoding.h"

using namespace tavelo;
using Persistence = GamepadConfigurationProfilePersistence;

namespace {

QString outcome(const Result<void>& result) {
    return result ? QStringLiteral("ok") : result.error();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2)
        return 2;
    const QString command = arguments[1];
    SystemClock clock;
    Persistence store(UserDefaults(), clock);
    QTextStream out(stdout);
    Persistence::LoadedState state = store.load(store.loadStoredGamepadCustomizationIfPresent());
    if (command == QLatin1String("seed")) {
        out << "seed: " << outcome(store.saveLoaded(state)) << '\n';
    } else if (command == QLatin1String("edit")) {
        auto active = std::find_if(state.profiles.begin(), state.profiles.end(),
                                   [&](const auto& profile) { return profile.id == state.activeProfileID; });
        active->customization.accentStyle = GamepadAccentStyle::pink;
        out << "layout: " << outcome(store.saveStoredGamepadCustomization(active->customization, active->id))
            << '\n';
        out << "setups: "
            << outcome(store.save(state.profiles, state.activeProfileID, state.defaultProfileID)) << '\n';
    } else if (command == QLatin1String("switch")) {
        out << "switch: "
            << outcome(store.save(state.profiles, state.profiles.at(1).id, state.defaultProfileID)) << '\n';
    } else if (command == QLatin1String("read")) {
        const auto active =
            std::find_if(state.profiles.begin(), state.profiles.end(),
                         [&](const auto& profile) { return profile.id == state.activeProfileID; });
        out << "active: " << (active - state.profiles.begin())
            << " first: " << rawValue(state.profiles.front().customization.accentStyle) << '\n';
    } else {
        return 2;
    }
    return 0;
}
