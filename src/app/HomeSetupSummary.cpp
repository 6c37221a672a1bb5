/*
 * Derives what the dashboard shows about the setups, keeping no state between calls. activeProfile
 * comes first: its result feeds homeLayout, setupName and appearanceText, which fall back to the
 * published layout or a fixed text when there is no setup. previewAspectRatio and elementCount
 * then work on a plain layout, whichever source it came from.
 */
#include "app/HomeSetupSummary.h"

#include <algorithm>

#include "editor/GamepadInspectorTexts.h"
#include "model/GamepadResolvedControl.h"
#include "model/style/GamepadEditorDeviceFrame.h"

namespace tavelo {

std::optional<GamepadConfigurationProfile> HomeSetupSummary::activeProfile(const GamepadProfileList& profiles,
                                                                           const QUuid& activeID) {
    const auto match = std::find_if(profiles.begin(), profiles.end(),
                                    [&](const GamepadConfigurationProfile& p) { return p.id == activeID; });
    // The setup is returned by value, so changing the result leaves the list untouched.
    if (match != profiles.end())
        return *match;
    if (profiles.empty())
        return std::nullopt;
    return profiles.front();
}

GamepadCustomization HomeSetupSummary::homeLayout(const std::optional<GamepadConfigurationProfile>& active,
                                                  const GamepadCustomization& published) {
    if (!active)
        return published;
    return active->customizationForOrientation(GamepadEditorDeviceOrientation::landscape);
}

double HomeSetupSummary::previewAspectRatio(const GamepadCustomization& layout) {
    // A frame ID that resolves to nothing takes the default frame, so there is a ratio for every
    // layout.
    const GamepadEditorDeviceFrame frame = GamepadEditorDeviceFrame::resolve(layout.deviceCanvas.frameID)
                                               .value_or(GamepadEditorDeviceFrame::defaultFrame());
    const QSizeF portrait = frame.spec.portraitScreenPoints;
    const bool landscape = frame.orientation == GamepadEditorDeviceOrientation::landscape;
    // The frame's points are stored for portrait, so landscape swaps the sides: 402 x 874 gives
    // 874 / 402, about 2.17, while portrait gives about 0.46 and ends at the 1.35 floor.
    const double numerator = landscape ? portrait.height() : portrait.width();
    const double denominator = landscape ? portrait.width() : portrait.height();
    // A side of 1 or less is not divided by, which keeps zero out of the division.
    const double ratio = denominator > 1 ? numerator / denominator : numerator;
    return std::max(ratio, 1.35);
}

qint64 HomeSetupSummary::elementCount(const GamepadCustomization& layout,
                                      const GamepadCustomization::LabelProvider& labels) {
    return qint64(layout.resolvedControls(QSizeF(874, 402), labels).size());
}

QString HomeSetupSummary::summaryLine(qint64 elements, qint64 setups) {
    return QString::number(elements) + QStringLiteral(" elements • ") + QString::number(setups) +
           QStringLiteral(" saved setups");
}

QString HomeSetupSummary::setupName(const std::optional<GamepadConfigurationProfile>& active) {
    return active ? active->name : QStringLiteral("Current Setup");
}

QString HomeSetupSummary::appearanceText(const std::optional<GamepadConfigurationProfile>& active,
                                         const GamepadCustomization& published) {
    // Read from the setup's own customization rather than through homeLayout, so the landscape
    // layout has no say here.
    const GamepadColorSchemePreference preference =
        active ? active->customization.colorSchemePreference : published.colorSchemePreference;
    return colorSchemeOptionTitle(preference);
}

QString HomeSetupSummary::menuSymbol(const QUuid& setupID, const QUuid& activeID, const QUuid& defaultID) {
    // A setup that is both active and default shows the checkmark, not the star.
    if (setupID == activeID)
        return QStringLiteral("checkmark.circle.fill");
    if (setupID == defaultID)
        return QStringLiteral("star.fill");
    return QStringLiteral("rectangle.grid.2x2");
}

}  // namespace tavelo
