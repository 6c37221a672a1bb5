/*
 * Keeps the rules of one keypad element: its fixed built-in id, its normal form, its output
 * bindings and its JSON form. The primary part's binding lives in its own field and those of the
 * other parts in a map, a split that outputFor() and setOutput() hide from callers. A part without
 * output is stored as absent: setOutput() never stores an empty binding, and normalized() removes
 * those that arrived another way, such as through decoding, which does not normalise.
 */
#include "model/KeypadElement.h"

#include "model/ControlKindRules.h"
#include "model/ControlLabel.h"

namespace tavelo {

// Derives the same id for a button each time from its enum position: position 0 ends in 101,
// position 5 in 106. The text leaves room for exactly three digits, and a changed position would
// change the id.
QUuid KeypadElement::builtInElementID(GameButton button) {
    const int suffix = 101 + int(enumPosition(button));
    return QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000%1").arg(suffix));
}

KeypadElement KeypadElement::normalized() const {
    KeypadElement result = *this;
    result.label = normalizedControlLabel(label);
    result.layout = layout.normalized();
    if (result.output && result.output->isEmpty())
        result.output.reset();
    std::erase_if(result.partOutputs, [](const auto& entry) { return entry.second.isEmpty(); });

    // Starts from this element's own settings but takes the shape from the normalised layout, so
    // the layout has to be done first. normalizeFor() changes the bundle in place, and the four
    // parts are then copied back.
    ControlKindSettings settings{joystickMapping, joystickOutputSettings, triggerSettings, trackpadSettings};
    settings.normalizeFor(kind, result.layout.shape);
    result.joystickMapping = settings.joystickMapping;
    result.joystickOutputSettings = settings.joystickOutputSettings;
    result.triggerSettings = settings.triggerSettings;
    result.trackpadSettings = settings.trackpadSettings;

    // Comes after the settings because their normalised form may supply the label. Next in line is
    // the default label of the legacy slot, and "Button" when there is none.
    if (result.label.isEmpty()) {
        if (auto fallback = settings.fallbackLabel(kind)) {
            result.label = *fallback;
        } else {
            result.label = legacySlot ? defaultKeypadLabel(*legacySlot) : QStringLiteral("Button");
        }
    }
    return result;
}

std::optional<KeypadElementOutputBinding> KeypadElement::outputFor(KeypadElementInputPart part) const {
    if (part == KeypadElementInputPart::primary)
        return output;
    const auto found = partOutputs.find(part);
    // No entry in the map means the part has no output.
    if (found == partOutputs.end())
        return std::nullopt;
    return found->second;
}

void KeypadElement::setOutput(const std::optional<KeypadElementOutputBinding>& binding,
                              KeypadElementInputPart part) {
    // No binding and an empty binding mean the same: remove what is stored for the part.
    const bool clears = !binding || binding->isEmpty();
    if (part == KeypadElementInputPart::primary) {
        output = clears ? std::nullopt : binding;
    } else if (clears) {
        partOutputs.erase(part);
    } else {
        // Replaces an earlier binding of the same part. The binding surely holds a value here, as
        // a missing one was handled as clearing.
        partOutputs.insert_or_assign(part, *binding);
    }
}

}  // namespace tavelo

namespace tavelo::json {

using PartOutputs = std::map<KeypadElementInputPart, KeypadElementOutputBinding>;

KeypadElement JsonCodec<KeypadElement>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader r(value, path);
    KeypadElement element;
    element.id = r.required<QUuid>(QLatin1StringView("id"));
    element.label = r.required<QString>(QLatin1StringView("label"));
    element.kind = r.required<GamepadCustomControlKind>(QLatin1StringView("kind"));
    element.layout = r.required<GamepadButtonCustomization>(QLatin1StringView("layout"));
    element.builtInButton = r.optional<GameButton>(QLatin1StringView("builtInButton"));
    element.legacySlot = r.optional<GameButton>(QLatin1StringView("legacySlot"));
    element.output = r.optional<KeypadElementOutputBinding>(QLatin1StringView("output"));
    // Required even when no part has an output, unlike the optional fields around it; encode()
    // matches this by writing the map unconditionally.
    element.partOutputs = r.required<PartOutputs>(QLatin1StringView("partOutputs"));
    element.joystickMapping = r.optional<GamepadJoystickMapping>(QLatin1StringView("joystickMapping"));
    element.joystickOutputSettings =
        r.optional<GamepadJoystickOutputSettings>(QLatin1StringView("joystickOutputSettings"));
    element.triggerSettings = r.optional<GamepadTriggerSettings>(QLatin1StringView("triggerSettings"));
    element.trackpadSettings = r.optional<GamepadTrackpadSettings>(QLatin1StringView("trackpadSettings"));
    return element;
}

// Writes the element as it stands, so normalise it first if empty bindings or an empty label
// should not reach the output.
QJsonValue JsonCodec<KeypadElement>::encode(const KeypadElement& element) {
    ObjectWriter w;
    w.set(QLatin1StringView("id"), element.id);
    w.set(QLatin1StringView("label"), element.label);
    w.set(QLatin1StringView("kind"), element.kind);
    w.set(QLatin1StringView("layout"), element.layout);
    w.setOptional(QLatin1StringView("builtInButton"), element.builtInButton);
    w.setOptional(QLatin1StringView("legacySlot"), element.legacySlot);
    w.setOptional(QLatin1StringView("output"), element.output);
    w.set(QLatin1StringView("partOutputs"), element.partOutputs);
    w.setOptional(QLatin1StringView("joystickMapping"), element.joystickMapping);
    w.setOptional(QLatin1StringView("joystickOutputSettings"), element.joystickOutputSettings);
    w.setOptional(QLatin1StringView("triggerSettings"), element.triggerSettings);
    w.setOptional(QLatin1StringView("trackpadSettings"), element.trackpadSettings);
    return w.take();
}

}  // namespace tavelo::json
