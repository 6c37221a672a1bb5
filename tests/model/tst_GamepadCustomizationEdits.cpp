/*
 * Tests how a gamepad customization document reacts to edits: layouts, labels, custom controls,
 * layer order, and copying and pasting a style. A test usually builds its own document, calls one
 * editing method and then looks at the places that have to agree: the per-button entries, the
 * custom controls and the element list. Many tests begin with normalized(), because a blank
 * document has no elements until then. The first two tests instead run a table of changes over
 * copies that share storage, to show that a change reaches nothing but the copy it was made on.
 */
#include <QTest>
#include <algorithm>
#include <functional>

#include "model/ControlLabel.h"
#include "model/GamepadCustomization.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// The data-driven tests pass these types through addColumn and QFETCH, which store values by
// metatype. The macro has to stand at global scope, outside any namespace, and before the first
// use of the type as a column.
Q_DECLARE_METATYPE(tavelo::GamepadCustomization)
Q_DECLARE_METATYPE(tavelo::GameButton)
Q_DECLARE_METATYPE(std::vector<tavelo::GameButton>)

namespace {

using Identity = GamepadControlIdentity;

// Identifier of the custom control under test. It lies outside the numberedID range, so both kinds
// can be used in one document without clashing.
const QUuid kX = QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301");

// Gives a repeatable identifier for a small non-negative number by padding it with zeros to twelve
// decimal digits: 9 ends in 000000000009. Different numbers give different identifiers.
QUuid numberedID(int n) {
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// Returns the first element standing for the button, or null when there is none, as in a document
// that was never normalised. The tests dereference the result unchecked, so they normalise first.
// The pointer leads into d and must not outlive it or a change to its elements.
const KeypadElement* builtInElement(const GamepadCustomization& d, GameButton button) {
    for (const KeypadElement& element : d.elements) {
        if (element.builtInButton == button)
            return &element;
    }
    return nullptr;
}

// The order of an untouched document, from the back layer to the front one. The layer tests below
// rely on it starting with up, down, left, right and ending with pause.
std::vector<Identity> defaultOrder() {
    return GamepadCustomization().allControlIdentities();
}

}  // namespace

class tst_GamepadCustomizationEdits : public QObject {
    Q_OBJECT

private slots:
    // Documents share their button layouts until one changes (every blank setup starts from one keypad):
    // each way of changing a copy leaves the original, the other copies and later blank keypads as they were.
    void copiesStayIndependent() {
        // The value 0.25 is a marker: blankEverywhere looks for exactly this centre to notice a
        // moved layout that leaked.
        GamepadButtonCustomization moved;
        moved.centerX = 0.25;
        // The name of a change doubles as the failure message, so a failing run tells which way of
        // editing broke the sharing.
        const std::vector<std::pair<const char*, std::function<void(GamepadCustomization&)>>> changes{
            {"setLayout", [&](GamepadCustomization& d) { d.setLayout(moved, GameButton::jump); }},
            {"setCenter",
             [](GamepadCustomization& d) { d.setCenter(Identity::builtin(GameButton::jump), 0.3, 0.4); }},
            {"entry by button",
             [](GamepadCustomization& d) { d.buttonCustomizations[GameButton::jump].isHidden = false; }},
            {"default layout removes the entry",
             [](GamepadCustomization& d) {
                 // Entries of the default keypad are hidden, so the default layout is a real
                 // change here. It takes the entry away instead of storing it, which the size
                 // check in blankEverywhere would notice in another copy.
                 d.setLayout(GamepadButtonCustomization::defaultValue(), GameButton::jump);
             }},
            {"clear", [](GamepadCustomization& d) { d.buttonCustomizations.clear(); }},
        };
        // Tells whether a document still looks like an untouched blank keypad. The count notices
        // an entry that was removed or cleared, the hidden flag one that was shown again, and 0.25
        // the moved layout.
        const auto blankEverywhere = [](const GamepadCustomization& d) {
            if (d.buttonCustomizations.size() != GamepadCustomization::builtInButtons().size())
                return false;
            return std::all_of(
                d.buttonCustomizations.begin(), d.buttonCustomizations.end(),
                [](const auto& entry) { return entry.second.isHidden && entry.second.centerX != 0.25; });
        };
        // QVERIFY2 returns from the whole test function, so the first failing change ends the loop
        // and later ones do not run.
        for (const auto& [name, change] : changes) {
            // The sibling is a plain copy that never gets edited. It stands for other documents
            // holding the same entries while one of them changes.
            const GamepadCustomization original = GamepadCustomization::makeDefaultKeypad();
            const GamepadCustomization sibling = original;
            GamepadCustomization copy = original.normalized();
            // Sharing has to be in place before the change. With separate storage from the start,
            // the checks below would pass without testing anything.
            QVERIFY2(copy.buttonCustomizations.sharesEntriesWith(original.buttonCustomizations), name);
            change(copy);
            // Guards against a change that does nothing, which would leave the original intact for
            // the wrong reason.
            QVERIFY2(copy != original, name);
            QVERIFY2(blankEverywhere(original) && blankEverywhere(sibling), name);
            // A keypad made after the change shows that the common starting keypad itself was not
            // written to.
            QVERIFY2(blankEverywhere(GamepadCustomization::makeDefaultKeypad()), name);
        }
    }

