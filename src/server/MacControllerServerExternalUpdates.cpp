#include "server/MacControllerServer.h"
#include "server/MacExternalProfileUpdates.h"

namespace tavelo {

bool MacControllerServer::applyExternalProfileUpdate(const QVariantMap& userInfo, const QString& source) {
    std::optional<ModelChange> change =
        MacExternalProfileUpdates(m_clock).applyNotification(*m_model, userInfo, source);
    if (!change)
        return false;
    applyModelChange(std::move(*change));
    return true;
}

void MacControllerServer::reloadProfilesFromDefaults(const QString& source) {
    // Another process wrote the records; read them from the disk, not from what this one last saw. A
    // write of this one still waiting would land after theirs and replace them: it is dropped (what is
    // read here is stored again), and one under way ends before the records are read.
    m_storageQueue.discardPending();
    flushPendingSaves();
    (void)m_environment.defaults.synchronize();
    const GamepadConfigurationProfilePersistence::LoadedState stored =
        m_profileStore.load(m_profileStore.loadStoredGamepadCustomizationIfPresent());
    ProfileKeyBindingTables profileKeyBindings = m_bindingStore.loadProfileKeyBindings();
    ProfileOutputBindingTables profileOutputBindings =
        m_bindingStore.loadProfileOutputBindings(profileKeyBindings);
    applyModelChange(MacExternalProfileUpdates(m_clock).applyStoredRecords(
        *m_model, stored, std::move(profileKeyBindings), std::move(profileOutputBindings), source));
}

}  // namespace tavelo
