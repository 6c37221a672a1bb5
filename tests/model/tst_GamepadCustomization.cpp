/*
 * Checks the whole keypad document: reading, normalising and writing it, and the migration of
 * older stored forms. Reading keeps values as stored; normalized() cleans them and rebuilds the
 * element list from the built-in buttons and the custom controls. Encoding normalises some parts
 * on its own, while a separate writer omits that work and therefore needs a document that is
 * already normalised. Two rules run through the tests: normalising twice gives the same as once,
 * and a normalised document survives writing and reading. Fixtures pass through the decode and
 * encode helpers, and random edit sequences extend the fixed cases.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include "model/ControlLabel.h"
#include "model/DocumentWithEveryField.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadCustomizationNormalizedCoding.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::json;
using namespace tavelo::testing;

namespace {

const QUuid kX = QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
const QUuid kY = QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

// For fixtures that must be valid: a text that does not decode aborts the program with the
// decoder's message. Tests that expect a refusal call decodeJson themselves.
GamepadCustomization decode(const QByteArray& text) {
    Result<GamepadCustomization> decoded = decodeJson<GamepadCustomization>(text);
    if (!decoded)
        qFatal("fixture does not decode: %s", qPrintable(decoded.error()));
    return *decoded;
}

QJsonObject encode(const GamepadCustomization& document) {
    return JsonCodec<GamepadCustomization>::encode(document).toObject();
}

// The label defaults to a non-blank one, so that tests which are not about labels do not run into
// the fallback names.
GamepadCustomButton customControl(const QUuid& id, GamepadCustomControlKind kind,
                                  GameButton slot = GameButton::custom1,
                                  QString label = QStringLiteral("K")) {
    GamepadCustomButton control;
    control.id = id;
    control.controlKind = kind;
    control.mappedButton = slot;
    control.label = std::move(label);
    return control;
}

// Pads the number with zeros to twelve decimal digits, so 10 gives an identifier ending in
// 000000000010. The legacy fixture spells its identifiers the same way, which lets its test refer
// to them by number.
QUuid numberedID(int n) {
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

KeypadElementOutputBinding binding(VirtualGamepadButton button) {
    KeypadElementOutputBinding result;
    result.gamepadButtons = {button};
    return result;
}

// A stored document of an older helper: no elements, over-limit and duplicate custom controls, untrimmed
// labels, out-of-range numbers, a frame named by its alias, stale metadata and a messy style library.
const QByteArray kLegacyDocument = R"({
    "deviceCanvas": {"frameID": "  iPhone 16 Plus portrait "},
    "backgroundDarkColor": {"red": 1.5, "green": -0.2, "blue": 0.5, "alpha": 2},
    "backgroundFillStyle": {"kind": "gradient", "gradient": {"type": "linear", "angleDegrees": 725,
        "stops": [{"offset": 2, "color": {"red": 0.1, "green": 0.2, "blue": 0.3, "alpha": 1}}]}},
    "labelOverrides": ["jump", "  Fire!  ", "map", "   ", "dash", "  abcdefghijk lmnop", "custom3", "Slot"],
    "buttonCustomizations": [
        "up", {"centerX": 1.4, "widthScale": 20, "rotationDegrees": 540},
        "down", {"widthScale": 1.0},
        "left", {"isHidden": true},
        "custom2", {"shape": "star"}],
    "customButtons": [
        {"id": "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "mappedButton": "custom3", "label": "   ",
         "controlKind": "button"},
        {"id": "00000000-0000-4000-8000-000000000001", "controlKind": "joystick", "label": ""},
        {"id": "00000000-0000-4000-8000-000000000002", "controlKind": "joystick"},
        {"id": "00000000-0000-4000-8000-000000000003", "controlKind": "joystick"},
        {"id": "00000000-0000-4000-8000-000000000004", "controlKind": "trackpad",
         "trackpadSettings": {"sensitivity": 9, "scrollSensitivity": 0, "tapToClick": true,
                              "twoFingerScroll": false, "naturalScrolling": true}},
        {"id": "00000000-0000-4000-8000-000000000005", "controlKind": "trackpad"},
        {"id": "00000000-0000-4000-8000-000000000005", "controlKind": "button"},
        {"id": "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "controlKind": "button", "label": "dup"},
        {"id": "00000000-0000-4000-8000-000000000006", "controlKind": "trigger", "label": "",
         "triggerSettings": {"target": "left", "orientation": "vertical", "deadZone": 2, "sensitivity": 1,
                             "sendsDigitalButton": false, "digitalThreshold": 0.5}},
        {"id": "00000000-0000-4000-8000-000000000007", "controlKind": "button", "label": "Seven",
         "layout": {"isHidden": true}},
        {"id": "00000000-0000-4000-8000-000000000008", "controlKind": "button", "label": "Eight"},
        {"id": "00000000-0000-4000-8000-000000000009", "controlKind": "button", "label": "Nine"},
        {"id": "00000000-0000-4000-8000-000000000010", "controlKind": "button", "label": "Ten"},
        {"id": "00000000-0000-4000-8000-000000000011", "controlKind": "button", "label": "Eleven"},
        {"id": "00000000-0000-4000-8000-000000000012", "controlKind": "button", "label": "Twelve"}],
    "designMetadata": {"schemaVersion": 0, "layerOrder": ["map", "map", "custom.00000000-0000-4000-8000-0000000000FF", "up"],
        "groups": [], "grid": {"showsGrid": false, "snapToGrid": false, "snapToObjects": true, "gridSize": 2,
        "snapTolerance": 6}, "guides": [], "tags": [" b", "a", "a"], "notes": "  "},
    "styleLibrary": {"styles": []},
    "updatedAt": 1767000000000
})";

}  // namespace

class tst_GamepadCustomization : public QObject {
    Q_OBJECT

private slots:
    void emptyObjectDecodesToTheDefault() {
        QCOMPARE(decode("{}"), GamepadCustomization::defaultValue());
        // An explicit null is read like an absent key, for plain values and for the element list
        // alike.
        QCOMPARE(decode(R"({"accentStyle":null,"showsButtonLabels":null,"elements":null})"),
                 GamepadCustomization::defaultValue());
    }

    // The maps keyed by button are stored as flat arrays of alternating keys and values. An object
    // in that place is therefore refused, and so is an odd length, which leaves a key without a
    // value. The expected text is the start of the message: the path of the bad value, with an
    // index inside arrays.
    void decodingRejectsBadValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("label overrides as object")
            << QByteArray(R"({"labelOverrides":{"jump":"A"}})") << QStringLiteral("labelOverrides:");
        QTest::newRow("label overrides of odd length")
            << QByteArray(R"({"labelOverrides":["jump","A","map"]})") << QStringLiteral("labelOverrides:");
        QTest::newRow("unknown accent")
            << QByteArray(R"({"accentStyle":"teal"})") << QStringLiteral("accentStyle:");
        QTest::newRow("unknown layout mode")
            << QByteArray(R"({"layoutMode":"lefty"})") << QStringLiteral("layoutMode:");
        QTest::newRow("labels flag as text")
            << QByteArray(R"({"showsButtonLabels":"yes"})") << QStringLiteral("showsButtonLabels:");
        QTest::newRow("fractional time stamp")
            << QByteArray(R"({"updatedAt":1.5})") << QStringLiteral("updatedAt:");
        QTest::newRow("element without id")
            << QByteArray(R"({"elements":[{"label":"A","kind":"button","layout":{},"partOutputs":[]}]})")
            << QStringLiteral("elements[0].id:");
        QTest::newRow("unknown button key") << QByteArray(R"({"buttonCustomizations":["turbo",{}]})")
                                            << QStringLiteral("buttonCustomizations[0]:");
    }
    void decodingRejectsBadValues() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const Result<GamepadCustomization> decoded = decodeJson<GamepadCustomization>(json);
        QVERIFY(!decoded);
        QVERIFY2(decoded.error().startsWith(error), qPrintable(decoded.error()));
    }

    // A document with every field set comes back equal from its JSON: no field is left out of the coding.
    void everyFieldSurvivesARoundTrip() {
        const GamepadCustomization document = documentWithEveryField();
        // A field still at its default would come back equal even if the coding forgot it. The
        // fixture is therefore checked first, and the failure message names the first such field.
        // A newly added field has to be set in the fixture too.
        const std::vector<const char*> unset = fieldsAtDefault(document);
        QVERIFY2(unset.empty(), unset.empty() ? "" : unset.front());
        QCOMPARE(decode(compactJson(encode(document))), document);
    }

    // Decoding does not clean anything: the blank frame id, the red of 1.5 and the padded label
    // all arrive unchanged. Code that needs valid values has to call normalized() after reading.
    void decodingKeepsValuesAsStored() {
        const GamepadCustomization d = decode(R"({"deviceCanvas":{"frameID":"  "},
            "backgroundDarkColor":{"red":1.5,"green":0,"blue":0,"alpha":1},"labelOverrides":["jump","  x  "]})");
        QCOMPARE(d.deviceCanvas.frameID, QStringLiteral("  "));
        QCOMPARE(d.backgroundDarkColor->red, 1.5);
        QCOMPARE(d.labelOverrides.at(GameButton::jump), QStringLiteral("  x  "));
    }

    void encodingNormalisesTheDerivedParts() {
        GamepadCustomization d;
        d.deviceCanvas.frameID = QStringLiteral("   ");
        d.backgroundDarkColor = GamepadRGBAColor{1.5, 0, 0, 1};
        d.labelOverrides[GameButton::jump] = QStringLiteral("  kept as stored  ");
        const QJsonObject json = encode(d);

        // A blank frame id is written as the default frame and colours are limited to 1, but the
        // label override goes out with its blanks. The source document is left as it was, as the
        // red of 1.5 further down shows.
        QCOMPARE(json.value(u"deviceCanvas").toObject().value(u"frameID").toString(),
                 QStringLiteral("iphone-17-pro-landscape"));
        QCOMPARE(json.value(u"backgroundDarkColor").toObject().value(u"red").toDouble(), 1.0);
        QCOMPARE(d.backgroundDarkColor->red, 1.5);
        QCOMPARE(json.value(u"labelOverrides").toArray(),
                 (QJsonArray{QStringLiteral("jump"), QStringLiteral("  kept as stored  ")}));
        // Empty collections are not all handled alike: custom controls are written as an empty
        // array, while absent libraries and metadata get no key.
        QCOMPARE(json.value(u"customButtons").toArray(), QJsonArray());
        QCOMPARE(json.value(u"updatedAt").toInteger(), 0);
        QVERIFY(!json.contains(u"styleLibrary"));
        QVERIFY(!json.contains(u"assetLibrary"));
        QVERIFY(!json.contains(u"designMetadata"));

        // The default document is written with the ten built-in elements it gets when normalised.
        const QJsonArray elements = json.value(u"elements").toArray();
        // The elements are made during encoding, since the document in memory has none. Their
        // fixed identifiers run in button order from the one ending in 101 to the one ending in
        // 110.
        QCOMPARE(elements.size(), 10);
        QCOMPARE(elements.first().toObject().value(u"id").toString(),
                 QStringLiteral("00000000-0000-0000-0000-000000000101"));
        QCOMPARE(elements.last().toObject().value(u"id").toString(),
                 QStringLiteral("00000000-0000-0000-0000-000000000110"));
    }

    // A frame may be stored by its display name and is resolved to its identifier, both in
    // encoding and in normalising. A name that matches no frame gives the default frame, not an
    // error.
    void encodingResolvesAnotherFormOfAFrame() {
        GamepadCustomization d;
        d.deviceCanvas.frameID = QStringLiteral("iPhone 16 Plus portrait");
        QCOMPARE(encode(d).value(u"deviceCanvas").toObject().value(u"frameID").toString(),
                 QStringLiteral("iphone-16-plus-portrait"));
        QCOMPARE(d.normalized().deviceCanvas.frameID, QStringLiteral("iphone-16-plus-portrait"));
        d.deviceCanvas.frameID = QStringLiteral("no such phone");
        QCOMPARE(d.canonicalFrameID(), QStringLiteral("iphone-17-pro-landscape"));
    }

    void encodingLeavesOutEmptyElementsAndLibraries() {
        // All built-in buttons of this keypad are hidden and it has no custom controls, so there
        // is nothing to make elements from. The library holds one style that is dropped, which
        // leaves it empty, so its key is omitted too and reading restores the empty library.
        GamepadCustomization d = GamepadCustomization::makeDefaultKeypad();
        GamepadStyleToken dropped;  // no identifier, no name: normalisation drops it
        d.styleLibrary.styles.push_back(dropped);
        const QJsonObject json = encode(d);
        QVERIFY(!json.contains(u"elements"));
        QVERIFY(!json.contains(u"styleLibrary"));
        QCOMPARE(decode(QJsonDocument(json).toJson()).styleLibrary, GamepadStyleLibrary::empty());
    }

    // The order of builtInButtons() decides the order of the elements, and later tests index
    // elements by it. The elements carry no centre, so a button that was never moved stays
    // distinguishable from one with a stored place.
    void defaultNormalisesToTenBuiltInElements() {
        const GamepadCustomization d = GamepadCustomization::defaultValue().normalized();
        QCOMPARE(d.elements.size(), std::size_t(10));
        for (std::size_t i = 0; i < 10; ++i) {
            const KeypadElement& e = d.elements[i];
            const GameButton button = GamepadCustomization::builtInButtons()[i];
            QCOMPARE(e.id, KeypadElement::builtInElementID(button));
            QCOMPARE(e.label, defaultKeypadLabel(button));
            QCOMPARE(e.kind, GamepadCustomControlKind::button);
            QCOMPARE(e.builtInButton, button);
            QCOMPARE(e.legacySlot, button);
            QVERIFY(!e.layout.centerX && !e.layout.isHidden);
        }
    }

    // A built-in element is put together from several sources. Identifier, outputs and legacy slot
    // come from the stored element, while the label comes from the override and the layout from
    // the button's entry, so the stored label Old is lost to Fire. An element that belongs to
    // neither a built-in button nor a custom control is removed.
    void builtInElementsKeepIdentityAndBindings() {
        GamepadCustomization d;
        d.labelOverrides[GameButton::jump] = QStringLiteral("Fire");
        GamepadButtonCustomization moved;
        moved.centerX = 0.3;
        d.buttonCustomizations[GameButton::jump] = moved;
        KeypadElement older;
        older.id = kY;
        older.label = QStringLiteral("Old");
        older.builtInButton = GameButton::jump;
        older.output = binding(VirtualGamepadButton::east);
        KeypadElement stored = older;
        stored.id = kX;
        stored.output = binding(VirtualGamepadButton::south);
        stored.partOutputs[KeypadElementInputPart::triggerDigital] = binding(VirtualGamepadButton::north);
        stored.legacySlot = GameButton::custom2;
        KeypadElement dangling;
        dangling.id = numberedID(99);
        dangling.label = QStringLiteral("Gone");
        d.elements = {older, stored, dangling};

        const GamepadCustomization n = d.normalized();
        QCOMPARE(n.elements.size(), std::size_t(10));
        // Index 4 is jump's position in the order of the built-in buttons.
        const KeypadElement& jump = n.elements[4];
        QCOMPARE(jump.builtInButton, GameButton::jump);
        QCOMPARE(jump.id, kX);  // the later of the two stored jump elements
        QCOMPARE(jump.output, binding(VirtualGamepadButton::south));
        QCOMPARE(jump.partOutputs.size(), std::size_t(1));
        QCOMPARE(jump.legacySlot, GameButton::custom2);
        QCOMPARE(jump.label, QStringLiteral("Fire"));
        QCOMPARE(jump.layout.centerX, 0.3);
        QVERIFY(!n.element(numberedID(99)));
        QVERIFY(!n.element(kY));
    }

    void hiddenBuiltInButtonHasNoElementButKeepsItsEntry() {
        GamepadCustomization d;
        GamepadButtonCustomization hidden;
        hidden.isHidden = true;
        d.buttonCustomizations[GameButton::left] = hidden;
        const GamepadCustomization n = d.normalized();
        QCOMPARE(n.elements.size(), std::size_t(9));
        // The entry has to outlive the element, because it is the only record that the button is
        // hidden. Without it the next normalisation would show the button again.
        QVERIFY(n.buttonCustomizations.contains(GameButton::left));
        QVERIFY(!n.elementForIdentity(GamepadControlIdentity::builtin(GameButton::left)));
    }

    // At most two joysticks and ten custom controls are kept. Of the fourteen here the third
    // joystick is skipped without using up a place, so the kept ones are 1, 2, 4 and 5 to 11. With
    // the ten built-in buttons that makes twenty elements.
    void customControlsAreLimited() {
        GamepadCustomization d;
        d.customButtons = {customControl(numberedID(1), GamepadCustomControlKind::joystick),
                           customControl(numberedID(2), GamepadCustomControlKind::joystick),
                           customControl(numberedID(3), GamepadCustomControlKind::joystick),
                           customControl(numberedID(4), GamepadCustomControlKind::trigger)};
        for (int i = 5; i <= 14; ++i)
            d.customButtons.push_back(customControl(numberedID(i), GamepadCustomControlKind::button));
        const GamepadCustomization n = d.normalized();
        QCOMPARE(n.customButtons.size(), std::size_t(10));
        QCOMPARE(n.customButtons[2].id, numberedID(4));  // the third joystick is skipped, the rest considered
        QCOMPARE(n.customButtons.back().id, numberedID(11));
        QCOMPARE(n.elements.size(), std::size_t(20));
    }

    // Control 2 is a second trackpad and exceeds the limit of one. The button that repeats its
    // identifier is dropped all the same: an identifier counts as used even when its first owner
    // is not kept. Only the trackpad with identifier 1 remains.
    void duplicateIdentifiersKeepTheFirstControl() {
        GamepadCustomization d;
        d.customButtons = {customControl(numberedID(1), GamepadCustomControlKind::trackpad),
                           customControl(numberedID(2), GamepadCustomControlKind::trackpad),
                           customControl(numberedID(2), GamepadCustomControlKind::button),
                           customControl(numberedID(1), GamepadCustomControlKind::button)};
        const GamepadCustomization n = d.normalized();
        QCOMPARE(n.customButtons.size(), std::size_t(1));
        QCOMPARE(n.customButtons.front().controlKind, GamepadCustomControlKind::trackpad);
    }

    void labelOverridesAreCleaned_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("normalized");  // empty: dropped
        QTest::newRow("blanks") << QStringLiteral("   ") << QString();
        QTest::newRow("padded long word")
            << QStringLiteral("  abcdefghijklmnop") << QStringLiteral("abcdefghijkl");
        // The twelfth character is the space, so the cut leaves a trailing blank that is removed
        // as well, giving eleven letters.
        QTest::newRow("cut ends on a blank")
            << QStringLiteral("abcdefghijk lmnop") << QStringLiteral("abcdefghijk");
        // The limit of twelve counts what a reader sees as one character. A flag consists of two
        // code points and four UTF-16 units, so a cut by code units would keep three flags instead
        // of twelve.
        QTest::newRow("graphemes") << QStringLiteral("🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪")
                                   << QStringLiteral("🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪🇩🇪");
    }
    void labelOverridesAreCleaned() {
        QFETCH(QString, stored);
        QFETCH(QString, normalized);
        GamepadCustomization d;
        d.labelOverrides[GameButton::custom4] = stored;
        const GamepadCustomization n = d.normalized();
        if (normalized.isEmpty()) {
            QVERIFY(n.labelOverrides.empty());
        } else {
            QCOMPARE(n.labelOverrides.at(GameButton::custom4), normalized);
            // Cleaning a cleaned label must not shorten it further.
            QCOMPARE(n.normalized().labelOverrides, n.labelOverrides);
        }
    }

    // Element identifiers are unique, and the built-in button comes first. The custom control
    // stays in its own list but finds its identifier taken, so there are still ten elements and
    // the first is the up button.
    void customControlSharingABuiltInIdentifierGetsNoElement() {
        GamepadCustomization d;
        d.customButtons = {
            customControl(KeypadElement::builtInElementID(GameButton::up), GamepadCustomControlKind::button)};
        const GamepadCustomization n = d.normalized();
        QCOMPARE(n.customButtons.size(), std::size_t(1));
        QCOMPARE(n.elements.size(), std::size_t(10));
        QCOMPARE(n.elements.front().builtInButton, GameButton::up);
    }

    void legacySlotComesFromTheSlotOnlyWithoutStoredElements() {
        GamepadCustomization d;
        d.customButtons = {customControl(kX, GamepadCustomControlKind::button, GameButton::custom3)};
        GamepadCustomization n = d.normalized();
        // With no stored elements, the document is taken as an older one and the slot comes from
        // the control's mapped button.
        QCOMPARE(n.element(kX)->legacySlot, GameButton::custom3);

        // A document that has elements keeps the stored element's slot (none for a new control).
        GamepadCustomization withElements = n;
        withElements.customButtons.push_back(
            customControl(kY, GamepadCustomControlKind::button, GameButton::custom5));
        // The elements of n were copied along, so the document no longer counts as one without
        // elements. The new control has no stored element to take a slot from and gets none,
        // despite its custom5.
        QVERIFY(!withElements.normalized().element(kY)->legacySlot);

        // After every element is removed the next normalisation takes the slot again.
        withElements.elements.clear();
        QCOMPARE(withElements.normalized().element(kY)->legacySlot, GameButton::custom5);
    }

    // The label of an unlabelled button is looked up by slot: custom3 has an override and gives
    // Slot, while custom4 has none and gives its default C4. Only the element receives that text.
    // The control's own label stays empty, so a later change of the override can still take
    // effect.
    void unlabelledCustomButtonTakesItsSlotsLabel() {
        GamepadCustomization d;
        d.labelOverrides[GameButton::custom3] = QStringLiteral("Slot");
        d.customButtons = {
            customControl(kX, GamepadCustomControlKind::button, GameButton::custom3, QStringLiteral(" ")),
            customControl(kY, GamepadCustomControlKind::button, GameButton::custom4, QString())};
        const GamepadCustomization n = d.normalized();
        QCOMPARE(n.element(kX)->label, QStringLiteral("Slot"));
        QCOMPARE(n.element(kY)->label, QStringLiteral("C4"));
        QCOMPARE(n.customButtons.front().label, QString());
    }

    void elementIdentifierTakenByAnotherButton() {
        // Two stored built-in elements sharing one identifier: the second button gets its own fixed
        // identifier at once, so the next normalisation changes nothing.
        GamepadCustomization d;
        KeypadElement up;
        up.id = kX;
        up.label = QStringLiteral("U");
        up.builtInButton = GameButton::up;
        KeypadElement down = up;
        down.builtInButton = GameButton::down;
        down.output = binding(VirtualGamepadButton::south);
        d.elements = {up, down};
        const GamepadCustomization n = d.normalized();
        QCOMPARE(n.elements.size(), std::size_t(10));
        QCOMPARE(n.elements[0].id, kX);
        QCOMPARE(n.elements[1].id, KeypadElement::builtInElementID(GameButton::down));
        // The second button could not claim the stored element, so the output binding saved with
        // it is not carried over.
        QVERIFY(!n.elements[1].output);
        QCOMPARE(n.normalized(), n);
    }

    // Repairing the layer order removes the second map and the control kY, which the document does
    // not have, and keeps the rest in sequence. Missing controls are then appended, built-in ones
    // in button order and custom ones last: map, up, down and so on to kX, eleven in total.
    void metadataIsRepairedAgainstTheControls() {
        GamepadCustomization d;
        d.customButtons = {customControl(kX, GamepadCustomControlKind::button)};
        GamepadDesignMetadata metadata;
        metadata.layerOrder = {GamepadControlIdentity::builtin(GameButton::map),
                               GamepadControlIdentity::builtin(GameButton::map),
                               GamepadControlIdentity::custom(kY),
                               GamepadControlIdentity::builtin(GameButton::up)};
        d.designMetadata = metadata;
        const GamepadCustomization n = d.normalized();
        QVERIFY(n.designMetadata);
        const auto& order = n.designMetadata->layerOrder;
        QCOMPARE(order.size(), std::size_t(11));
        QCOMPARE(order[0], GamepadControlIdentity::builtin(GameButton::map));
        QCOMPARE(order[1], GamepadControlIdentity::builtin(GameButton::up));
        QCOMPARE(order[2], GamepadControlIdentity::builtin(GameButton::down));
        QCOMPARE(order.back(), GamepadControlIdentity::custom(kX));
        // Normalising repairs metadata but does not create it for a document that has none.
        QVERIFY(!GamepadCustomization().normalized().designMetadata);
    }

    void normalisationKeepsTheDocumentSettings() {
        GamepadCustomization d;
        d.layoutMode = GamepadLayoutMode::southpaw;
        d.controlScale = GamepadControlScale::large;
        d.colorSchemePreference = GamepadColorSchemePreference::dark;
        d.accentStyle = GamepadAccentStyle::amber;
        d.showsButtonLabels = false;
        // The time stamp is carried through without a range check, so even a negative one is kept.
        d.updatedAt = -5;
        const GamepadCustomization n = d.normalized();
        QCOMPARE(n.layoutMode, d.layoutMode);
        QCOMPARE(n.controlScale, d.controlScale);
        QCOMPARE(n.colorSchemePreference, d.colorSchemePreference);
        QCOMPARE(n.accentStyle, d.accentStyle);
        QCOMPARE(n.showsButtonLabels, false);
        QCOMPARE(n.updatedAt, qint64(-5));
    }

    // Normalising twice changes nothing, and writing and reading a normalised document gives it back.
    void normalisationIsAFixedPoint_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray("{}");
        QTest::newRow("legacy document") << kLegacyDocument;
        // The numbers are extreme but finite, as JSON requires, and the rotations of -180 and 181
        // lie at or just past a half turn. The first stored element also disagrees with its
        // control: it says trigger where the control with the same identifier is a joystick.
        QTest::newRow("hostile numbers") << QByteArray(R"({
            "buttonCustomizations": ["jump", {"centerX": 1e308, "centerY": -1e308, "widthScale": 1e-9,
                "heightScale": 1e9, "rotationDegrees": -180, "cornerRadius": -4, "shadowStrength": 7}],
            "customButtons": [{"id": "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "controlKind": "joystick",
                "joystickOutputSettings": {"analogTarget": "none", "sendsDigitalDirections": false,
                "deadZone": 4, "sensitivity": -1, "invertX": true, "invertY": false, "snapToCardinal": true},
                "layout": {"rotationDegrees": 181, "shape": "star"}}],
            "elements": [{"id": "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "label": "   ", "kind": "trigger",
                "layout": {}, "partOutputs": [], "legacySlot": "custom7"},
                {"id": "00000000-0000-0000-0000-000000000105", "label": "x", "kind": "button", "layout": {},
                "partOutputs": [], "builtInButton": "jump"}]})");
    }
    void normalisationIsAFixedPoint() {
        QFETCH(QByteArray, json);
        const GamepadCustomization once = decode(json).normalized();
        QCOMPARE(once.normalized(), once);
        // The bytes are compared as well as the values, so a second save of a document that was
        // read back writes exactly the same text.
        const QByteArray written = compactJson(encode(once));
        const GamepadCustomization reread = decode(written).normalized();
        QCOMPARE(reread, once);
        QCOMPARE(compactJson(encode(reread)), written);
    }

    // The writer for normalised documents skips normalising and still writes the full writer's bytes; given
    // a document that is not normalised it would not, which is why it takes only what normalized() gave.
    void normalisedWriterGivesTheFullWritersBytes_data() {
        // The flag tells whether the document is normalised as soon as it is decoded. The empty
        // object is not, because it lacks the ten built-in elements. The document with every field
        // is, because its text comes from the full writer.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("storedNormalised");
        QTest::newRow("empty") << QByteArray("{}") << false;
        QTest::newRow("legacy document") << kLegacyDocument << false;
        QTest::newRow("untrimmed labels and a stale frame id")
            << QByteArray(R"({"labelOverrides": ["jump", " Fire ", "dash", ""],
                "deviceCanvas": {"frameID": "  iPhone 16 Plus portrait "}})")
            << false;
        QTest::newRow("every field") << compactJson(encode(documentWithEveryField())) << true;
    }
    void normalisedWriterGivesTheFullWritersBytes() {
        QFETCH(QByteArray, json);
        QFETCH(bool, storedNormalised);
        const GamepadCustomization stored = decode(json);
        const GamepadCustomization once = stored.normalized();
        const QByteArray full = compactJson(encode(once));
        QCOMPARE(compactJson(encodeNormalizedGamepadCustomization(once)), full);
        // Shows that the precondition matters: given the stored document directly, the quick
        // writer produces the full writer's text only in the rows flagged true.
        QCOMPARE(compactJson(encodeNormalizedGamepadCustomization(stored)) == full, storedNormalised);
    }

    // Documents made by sequences of edits, including ones that leave stored values out of range or
    // elements out of step, normalise to a fixed point that survives writing and reading.
    void fixedPointAfterEdits() {
        // The fixed seed makes the sequence repeatable, so a failing round occurs again on the
        // next run.
        QRandomGenerator random(20261214);
        for (int round = 0; round < 40; ++round) {
            GamepadCustomization d = GamepadCustomization::defaultValue();
            for (int step = 0; step < 12; ++step) {
                // Only six identifiers are in use, so twelve steps often meet an existing one:
                // adding repeats it, and removing or moving finds a control to act on.
                const QUuid id = numberedID(int(random.bounded(6)));
                // Drawn from all game buttons, not just the ten built-in ones, so edits also reach
                // custom slots that have no control on the keypad.
                const auto button = GameButton(random.bounded(int(gameButtonCount)));
                const auto identity = random.bounded(2) ? GamepadControlIdentity::builtin(button)
                                                        : GamepadControlIdentity::custom(id);
                switch (random.bounded(11)) {
                    case 0:
                        d.addCustomButton(id, random.bounded(2) ? std::optional(button) : std::nullopt);
                        break;
                    case 1:
                        d.addJoystick(id);
                        break;
                    case 2:
                        d.addTrigger(id);
                        break;
                    case 3:
                        d.addTrackpad(id);
                        break;
                    case 4:
                        // The floating point argument selects the overload that returns a double
                        // below 3. The centres run from -1 to just under 2, so many lie outside
                        // the range 0 to 1.
                        d.setCenter(identity, random.bounded(3.0) - 1, random.bounded(3.0) - 1);
                        break;
                    case 5:
                        // The text has 19 characters and the cut is between 0 and 18, which covers
                        // the empty label, a lone blank, and cuts next to the inner space.
                        d.setLabelOverride(
                            QStringLiteral(" abcdefghijk lmnop ").left(int(random.bounded(19))), button);
                        break;
                    case 6:
                        d.removeCustomControl(id);
                        break;
                    case 7:
                        d.bringLayerToFront(identity);
                        break;
                    case 8:
                        d.sendLayerBackward(identity);
                        break;
                    case 9:
                        // Writes to the map directly, past setLabelOverride, to leave an untrimmed
                        // label that is too long.
                        d.labelOverrides[button] = QStringLiteral("  x y z a b c d e f g  ");
                        break;
                    default:
                        d = d.normalized();
                        break;
                }
                // In about a quarter of the steps a random element is appended a second time,
                // giving the repeated identifiers that normalising has to resolve.
                if (random.bounded(4) == 0 && !d.elements.empty())
                    d.elements.push_back(d.elements[random.bounded(int(d.elements.size()))]);
            }
            const GamepadCustomization once = d.normalized();
            QCOMPARE(once.normalized(), once);
            QCOMPARE(decode(compactJson(encode(once))).normalized(), once);
            // The comparison is with the document before normalising, so hasSameContent must look
            // past what normalising alone changes, such as blanks around a label or a repeated
            // element.
            QVERIFY(once.hasSameContent(d));
        }
    }

    // Follows the legacy fixture through one normalisation and checks each repair in it. Three
    // label overrides remain of the four stored, since the one for map is blank. Numbers go to
    // their limits, so a centre of 1.4 becomes 1 and a width scale of 20 becomes 8, while a
    // rotation of 540 degrees loses a full turn and becomes 180.
    void legacyDocumentMigrates() {
        const GamepadCustomization n = decode(kLegacyDocument).normalized();
        QCOMPARE(n.deviceCanvas.frameID, QStringLiteral("iphone-16-plus-portrait"));
        QCOMPARE(*n.backgroundDarkColor, (GamepadRGBAColor{1, 0, 0.5, 1}));
        QCOMPARE(n.labelOverrides.size(), std::size_t(3));
        QCOMPARE(n.labelOverrides.at(GameButton::jump), QStringLiteral("Fire!"));
        QCOMPARE(n.labelOverrides.at(GameButton::dash), QStringLiteral("abcdefghijk"));
        // down's entry was the default and is dropped; custom2's entry stays but gives no control.
        QVERIFY(!n.buttonCustomizations.contains(GameButton::down));
        QCOMPARE(n.buttonCustomizations.at(GameButton::up).centerX, 1.0);
        QCOMPARE(n.buttonCustomizations.at(GameButton::up).widthScale, 8.0);
        QCOMPARE(n.buttonCustomizations.at(GameButton::up).rotationDegrees, 180.0);
        QVERIFY(n.buttonCustomizations.contains(GameButton::custom2));

        // Kept: X, joysticks 1 and 2, trackpad 4, trigger 6, buttons 7 to 11 (ten controls).
        std::vector<QUuid> kept;
        for (const GamepadCustomButton& control : n.customButtons)
            kept.push_back(control.id);
        // Dropped are the third joystick, the second trackpad, the button that repeats that
        // trackpad's identifier, the second control with identifier X, and button 12, which would
        // be the eleventh control.
        const std::vector<QUuid> expected{kX,
                                          numberedID(1),
                                          numberedID(2),
                                          numberedID(4),
                                          numberedID(6),
                                          numberedID(7),
                                          numberedID(8),
                                          numberedID(9),
                                          numberedID(10),
                                          numberedID(11)};
        QCOMPARE(kept, expected);
        QCOMPARE(n.customButtons[1].label, QStringLiteral("Joystick"));
        QCOMPARE(n.customButtons[3].trackpadSettings->sensitivity, 4.0);
        QCOMPARE(n.customButtons[4].triggerSettings->deadZone, 0.85);
        QCOMPARE(n.customButtons[4].label, QStringLiteral("LT"));

        // Nine visible built-in buttons (left is hidden), then one element per custom control.
        QCOMPARE(n.elements.size(), std::size_t(19));
        QCOMPARE(n.elementForIdentity(GamepadControlIdentity::builtin(GameButton::jump))->label,
                 QStringLiteral("Fire!"));
        // The control's label is blank and its mapped button is custom3, so the element takes the
        // override Slot. The fixture stores no elements, which is why the legacy slot is set as
        // well.
        const KeypadElement slotLabelled = *n.element(kX);
        QCOMPARE(slotLabelled.label, QStringLiteral("Slot"));
        QCOMPARE(slotLabelled.legacySlot, GameButton::custom3);
        // A hidden custom control keeps its element, with the flag in the layout. A hidden
        // built-in button loses its element, as left does here.
        QVERIFY(n.element(numberedID(7))->layout.isHidden);

        QVERIFY(n.designMetadata);
        QCOMPARE(n.designMetadata->schemaVersion, qint64(1));
        QCOMPARE(n.designMetadata->layerOrder.front(), GamepadControlIdentity::builtin(GameButton::map));
        // The layer order also lists the hidden left button, so it has ten built-in and ten custom
        // entries, one more than there are elements.
        QCOMPARE(n.designMetadata->layerOrder.size(), std::size_t(20));
        QCOMPARE(n.designMetadata->grid.gridSize, 4.0);
        // The tags are trimmed, freed of repeats and sorted: " b", "a", "a" becomes a, b.
        QCOMPARE(n.designMetadata->tags, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(n.updatedAt, qint64(1767000000000));
    }

    // The empty keypad is not the same as a default document: it stores an entry for each of the
    // ten built-in buttons that hides it. These entries are what normalising has to preserve, and
    // the keypad is already a fixed point.
    void defaultKeypadIsAnEmptyCanvas() {
        const GamepadCustomization d = GamepadCustomization::makeDefaultKeypad();
        QVERIFY(d.elements.empty());
        QVERIFY(d.customButtons.empty());
        QVERIFY(d.labelOverrides.empty());
        QCOMPARE(d.buttonCustomizations.size(), std::size_t(10));
        GamepadButtonCustomization hidden = GamepadButtonCustomization::defaultValue().normalized();
        hidden.isHidden = true;
        for (const GameButton button : GamepadCustomization::builtInButtons())
            QCOMPARE(d.buttonCustomizations.at(button), hidden);
        QCOMPARE(d.deviceCanvas.frameID, QStringLiteral("iphone-17-pro-landscape"));
        QCOMPARE(d.updatedAt, qint64(0));
        QCOMPARE(d.normalized(), d);

        // Unhiding one button gives it back its element with its fixed identifier and default label.
        GamepadCustomization unhidden = d;
        unhidden.buttonCustomizations[GameButton::map].isHidden = false;
        const GamepadCustomization n = unhidden.normalized();
        // With the hidden flag cleared the entry equals the default, and default entries are not
        // stored. The button's visibility then follows from the entry being absent.
        QVERIFY(!n.buttonCustomizations.contains(GameButton::map));
        QCOMPARE(n.elements.size(), std::size_t(1));
        QCOMPARE(n.elements.front().id, KeypadElement::builtInElementID(GameButton::map));
        QCOMPARE(n.elements.front().label, QStringLiteral("\u21E7\u2318P"));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadCustomization)
#include "tst_GamepadCustomization.moc"