    // Documents share their elements too (a template's keypad holds ten to twenty of them): a normalised copy
    // shares them with its source, and each way of changing a copy leaves the original and its other copies
    // as they were, also when a copy is taken while the change is under way.
    void elementCopiesStayIndependent() {
        // The edits below include one that appends an element of the same list. Its argument
        // refers into the very storage that may be replaced or grown during the call, so the value
        // has to survive that.
        GamepadButtonCustomization moved;
        moved.centerX = 0.25;
        // A complete, valid element with an identifier of its own, so that adding it or putting it
        // in place of another does not produce a duplicate.
        KeypadElement extra = GamepadCustomization().normalized().elements.front();
        extra.id = numberedID(9);
        // Builds a change that writes the label straight into the element vector. The label is
        // captured by value, because the returned function runs long after the reference parameter
        // has gone.
        const auto edited = [](const QString& label) {
            return [label](GamepadCustomization& d) {
                d.elements.edit(
                    [&](std::vector<KeypadElement>& elements) { elements.front().label = label; });
            };
        };
        // Filled from inside one of the changes. It is declared ahead of the table because that
        // change captures it by reference.
        std::optional<GamepadCustomization> takenDuringTheEdit;
        const std::vector<std::pair<const char*, std::function<void(GamepadCustomization&)>>> changes{
            {"setLayout", [&](GamepadCustomization& d) { d.setLayout(moved, GameButton::jump); }},
            {"setLabelOverride",
             [](GamepadCustomization& d) { d.setLabelOverride(QStringLiteral("Go"), GameButton::up); }},
            {"setCenter", [](GamepadCustomization& d) { d.setCenter(Identity::custom(kX), 0.3, 0.4); }},
            {"upsertCustomElement",
             [](GamepadCustomization& d) {
                 // Starts from the existing custom button to keep its identifier, so the upsert
                 // replaces the element instead of adding one. This needs the source document to
                 // hold a custom button.
                 GamepadCustomButton renamed = d.customButtons.front();
                 renamed.label = QStringLiteral("Renamed");
                 d.upsertCustomElement(renamed, false);
             }},
            {"addJoystick", [](GamepadCustomization& d) { d.addJoystick(numberedID(7)); }},
            {"removeCustomControl", [](GamepadCustomization& d) { d.removeCustomControl(kX); }},
            {"resetControlLayout", [](GamepadCustomization& d) { d.resetControlLayout(); }},
            {"push_back", [&](GamepadCustomization& d) { d.elements.push_back(extra); }},
            {"push_back of its own element",
             [](GamepadCustomization& d) { d.elements.push_back(d.elements[1]); }},
            {"replace", [&](GamepadCustomization& d) { d.elements.replace(0, extra); }},
            {"eraseIf",
             [](GamepadCustomization& d) {
                 // Matches one built-in element, so the list shrinks but does not become empty,
                 // unlike with clear.
                 d.elements.eraseIf([](const KeypadElement& e) { return e.builtInButton == GameButton::up; });
             }},
            {"clear", [](GamepadCustomization& d) { d.elements.clear(); }},
            {"edit", edited(QStringLiteral("Edited"))},
            {"edit of a copy made during the edit",
             [&](GamepadCustomization& d) {
                 d.elements.edit([&](std::vector<KeypadElement>& elements) {
                     // The order matters: the copy is taken first and the label written
                     // afterwards. At that moment the copy could share the vector being edited,
                     // and the later write would then show up in it.
                     takenDuringTheEdit = d;
                     elements.front().label = QStringLiteral("Edited");
                 });
             }},
        };
        // The source needs a custom button with kX, since several changes move, rename or remove
        // exactly that control. Normalising adds the built-in elements, which the changes to up
        // and jump need.
        GamepadCustomization source;
        source.addCustomButton(kX, GameButton::custom1);
        source = source.normalized();
        // The text covers the parts of the document outside the element list, such as custom
        // buttons and button entries, which several of the changes touch as well.
        const QByteArray sourceText = json::encodeJson(source).value();
        // A vector of its own: encoding rebuilds elements, so the texts alone would not show lost ones.
        const std::vector<KeypadElement> sourceElements = source.elements.vector();
        for (const auto& [name, change] : changes) {
            // Decoding afresh in each round gives the original storage of its own, so damage done
            // by one change cannot reach the next round or the reference values.
            const GamepadCustomization original = json::decodeJson<GamepadCustomization>(sourceText).value();
            const GamepadCustomization sibling = original;
            GamepadCustomization copy = original.normalized();
            // As in the entry test, a copy that did not share its elements would make the rest of
            // the round meaningless.
            QVERIFY2(copy.elements.sharesElementsWith(original.elements), name);
            // Empties the copy left by an earlier round, so the check at the end looks only at one
            // taken by the current change.
            takenDuringTheEdit.reset();
            change(copy);
            QVERIFY2(copy != original, name);
            for (const GamepadCustomization* kept : {&original, &sibling}) {
                QVERIFY2(kept->elements.vector() == sourceElements, name);
                QVERIFY2(json::encodeJson(*kept).value() == sourceText, name);
            }
            // Set only by the change that copies the document in the middle of its edit. That copy
            // must hold the labels from before the write.
            if (takenDuringTheEdit) {
                QVERIFY2(
                    !std::any_of(takenDuringTheEdit->elements.begin(), takenDuringTheEdit->elements.end(),
                                 [](const KeypadElement& e) { return e.label == QStringLiteral("Edited"); }),
                    name);
            }
        }
    }

