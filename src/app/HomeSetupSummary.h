#pragma once

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadProfileList.h"

namespace tavelo {

// The home dashboard's view of the setups: which one is active, the layout it shows and the texts about it.
struct HomeSetupSummary {
    // The setup named by `activeID`, else the first setup; none for an empty list.
    static std::optional<GamepadConfigurationProfile> activeProfile(const GamepadProfileList& profiles,
                                                                    const QUuid& activeID);
    // The active setup's landscape layout; the published layout unchanged when there is no setup.
    static GamepadCustomization homeLayout(const std::optional<GamepadConfigurationProfile>& active,
                                           const GamepadCustomization& published);
    // Width over height of the layout's device canvas; portrait frames count as 1.35.
    static double previewAspectRatio(const GamepadCustomization& layout);
    // Placed controls on the fixed 874 x 402 canvas, whatever the layout's own frame.
    static qint64 elementCount(const GamepadCustomization& layout,
                               const GamepadCustomization::LabelProvider& labels);
    // "<n> elements • <m> saved setups".
    static QString summaryLine(qint64 elements, qint64 setups);
    // The setup name, or "Current Setup" without one.
    static QString setupName(const std::optional<GamepadConfigurationProfile>& active);
    // "System", "Light" or "Dark" for the active setup's main layout, else the published layout.
    static QString appearanceText(const std::optional<GamepadConfigurationProfile>& active,
                                  const GamepadCustomization& published);
    // The switcher's symbol for a setup: active before default before plain.
    static QString menuSymbol(const QUuid& setupID, const QUuid& activeID, const QUuid& defaultID);
};

}  // namespace tavelo
