/*
 * Makes the rows of the Layers list in two steps: the first gathers what the rows depend on from a
 * document, the second turns that into titles, subtitles and symbols and sorts the rows by layer.
 * Because the gathered sources can be compared, a caller can tell whether the rows need making
 * again without making them. The overload that takes a document runs both steps in turn. The
 * gathering step and hasComponentItems share one test for the built-in controls, so they agree on
 * whether those give rows.
 */
#include "editor/GamepadEditorComponentItems.h"

#include <algorithm>
#include <map>

#include "editor/GamepadControlSelection.h"
#include "model/ControlLabel.h"
#include "protocol/GameButton.h"

namespace tavelo {

namespace {

QString faceLabel(GameButton button, const GamepadComponentItemSources::FaceLabel& face) {
    return resolvedControlLabel(button, face.labelOverride, face.fallback);
}

// Settings are optional, so each kind has an answer without them: a joystick reads as 4 directions
// and a trigger as Right Trigger.
QString customSubtitle(const GamepadCustomButton& control) {
    switch (control.controlKind) {
        case GamepadCustomControlKind::joystick: {
            const auto target = control.joystickOutputSettings
                                    ? control.joystickOutputSettings->normalized().analogTarget
                                    : GamepadJoystickAnalogTarget::none;
            if (target == GamepadJoystickAnalogTarget::leftStick)
                return QStringLiteral("Joystick → Left analog stick");
            if (target == GamepadJoystickAnalogTarget::rightStick)
                return QStringLiteral("Joystick → Right analog stick");
            return QStringLiteral("Joystick → 4 directions");
        }
        case GamepadCustomControlKind::trigger: {
            const bool left = control.triggerSettings &&
                              control.triggerSettings->normalized().target == VirtualGamepadTrigger::left;
            return left ? QStringLiteral("Trigger → Left Trigger")
                        : QStringLiteral("Trigger → Right Trigger");
        }
        case GamepadCustomControlKind::trackpad:
            return QStringLiteral("Trackpad → cursor, click, scroll");
        case GamepadCustomControlKind::button:
            // Leaves the switch so that the return below also covers a value outside the
            // enumerators.
            break;
    }
    return QStringLiteral("Shape → ") + defaultLabel(control.mappedButton);
}

QString customSymbol(GamepadCustomControlKind kind) {
    switch (kind) {
        case GamepadCustomControlKind::joystick:
            return QStringLiteral("circle.grid.cross");
        case GamepadCustomControlKind::trigger:
            return QStringLiteral("slider.horizontal.3");
        case GamepadCustomControlKind::trackpad:
            return QStringLiteral("rectangle.and.hand.point.up.left");
        case GamepadCustomControlKind::button:
            break;
    }
    return QStringLiteral("plus.square.fill");
}

}  // namespace

GamepadComponentItemSources componentItemSources(const GamepadCustomization& document,
                                                 const GamepadCustomization::LabelProvider& labels) {
    // With no label provider the fallback stays empty and the provider is not called.
    const auto face = [&](GameButton button) {
        return GamepadComponentItemSources::FaceLabel{document.labelOverride(button),
                                                      labels ? labels(button) : std::nullopt};
    };
    GamepadComponentItemSources sources;
    if (hasVisibleBuiltInControls(document)) {
        // One visible built-in control brings in the whole set, so a hidden one still gets a row,
        // with its flag set.
        for (const GameButton button : GamepadCustomization::builtInButtons()) {
            const GamepadButtonCustomization layout = document.layout(button);
            sources.builtIns.push_back({button, face(button), layout.isHidden, layout.isLocationLocked});
        }
    }
    sources.customs.reserve(document.customButtons.size());
    for (const GamepadCustomButton& stored : document.customButtons) {
        sources.customs.push_back({stored, face(stored.mappedButton)});
        // Refers to the copy just added, so the document keeps its centres. Without the reset,
        // moving a control would make the sources differ although its row stays the same.
        GamepadButtonCustomization& layout = sources.customs.back().control.layout;
        layout.centerX.reset();
        layout.centerY.reset();
    }
    sources.layerOrder = document.currentLayerOrder();
    return sources;
}

std::vector<GamepadEditorComponentItem> componentItems(const GamepadComponentItemSources& sources) {
    std::vector<GamepadEditorComponentItem> items;
    items.reserve(sources.builtIns.size() + sources.customs.size());
    for (const GamepadComponentItemSources::BuiltIn& builtIn : sources.builtIns) {
        const auto identity = GamepadControlIdentity::builtin(builtIn.button);
        QString face = faceLabel(builtIn.button, builtIn.face);
        // A braced list is evaluated from left to right, so the title is made from the face label
        // before that label is moved into the subtitle.
        items.push_back({identity, controlTitle(identity, face), std::move(face),
                         QStringLiteral("diamond.fill"), builtIn.isHidden, builtIn.isLocationLocked});
    }
    for (const GamepadComponentItemSources::Custom& custom : sources.customs) {
        // The sources hold the control as stored; it is normalized only here, on a copy, so the
        // label, kind and flags below all come from the normalized form.
        const GamepadCustomButton control = custom.control.normalized();
        // A label that normalizes to nothing counts as none, and the face label of the mapped
        // button's slot takes its place.
        QString face = normalizedControlLabel(control.label);
        if (face.isEmpty())
            face = faceLabel(control.mappedButton, custom.slotFace);
        const auto identity = GamepadControlIdentity::custom(control.id);
        items.push_back({identity, controlTitle(identity, face), customSubtitle(control),
                         customSymbol(control.controlKind), control.layout.isHidden,
                         control.layout.isLocationLocked});
    }
    const std::vector<GamepadControlIdentity>& order = sources.layerOrder;
    std::map<GamepadControlIdentity, std::size_t> layerIndex;
    // emplace keeps the first entry, so an identity listed twice keeps its earlier place: in the
    // order A, B, A, the index of A is 0.
    for (std::size_t i = 0; i < order.size(); ++i)
        layerIndex.emplace(order[i], i);
    const auto indexOf = [&](const GamepadEditorComponentItem& item) {
        const auto found = layerIndex.find(item.identity);
        // A control missing from the layer order gets an index one past the last, so with 3
        // entries it gets 3 and sorts after the listed ones.
        return found == layerIndex.end() ? order.size() : found->second;
    };
    // Controls missing from the layer order share an index and go by title, compared by character
    // code and not by the rules of a language. If the titles match as well, the stable sort keeps
    // the order of adding, built-in controls before custom ones.
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        const std::size_t ia = indexOf(a);
        const std::size_t ib = indexOf(b);
        if (ia != ib)
            return ia < ib;
        return a.title < b.title;
    });
    return items;
}

std::vector<GamepadEditorComponentItem> componentItems(const GamepadCustomization& document,
                                                       const GamepadCustomization::LabelProvider& labels) {
    return componentItems(componentItemSources(document, labels));
}

bool hasComponentItems(const GamepadCustomization& document) {
    // The cheap check comes first: a single custom control is enough, hidden or not, and the
    // built-in controls are then not looked at.
    return !document.customButtons.empty() || hasVisibleBuiltInControls(document);
}

}  // namespace tavelo
