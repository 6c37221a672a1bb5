#pragma once

#include <QString>
#include <QUuid>
#include <memory>
#include <optional>
#include <vector>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadProfileDeletion.h"
#include "profiles/GamepadProfileList.h"
#include "protocol/GameButton.h"

namespace tavelo {

// What the keypad editor needs of the page that hosts it: the keypad document it edits (the host owns
// it) and the callbacks through which every commit leaves the editor. The host tells the editor about
// changes from outside through the editor's input setters, never by writing its state.
class GamepadEditorHost {
public:
    virtual ~GamepadEditorHost() = default;

    // The bound document as the host holds it now.
    virtual const GamepadCustomization& customization() const = 0;
    // Whether the host holds its document normalised at all times, so the editor need not normalise it
    // again before comparing it with a change; false by default.
    virtual bool holdsNormalizedCustomization() const { return false; }
    // Writes the binding: the host has taken the document when this returns. The editor passes it
    // normalised.
    virtual void setCustomization(const GamepadCustomization& normalized) = 0;
    // Receives every commit of the setups, after the editor stored them.
    virtual void profilesChanged(const GamepadProfileList& profiles, const QUuid& selectedProfileID,
                                 const QUuid& defaultProfileID) = 0;
    // The host's own copy of a setup, as its list shares it; none by default. A host gives it when it keeps
    // the setups itself and, taking a document (`setCustomization`), also puts it into its active setup and
    // stores the setups: the editor then adopts that copy instead of committing the whole list again for one
    // document, and sharing it tells the host's next published list equal to its own without a look inside.
    virtual std::shared_ptr<const GamepadConfigurationProfile> heldProfile(const QUuid& profileID) const {
        Q_UNUSED(profileID);
        return nullptr;
    }
    // Records the undo step of a deletion of setups under the name, before the deletion changes anything;
    // false when the host records none, so the editor records its own.
    virtual bool registerProfileDeletionUndo(const QString& actionName,
                                             const GamepadProfileDeletion::Record& deletion) = 0;
    // A canvas gesture is about to write its first step: until `gestureDidEnd` its steps may be sent and
    // stored lazily, the latest one winning.
    virtual void gestureDidBegin() {}
    // A gesture (a drag, a slider) ended: what its steps wrote is made durable now. Its intermediate
    // steps may be stored lazily.
    virtual void gestureDidEnd() {}
    // Called after the editor reset the current setup's keypad to `document` (already written).
    virtual void reset(const GamepadCustomization& document) { Q_UNUSED(document); }
    // Launches the setup's attached application; false when the host does not launch applications.
    virtual bool launchProfileTarget(const QUuid& profileID) {
        Q_UNUSED(profileID);
        return false;
    }
    // The recorded shortcut text of a built-in button; none shows the default label.
    virtual std::optional<QString> defaultLabel(GameButton button) const {
        Q_UNUSED(button);
        return std::nullopt;
    }
};

}  // namespace tavelo