    // setLayout normalises what it is given, stores it as the button's entry and passes it on to
    // the matching element.
    void setLayoutKeepsOnlyNonDefaultEntries() {
        GamepadCustomization d = GamepadCustomization().normalized();
        GamepadButtonCustomization moved;
        moved.centerX = 0.25;
        // Far beyond the allowed range, so the stored scale comes out as the upper limit of 8. The
        // centre is within range and is kept as it is.
        moved.widthScale = 50;
        d.setLayout(moved, GameButton::jump);
        QCOMPARE(d.buttonCustomizations.at(GameButton::jump).widthScale, 8.0);
        QCOMPARE(builtInElement(d, GameButton::jump)->layout.centerX, 0.25);

        // A layout that normalises to the default removes the entry; the element still follows.
        GamepadButtonCustomization nearlyDefault;
        // A full turn plus a rest of 0.0004 degrees has to end up equal to the default, not merely
        // close to it. The entry stored above makes the removal visible.
        nearlyDefault.rotationDegrees = 360.0004;
        d.setLayout(nearlyDefault, GameButton::jump);
        QVERIFY(!d.buttonCustomizations.contains(GameButton::jump));
        QCOMPARE(builtInElement(d, GameButton::jump)->layout, GamepadButtonCustomization::defaultValue());
    }

