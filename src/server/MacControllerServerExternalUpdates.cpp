#include "server/MacControllerServer.h"
#include "server/MacExternalProfileUpdates.h"

namespace tavelo {

bool MacControllerServer::applyExternalProfileUpdate(const QVariantMap& userInfo, const QString& source) {
    std::optional<ModelChange> change =
        MacExternalProfileUpdates(m_clock).applyNotification(m_model.state(), userInfo, source);
    if (!change)
        return false;
    applyModelChange(std::move(*change));
    return true;
}

void MacControllerServer::reloadProfilesFromDefaults(const QString& source) {
    // Another process wrote the records; read them from the disk, not from what this one last saw.
    MacServerModel::StoredRecords stored = m_model.rereadStores();
    applyModelChange(MacExternalProfileUpdates(m_clock).applyStoredRecords(
        m_model.state(), stored.profiles, std::move(stored.profileKeyBindings),
        std::move(stored.profileOutputBindings), source));
}

}  // namespace tavelo