    // Supplies the rows for the test of the same name; QTest runs that test once for each row.
    void setLabelOverride_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");  // empty: no override
        QTest::addColumn<QString>("elementLabel");
        // Blank text, line breaks included, counts as no override, so the element goes back to the
        // built-in label of jump, which is A.
        QTest::newRow("blanks") << QStringLiteral("  \n ") << QString() << QStringLiteral("A");
        // Labels are cut after twelve characters: of the twenty letters a to t, a to l remain.
        QTest::newRow("twenty letters") << QStringLiteral("abcdefghijklmnopqrst")
                                        << QStringLiteral("abcdefghijkl") << QStringLiteral("abcdefghijkl");
        // Spaces at both ends are dropped before the label is stored, so they do not appear in the
        // element either.
        QTest::newRow("padded") << QStringLiteral("  Go ") << QStringLiteral("Go") << QStringLiteral("Go");
    }
    void setLabelOverride() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, elementLabel);
        GamepadCustomization d = GamepadCustomization().normalized();
        // An older override has to exist, or the row with blanks could not show that setting blank
        // text removes it.
        d.labelOverrides[GameButton::jump] = QStringLiteral("Old");
        d.setLabelOverride(text, GameButton::jump);
        if (stored.isEmpty())
            QVERIFY(!d.labelOverrides.contains(GameButton::jump));
        else
            QCOMPARE(d.labelOverrides.at(GameButton::jump), stored);
        // The element's own label and the document's display label are read in different ways and
        // have to agree after the edit.
        QCOMPARE(builtInElement(d, GameButton::jump)->label, elementLabel);
        QCOMPARE(d.displayLabel(GameButton::jump), elementLabel);
    }

    // Overrides are written directly into the map here, so they keep their padding. The queries
    // have to tidy the text when they read it.
    void labelQueries() {
        GamepadCustomization d;
        d.labelOverrides[GameButton::map] = QStringLiteral("  Menu  ");
        // An override of spaces reads as absent, and the display label falls back to the built-in
        // C.
        d.labelOverrides[GameButton::dash] = QStringLiteral("   ");
        QCOMPARE(d.labelOverride(GameButton::map), QStringLiteral("Menu"));
        QVERIFY(!d.labelOverride(GameButton::dash));
        QCOMPARE(d.displayLabel(GameButton::dash), QStringLiteral("C"));
        // The order of preference is the override, then the text passed in, then the built-in
        // label. Map has an override, so x is ignored.
        QCOMPARE(d.resolvedLabel(GameButton::map, QStringLiteral("x")), QStringLiteral("Menu"));
        // The passed text is trimmed and cut like an override: "Space bar key" has thirteen
        // characters and loses the last one.
        QCOMPARE(d.resolvedLabel(GameButton::jump, QStringLiteral("  Space bar key  ")),
                 QStringLiteral("Space bar ke"));
        // Blank text and no text at all are treated alike: both lead to the built-in label.
        QCOMPARE(d.resolvedLabel(GameButton::jump, QStringLiteral("  ")), QStringLiteral("A"));
        QCOMPARE(d.resolvedLabel(GameButton::jump, std::nullopt), QStringLiteral("A"));
        GamepadCustomization cleared = d;
        cleared.clearLabelOverrides();
        QVERIFY(cleared.labelOverrides.empty());
    }

    void setCenter() {
        GamepadCustomization d = GamepadCustomization().normalized();
        // For a built-in button the new centre must reach both the stored entry and the element.
        d.setCenter(Identity::builtin(GameButton::pause), 0.1, 0.9);
        QCOMPARE(d.buttonCustomizations.at(GameButton::pause).centerX, 0.1);
        QCOMPARE(builtInElement(d, GameButton::pause)->layout.centerY, 0.9);

        // No control with kX exists yet, so the call must leave the document exactly as it was and
        // must not create one.
        const GamepadCustomization before = d;
        d.setCenter(Identity::custom(kX), 0.2, 0.2);
        QCOMPARE(d, before);

        d.addCustomButton(kX);
        // Kept by value, since a reference to the element would be compared with itself below. For
        // a custom control, setCenter changes the custom button and leaves the element behind
        // until normalisation.
        const KeypadElement elementBefore = d.elements.back();
        d.setCenter(Identity::custom(kX), 1.7, 0.2);
        QCOMPARE(d.customButtons.back().layout.centerX, 1.7);  // unnormalised until the next normalisation
        QCOMPARE(d.elements.back(), elementBefore);
        // Normalising limits the centre to the range that ends at 1, so 1.7 becomes 1.0.
        QCOMPARE(d.normalized().customButtons.back().layout.centerX, 1.0);
    }

    void addCustomButton() {
        GamepadCustomization d;
        d.addCustomButton(kX, GameButton::custom5);
        // This reference is read only before the next button is added, because a growing list may
        // move its entries.
        const GamepadCustomButton& added = d.customButtons.back();
        QCOMPARE(added.label, QStringLiteral("Shape"));
        QCOMPARE(added.mappedButton, GameButton::custom5);
        QCOMPARE(added.layout.centerX, 0.5);
        QCOMPARE(added.layout.shape, GamepadButtonShapeStyle::roundedRectangle);
        QVERIFY(!added.layout.accentStyle);
        QCOMPARE(d.elements.back().id, kX);
        // A slot asked for by the caller is recorded on the element and also becomes the mapped
        // button.
        QCOMPARE(d.elements.back().legacySlot, GameButton::custom5);

        // Without a requested slot the button gets the first free one. Only custom5 is taken, so
        // that is custom1, and the element records no slot because none was asked for.
        d.addCustomButton(numberedID(1));
        QCOMPARE(d.customButtons.back().mappedButton, GameButton::custom1);
        QVERIFY(!d.elements.back().legacySlot);
    }

    void addsRefuseAtTheirLimits() {
        GamepadCustomization d;
        // Ten custom controls are the most a document takes. The limit is shared: joysticks,
        // triggers and trackpads are refused below although only plain buttons were added.
        for (int i = 0; i < 10; ++i)
            d.addCustomButton(numberedID(i));
        // custom1 to custom8 are taken, so the last two fell back to jump.
        QCOMPARE(d.customButtons[9].mappedButton, GameButton::jump);
        // Snapshot of the full document. A refused add must change nothing at all, so whole
        // documents are compared instead of counts.
        const GamepadCustomization full = d;
        d.addCustomButton(numberedID(50));
        d.addJoystick(numberedID(51));
        d.addTrigger(numberedID(52));
        d.addTrackpad(numberedID(53));
        QCOMPARE(d, full);

        // Trackpads have a limit of one on top of the common limit, so the second is refused in a
        // document with plenty of room.
        GamepadCustomization pads;
        pads.addTrackpad(numberedID(1));
        const GamepadCustomization onePad = pads;
        pads.addTrackpad(numberedID(2));
        QCOMPARE(pads, onePad);
        QCOMPARE(onePad.customButtons.front().trackpadSettings, GamepadTrackpadSettings());
        QCOMPARE(onePad.customButtons.front().layout.centerY, 0.58);
    }

    // The joysticks already present decide the side: the first becomes the left stick, the second
    // the right one, and a third is refused.
    void joysticksComeLeftThenRight() {
        GamepadCustomization d;
        d.addJoystick(numberedID(1));
        d.addJoystick(numberedID(2));
        d.addJoystick(numberedID(3));
        QCOMPARE(d.customButtons.size(), std::size_t(2));
        const GamepadCustomButton& left = d.customButtons[0];
        const GamepadCustomButton& right = d.customButtons[1];
        QCOMPARE(left.label, QStringLiteral("Left Stick"));
        QCOMPARE(left.layout.centerX, 0.22);
        QCOMPARE(left.layout.accentStyle, GamepadAccentStyle::blue);
        QCOMPARE(left.mappedButton, GameButton::up);
        QCOMPARE(left.joystickOutputSettings->analogTarget, GamepadJoystickAnalogTarget::leftStick);
        QVERIFY(!left.joystickOutputSettings->sendsDigitalDirections);
        QCOMPARE(right.label, QStringLiteral("Right Stick"));
        // The two sticks sit mirrored around the middle: 0.22 from the left edge and 0.78, which
        // is 0.22 from the right.
        QCOMPARE(right.layout.centerX, 0.78);
        QCOMPARE(right.layout.widthScale, 1.35);
        // The left stick starts its mapping at up, while the right one uses custom slots, with
        // custom1 as its mapped button and custom4 for its right direction.
        QCOMPARE(right.mappedButton, GameButton::custom1);
        QCOMPARE(right.joystickMapping->right, GameButton::custom4);
        QCOMPARE(right.joystickOutputSettings->analogTarget, GamepadJoystickAnalogTarget::rightStick);
        QVERIFY(!d.elements[0].legacySlot);
        QCOMPARE(d.elements[0].kind, GamepadCustomControlKind::joystick);
    }

    // A side given by the caller wins. Without one, the number of existing triggers decides: none
    // gives left, one gives right.
    void triggersPickTheirSide() {
        GamepadCustomization d;
        d.addTrigger(numberedID(1), VirtualGamepadTrigger::right);
        d.addTrigger(numberedID(2));  // one trigger exists: right again, whatever its side
        QCOMPARE(d.customButtons[1].label, QStringLiteral("RT"));
        QCOMPARE(d.customButtons[1].layout.centerX, 0.8);
        QCOMPARE(d.customButtons[1].triggerSettings->target, VirtualGamepadTrigger::right);
        QCOMPARE(d.customButtons[1].triggerSettings->orientation, GamepadTriggerOrientation::horizontal);
        // The first trigger was added without a slot and took custom1.
        QCOMPARE(d.customButtons[1].mappedButton, GameButton::custom2);  // the next free slot

        GamepadCustomization e;
        // The document is empty, so the unnamed side becomes left. The explicit slot ends up on
        // the element, as it does for custom buttons.
        e.addTrigger(numberedID(3), std::nullopt, GameButton::custom7);
        QCOMPARE(e.customButtons[0].label, QStringLiteral("LT"));
        QCOMPARE(e.customButtons[0].layout.centerX, 0.2);
        QCOMPARE(e.elements[0].legacySlot, GameButton::custom7);
        QCOMPARE(e.customButtons[0].layout.heightScale, 0.42);
    }

    // An upsert takes the label from the custom button but has to keep what the existing element
    // already holds.
    void upsertReplacesTheFirstElementOfItsIdentifier() {
        GamepadCustomization d;
        d.addCustomButton(kX, GameButton::custom2);
        KeypadElementOutputBinding output;
        output.gamepadButtons = {VirtualGamepadButton::south};
        // The output is written to the element alone. If the upsert built a new element from the
        // custom button, this binding would be lost.
        d.elements.edit([&](std::vector<KeypadElement>& elements) { elements.back().output = output; });
        GamepadCustomButton changed = d.customButtons.back();
        changed.label = QStringLiteral("  Renamed  ");
        d.upsertCustomElement(changed, false);
        // A count of one shows that the element was replaced in place and not added a second time.
        QCOMPARE(d.elements.size(), std::size_t(1));
        QCOMPARE(d.elements.back().label, QStringLiteral("Renamed"));
        QCOMPARE(d.elements.back().output, output);
        QCOMPARE(d.elements.back().legacySlot, GameButton::custom2);
    }

    void removeAndReset() {
        // Normalising gives ten built-in elements. The joystick and the button make twelve, and
        // removing the joystick leaves eleven.
        GamepadCustomization d = GamepadCustomization().normalized();
        d.addJoystick(kX);
        d.addCustomButton(numberedID(1));
        d.labelOverrides[GameButton::jump] = QStringLiteral("J");
        d.removeCustomControl(kX);
        QCOMPARE(d.customButtons.size(), std::size_t(1));
        QCOMPARE(d.elements.size(), std::size_t(11));
        // The reset drops custom controls, elements and button entries together, but label
        // overrides are not layout and stay.
        d.resetControlLayout();
        QVERIFY(d.customButtons.empty() && d.elements.empty() && d.buttonCustomizations.empty());
        QCOMPARE(d.labelOverrides.size(), std::size_t(1));
    }

    void lookups() {
        GamepadCustomization d;
        d.addTrackpad(kX);
        // The document was not normalised, yet the built-in element can be found by its fixed
        // identifier.
        QCOMPARE(d.element(KeypadElement::builtInElementID(GameButton::map))->builtInButton, GameButton::map);
        QCOMPARE(d.elementID(Identity::builtin(GameButton::jump)),
                 KeypadElement::builtInElementID(GameButton::jump));
        QCOMPARE(d.elementID(Identity::custom(kX)), kX);
        // custom1 is a mapping slot, not a built-in control on the pad, so it has no element
        // identifier.
        QVERIFY(!d.elementID(Identity::builtin(GameButton::custom1)));
        QCOMPARE(d.controlIdentity(kX), Identity::custom(kX));
        QCOMPARE(d.controlIdentity(KeypadElement::builtInElementID(GameButton::up)),
                 Identity::builtin(GameButton::up));
        QVERIFY(!d.controlIdentity(numberedID(9)));
        // The trackpad was added without a slot and holds custom1, which makes custom2 the next
        // free one.
        QCOMPARE(d.nextFreeCustomSlot(), GameButton::custom2);
    }

    void hasCustomLayout() {
        QVERIFY(!GamepadCustomization().hasCustomLayout());
        // A normalised document carries its elements explicitly, and that alone counts as a custom
        // layout.
        QVERIFY(GamepadCustomization().normalized().hasCustomLayout());
        QVERIFY(!GamepadCustomization::makeDefaultKeypad().buttonCustomizations.empty());
        QVERIFY(GamepadCustomization::makeDefaultKeypad().hasCustomLayout());  // hidden entries count

        // Colour does not count as layout, and scales are compared with a tolerance: 1.0005 still
        // passes for the default 1, while 1.002 does not.
        GamepadCustomization colourOnly;
        GamepadButtonCustomization tinted;
        tinted.fillColor = GamepadRGBAColor{1, 0, 0, 1};
        tinted.widthScale = 1.0005;
        colourOnly.buttonCustomizations[GameButton::jump] = tinted;
        QVERIFY(!colourOnly.hasCustomLayout());
        colourOnly.buttonCustomizations[GameButton::jump].heightScale = 1.002;
        QVERIFY(colourOnly.hasCustomLayout());

        // A hidden custom control does not count, in contrast to the hidden built-in entries
        // above.
        GamepadCustomization hiddenCustom;
        hiddenCustom.customButtons.push_back(GamepadCustomButton());
        hiddenCustom.customButtons.back().layout.isHidden = true;
        QVERIFY(!hiddenCustom.hasCustomLayout());
    }

    // Pairs of documents and whether they count as the same. Rows that expect true differ in ways
    // that normalising or the comparison levels out; the others change something the user would
    // notice.
    void hasSameContent_data() {
        QTest::addColumn<GamepadCustomization>("a");
        QTest::addColumn<GamepadCustomization>("b");
        QTest::addColumn<bool>("same");
        GamepadCustomization base = GamepadCustomization().normalized();

        GamepadCustomization stamped = base;
        stamped.updatedAt = 99;
        QTest::newRow("time stamp only") << base << stamped << true;

        GamepadCustomization alias = base;
        // Another spelling of the base document's frame, with padding, which has to resolve to the
        // same frame.
        alias.deviceCanvas.frameID = QStringLiteral(" iPhone 17 Pro landscape ");
        QTest::newRow("frame alias") << base << alias << true;

        GamepadCustomization bright = base, clamped = base;
        // Red at 1.3 is limited to 1.0, so it equals the clamped colour. A missing colour, as in
        // the row after that, is not the same as any set colour.
        bright.backgroundLightColor = GamepadRGBAColor{1.3, 0.2, 0.2, 1};
        clamped.backgroundLightColor = GamepadRGBAColor{1.0, 0.2, 0.2, 1};
        QTest::newRow("colour clamped equal") << bright << clamped << true;
        QTest::newRow("colour on one side") << base << clamped << false;

        // This document has no stored elements. The comparison must work them out before it
        // compares, or it would see ten against none.
        GamepadCustomization unnormalised = GamepadCustomization();
        QTest::newRow("elements derived") << base << unnormalised << true;

        GamepadCustomization relabelled = base;
        relabelled.labelOverrides[GameButton::up] = QStringLiteral("U");
        QTest::newRow("label") << base << relabelled << false;

        GamepadCustomization accent = base;
        accent.accentStyle = GamepadAccentStyle::pink;
        QTest::newRow("accent") << base << accent << false;

        GamepadCustomization southpaw = base;
        southpaw.layoutMode = GamepadLayoutMode::southpaw;
        QTest::newRow("layout mode") << base << southpaw << false;

        GamepadCustomization fill = base, fillAgain = base;
        // Colours inside a fill style are limited as well: red 2 becomes 1.
        fill.backgroundFillStyle = GamepadFillStyle(GamepadRGBAColor{2, 0, 0, 1});
        fillAgain.backgroundFillStyle = GamepadFillStyle(GamepadRGBAColor{1, 0, 0, 1});
        QTest::newRow("fill normalised equal") << fill << fillAgain << true;
    }
    void hasSameContent() {
        QFETCH(GamepadCustomization, a);
        QFETCH(GamepadCustomization, b);
        QFETCH(bool, same);
        // Asked both ways round, since the answer must not depend on which document is normalised
        // or holds the extra value.
        QCOMPARE(a.hasSameContent(b), same);
        QCOMPARE(b.hasSameContent(a), same);
    }

    void withUpdatedTimestamp() {
        // A clock with a fixed reading makes the exact time stamp predictable.
        const ManualClock clock(1'767'000'123'456);
        const GamepadCustomization stamped = GamepadCustomization().withUpdatedTimestamp(clock);
        QCOMPARE(stamped.updatedAt, qint64(1'767'000'123'456));
        // Stamping also normalises: the blank document comes back with its ten built-in elements.
        QCOMPARE(stamped.elements.size(), std::size_t(10));
    }

    void containsControlIdentity() {
        // The namespace has to be spelled out, because inside this class the plain name finds the
        // test slot and hides the free function.
        QVERIFY(!tavelo::containsControlIdentity(Identity::builtin(GameButton::jump), {}));
        // A custom identity that happens to carry jump's fixed identifier is still not the
        // built-in jump: the kind of control counts, not just the identifier.
        const QUuid fixedJump = KeypadElement::builtInElementID(GameButton::jump);
        QVERIFY(!tavelo::containsControlIdentity(Identity::custom(fixedJump),
                                                 {Identity::builtin(GameButton::jump)}));
        QVERIFY(tavelo::containsControlIdentity(Identity::custom(kX),
                                                {Identity::builtin(GameButton::up), Identity::custom(kX)}));
    }

    // ---- Layer order --------------------------------------------------------------------------------

    void layerMovesAtTheEndsChangeNothing() {
        // Pause is already in front and up already at the back, while kX and custom2 are not in
        // the document. None of these calls may store an order, so the metadata stays unset.
        GamepadCustomization d;
        d.bringLayerForward(Identity::builtin(GameButton::pause));
        d.sendLayerBackward(Identity::builtin(GameButton::up));
        d.bringLayerToFront(Identity::custom(kX));
        d.bringLayerToFront(Identity::builtin(GameButton::pause));
        d.bringLayerForward(Identity::builtin(GameButton::custom2));
        QVERIFY(!d.designMetadata);
        QCOMPARE(d.currentLayerOrder(), defaultOrder());
    }

    void layerMoves_data() {
        QTest::addColumn<int>("move");  // 0 forward, 1 backward, 2 front, 3 back
        QTest::addColumn<GameButton>("button");
        QTest::addColumn<std::vector<GameButton>>("firstThree");
        QTest::addColumn<GameButton>("last");
        using B = GameButton;
        // The first two rows swap the same pair from opposite sides: down one step back and up one
        // step forward both give down, up, left.
        QTest::newRow("backward second") << 1 << B::down << std::vector{B::down, B::up, B::left} << B::pause;
        QTest::newRow("forward first") << 0 << B::up << std::vector{B::down, B::up, B::left} << B::pause;
        // Up leaves the first place and the rest close the gap, so right moves into the first
        // three. In the next row map goes in at the start and pushes up and down along.
        QTest::newRow("front") << 2 << B::up << std::vector{B::down, B::left, B::right} << B::up;
        QTest::newRow("back") << 3 << B::map << std::vector{B::map, B::up, B::down} << B::pause;
    }
    void layerMoves() {
        QFETCH(int, move);
        QFETCH(GameButton, button);
        QFETCH(std::vector<GameButton>, firstThree);
        QFETCH(GameButton, last);
        GamepadCustomization d;
        const Identity identity = Identity::builtin(button);
        switch (move) {
            case 0:
                d.bringLayerForward(identity);
                break;
            case 1:
                d.sendLayerBackward(identity);
                break;
            case 2:
                d.bringLayerToFront(identity);
                break;
            default:
                d.sendLayerToBack(identity);
                break;
        }
        // An order that differs from the default has to be stored, and it lives in the design
        // metadata.
        QVERIFY(d.designMetadata);
        const std::vector<Identity> order = d.currentLayerOrder();
        // The rows name only the first three and the last layer. The size shows whether a layer in
        // between was dropped or added.
        QCOMPARE(order.size(), std::size_t(10));
        for (std::size_t i = 0; i < 3; ++i)
            QCOMPARE(order[i], Identity::builtin(firstThree[i]));
        QCOMPARE(order.back(), Identity::builtin(last));
    }

    // Once the order is the default again there is nothing left to store, so metadata that held
    // only the order is removed altogether.
    void forwardThenBackwardRestoresNoMetadata() {
        GamepadCustomization d;
        d.bringLayerForward(Identity::builtin(GameButton::jump));
        QVERIFY(d.designMetadata);
        d.sendLayerBackward(Identity::builtin(GameButton::jump));
        QVERIFY(!d.designMetadata);

        // Other metadata survives a move that restores the default order.
        GamepadDesignMetadata tagged;
        tagged.tags = {QStringLiteral("neon")};
        d.designMetadata = tagged;
        // Up is at the back already, so this yields the default order. The tags keep the metadata
        // alive, and the order is then written out in full instead of being left empty.
        d.sendLayerToBack(Identity::builtin(GameButton::up));
        QCOMPARE(d.designMetadata->tags, tagged.tags);
        QCOMPARE(d.designMetadata->layerOrder, defaultOrder());
    }

    void newCustomControlsGoOnTop() {
        GamepadCustomization d;
        // Stores an order before the custom control exists, so the control has to be placed on top
        // although that order does not mention it.
        d.sendLayerToBack(Identity::builtin(GameButton::pause));
        d.addCustomButton(kX);
        const std::vector<Identity> order = d.currentLayerOrder();
        QCOMPARE(order.front(), Identity::builtin(GameButton::pause));
        QCOMPARE(order.back(), Identity::custom(kX));
        // With eleven layers the custom control sits at index 10, and one step back brings it to
        // index 9.
        d.sendLayerBackward(Identity::custom(kX));
        QCOMPARE(d.currentLayerOrder()[9], Identity::custom(kX));
    }

    // ---- Style copy and paste -------------------------------------------------------------------------

    void copiedStyleCarriesOnlyTheLook() {
        GamepadButtonCustomization source;
        source.centerX = 0.2;
        source.centerY = 0.7;
        source.widthScale = 2;
        source.heightScale = 3;
        source.rotationDegrees = 45;
        source.isLocationLocked = true;
        source.isHidden = true;
        source.shape = GamepadButtonShapeStyle::star;
        source.fillColor = GamepadRGBAColor{1.4, 0, 0, 1};
        // The style identifier loses its outer spaces and the exclamation mark, and the inner
        // space turns into a hyphen, giving Neon-Blue.
        source.styleID = QStringLiteral("  Neon Blue! ");
        source.shadowStrength = 1.5;
        source.cornerRadius = 12;

        const GamepadButtonCustomization style = source.copiedStyle();
        QVERIFY(!style.centerX && !style.centerY);
        QCOMPARE(style.widthScale, 1.0);
        QCOMPARE(style.heightScale, 1.0);
        QCOMPARE(style.rotationDegrees, 0.0);
        QVERIFY(!style.isLocationLocked && !style.isHidden);
        QCOMPARE(style.styleID, QStringLiteral("Neon-Blue"));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(style.fillColor, (GamepadRGBAColor{1, 0, 0, 1}));
        QCOMPARE(style.shape, GamepadButtonShapeStyle::star);
        // A shadow strength above 1 is allowed and must come through unchanged, unlike the red
        // channel.
        QCOMPARE(style.shadowStrength, 1.5);
        QCOMPARE(style.cornerRadius, 12.0);
    }

    // Pasting replaces the look as a whole. Fields the style leaves unset clear those of the
    // target, so the old fill, style identifier and haptics do not linger.
    void pastedStyleReplacesTheLookOnly() {
        GamepadButtonCustomization target;
        target.centerX = 0.4;
        target.widthScale = 1.7;
        target.rotationDegrees = -30;
        target.isLocationLocked = true;
        target.fillStyle = GamepadFillStyle(GamepadRGBAColor{0, 1, 0, 1});
        target.styleID = QStringLiteral("token");
        target.hapticStyle = GamepadHapticStyle::heavy;

        GamepadButtonCustomization style;
        style.shape = GamepadButtonShapeStyle::circle;
        style.accentStyle = GamepadAccentStyle::green;
        // Zero is a set value and has to arrive as zero, not be taken for unset.
        style.shadowStrength = 0;

        GamepadButtonCustomization pasted = target;
        pasted.applyStyle(style);
        QCOMPARE(pasted.centerX, 0.4);
        QCOMPARE(pasted.widthScale, 1.7);
        QCOMPARE(pasted.rotationDegrees, -30.0);
        QVERIFY(pasted.isLocationLocked);
        QVERIFY(!pasted.fillStyle);
        QVERIFY(!pasted.styleID);
        QVERIFY(!pasted.hapticStyle);
        QCOMPARE(pasted.shape, GamepadButtonShapeStyle::circle);
        QCOMPARE(pasted.accentStyle, GamepadAccentStyle::green);
        QCOMPARE(pasted.shadowStrength, 0.0);
    }
};

// Creates a main function with a core application and no GUI. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_GamepadCustomizationEdits)
#include "tst_GamepadCustomizationEdits.moc"
