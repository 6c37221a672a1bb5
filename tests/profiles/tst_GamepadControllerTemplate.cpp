/*
 * Builds the keypad document of each controller template and checks it in two ways: against the
 * rows of a table kept in another header, and against expectations written out here for order,
 * limits, colours, identifiers, stick mappings and labels. Most tests call
 * makeTemplateCustomization afresh and share no state, so they can run in any order. The table
 * test turns each row into an expected layout, resolves enum names through caseNamed and compares
 * through sameLayout. The order of custom controls matters throughout, because rows, labels and
 * slots are matched to them by position.
 */
#include <QTest>
#include <set>

#include "ControllerTemplateTable.h"
#include "model/ControlLabel.h"
#include "profiles/templates/GamepadControllerTemplate.h"
#include "protocol/coding/TextRules.h"
#include "support/PositionalIdentifiers.h"

using namespace tavelo;

// Lets the enum travel inside a QVariant, which is how Qt Test stores the "kind" column and hands
// it back to QFETCH.
Q_DECLARE_METATYPE(GamepadControllerTemplate)

namespace {

using B = GameButton;

using testing::withPositionalIdentifiers;

// Keeps the order of customButtons and any repeated label, so comparing the result with a list
// checks order and count as well as text.
QStringList customLabels(const GamepadCustomization& document) {
    QStringList labels;
    for (const auto& control : document.customButtons)
        labels.append(control.label);
    return labels;
}

// Returns the first control with exactly this label, or null when there is none. The pointer
// refers into the document's own vector, so the document must outlive it and must not gain or lose
// controls while it is in use.
const GamepadCustomButton* customNamed(const GamepadCustomization& document, const QString& label) {
    for (const auto& control : document.customButtons) {
        if (control.label == label)
            return &control;
    }
    return nullptr;
}

// The order is up, down, left, right. The comma-separated directions in the table are read in the
// same order, so the two have to change together.
const GamepadJoystickMapping kArrows{B::up, B::down, B::left, B::right};
const GamepadJoystickMapping kSecondStick{B::custom1, B::custom2, B::custom3, B::custom4};

// The case of a table's name: its raw value, or for the shapes the case name ("roundedRectangle", stored
// as "rounded_rectangle").
template <typename E>
E caseNamed(const char* name) {
    QString text;
    for (const QChar c : QString::fromLatin1(name))
        text += c.isUpper() ? QLatin1Char('_') + c.toLower() : QString(c);
    // The name is tried as written first, so camel-case raw values such as "gameBoyAdvance" match
    // directly. The underscored form is only a second attempt, for names like "roundedRectangle".
    auto value = enumFromRawValue<E>(QString::fromLatin1(name));
    if (!value)
        value = enumFromRawValue<E>(text);
    if (!value)
        qFatal("no case %s", name);
    // An unknown name has already ended the whole run through qFatal. This helper returns a value,
    // so it can't use QCOMPARE or QVERIFY, which leave the calling function with a plain return.
    return *value;
}

// Compares the fields a template row sets one by one, so a failure names the field, then the whole value,
// so a field the row leaves at its default cannot differ either.
bool sameLayout(const GamepadButtonCustomization& actual, const GamepadButtonCustomization& expected,
                const QString& where, QString& mismatch) {
    // Records only the first difference, since later calls see a non-empty mismatch and do
    // nothing. Being generic, it serves optionals, numbers and enums alike, as long as they have
    // ==.
    const auto field = [&](const char* name, const auto& got, const auto& want) {
        if (mismatch.isEmpty() && !(got == want))
            mismatch = QStringLiteral("%1: %2 differs").arg(where, QLatin1String(name));
    };
    // Centres the builders compute from a D-pad's centre and offsets may differ in the last bit.
    const auto nearCenter = [](std::optional<double> a, std::optional<double> b) {
        // Two missing centres count as equal, and one missing centre counts as different. The
        // values are read only when both are present, because the has_value test comes first.
        return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 1e-12);
    };
    if (mismatch.isEmpty() && !nearCenter(actual.centerX, expected.centerX))
        mismatch = where + QStringLiteral(": centerX differs");
    if (mismatch.isEmpty() && !nearCenter(actual.centerY, expected.centerY))
        mismatch = where + QStringLiteral(": centerY differs");
    // This copy takes the actual centres, so the closing whole-value comparison stays exact for
    // everything else without failing on a last-bit centre difference that was already accepted
    // above.
    GamepadButtonCustomization rest = expected;
    rest.centerX = actual.centerX;
    rest.centerY = actual.centerY;
    field("widthScale", actual.widthScale, expected.widthScale);
    field("heightScale", actual.heightScale, expected.heightScale);
    field("rotationDegrees", actual.rotationDegrees, expected.rotationDegrees);
    field("shape", actual.shape, expected.shape);
    field("fillColor", actual.fillColor, expected.fillColor);
    field("shadowStrength", actual.shadowStrength, expected.shadowStrength);
    field("cornerRadius", actual.cornerRadius, expected.cornerRadius);
    field("other fields", actual, rest);
    return mismatch.isEmpty();
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot it is named after. Because a Q_OBJECT class is defined in this .cpp file, the generated
// .moc file has to be included at the end.
class TestGamepadControllerTemplate : public QObject {
    Q_OBJECT

private slots:
    void rawValuesMatchExactly() {
        // Matching is exact: a different capital, all lower case or a leading space gives nullopt
        // instead of being corrected.
        QCOMPARE(enumFromRawValue<GamepadControllerTemplate>(u"gameBoyAdvance"),
                 GamepadControllerTemplate::gameBoyAdvance);
        QCOMPARE(enumFromRawValue<GamepadControllerTemplate>(u"GameBoyAdvance"), std::nullopt);
        QCOMPARE(enumFromRawValue<GamepadControllerTemplate>(u"gameboyadvance"), std::nullopt);
        QCOMPARE(enumFromRawValue<GamepadControllerTemplate>(u" nes"), std::nullopt);
        // Pins xbox as the last case. The order of cases matters because the table test finds a
        // template by its position in allCases.
        QCOMPARE(rawValue(allCases<GamepadControllerTemplate>().back()), QStringLiteral("xbox"));
    }

    // The elements of each template: the ten built-in buttons, then its custom controls in the order
    // placed. Built-in buttons it leaves alone keep the starting document's layout and label.
    void documentsHoldTheirControlsInOrder_data() {
        // Column names and types must agree with the QFETCH lines in the test below, as a mismatch
        // shows up only at run time.
        QTest::addColumn<GamepadControllerTemplate>("kind");
        QTest::addColumn<QStringList>("customs");
        QTest::addColumn<std::vector<GameButton>>("untouched");
        using T = GamepadControllerTemplate;
        // Decodes as UTF-8 because some labels hold arrows, such as "C↑", which a Latin-1
        // conversion would split into wrong characters.
        const auto l = [](std::initializer_list<const char*> labels) {
            QStringList list;
            for (const char* label : labels)
                list.append(QString::fromUtf8(label));
            return list;
        };
        // The last column lists the built-in buttons the template does not place. For nes these
        // are dash and focus, so the other built-in buttons must each have a centre and a label of
        // their own.
        QTest::newRow("nes") << T::nes << QStringList() << std::vector{B::dash, B::focus};
        QTest::newRow("snes") << T::snes << l({"L", "R"}) << std::vector<B>{};
        QTest::newRow("nintendo64") << T::nintendo64 << l({"Stick", "C↑", "C↓", "C←", "C→", "Z", "L", "R"})
                                    << std::vector{B::dash, B::focus, B::map};
        QTest::newRow("gameCube") << T::gameCube << l({"Stick", "C Stick", "L", "R", "Z"})
                                  << std::vector{B::map};
        QTest::newRow("gameBoy") << T::gameBoy << QStringList() << std::vector{B::dash, B::focus};
        QTest::newRow("gameBoyAdvance")
            << T::gameBoyAdvance << l({"L", "R"}) << std::vector{B::dash, B::focus};
        QTest::newRow("genesisSixButton") << T::genesisSixButton << l({"Y", "Z"}) << std::vector<B>{};
        QTest::newRow("saturn") << T::saturn << l({"Y", "Z", "L", "R"}) << std::vector{B::map};
        QTest::newRow("dreamcast") << T::dreamcast << l({"Stick", "L", "R"}) << std::vector{B::map};
        QTest::newRow("arcadeStick") << T::arcadeStick << l({"Stick", "B5", "B6", "B7", "B8"})
                                     << std::vector{B::up, B::down, B::left, B::right};
        QTest::newRow("psp") << T::psp << l({"Nub", "L", "R"}) << std::vector<B>{};
        QTest::newRow("playStation") << T::playStation << l({"L Stick", "R Stick", "L2", "R2", "L1", "R1"})
                                     << std::vector<B>{};
        QTest::newRow("xbox") << T::xbox << l({"L Stick", "R Stick", "LT", "RT", "LB", "RB"})
                              << std::vector<B>{};
    }
    void documentsHoldTheirControlsInOrder() {
        QFETCH(GamepadControllerTemplate, kind);
        QFETCH(QStringList, customs);
        QFETCH(std::vector<GameButton>, untouched);
        const GamepadCustomization document = makeTemplateCustomization(kind);

        QCOMPARE(customLabels(document), customs);
        // Every built-in button is a visible element, placed or not, in button order; the custom controls
        // follow in the order they were added.
        const auto& builtIns = GamepadCustomization::builtInButtons();
        // With two custom labels, as for snes, the document must hold exactly two elements more
        // than there are built-in buttons. Checking the size first also keeps the indexing in both
        // loops below within range.
        QCOMPARE(document.elements.size(), builtIns.size() + std::size_t(customs.size()));
        for (std::size_t i = 0; i < builtIns.size(); ++i) {
            const GameButton button = builtIns[i];
            QCOMPARE(document.elements[i].builtInButton, button);
            QVERIFY2(!document.layout(button).isHidden, qPrintable(rawValue(button)));
            // A button that is not listed as untouched must have been placed, which shows as an
            // explicit centre together with a label override.
            if (std::find(untouched.begin(), untouched.end(), button) == untouched.end()) {
                QVERIFY2(document.layout(button).centerX.has_value(), qPrintable(rawValue(button)));
                QVERIFY(document.labelOverride(button).has_value());
            } else {
                // Left where the default placement puts it, with its default label.
                QCOMPARE(document.layout(button), GamepadButtonCustomization::defaultValue().normalized());
                QCOMPARE(document.labelOverride(button), std::nullopt);
                QCOMPARE(document.elements[i].label, defaultKeypadLabel(button));
            }
        }
        for (qsizetype i = 0; i < customs.size(); ++i) {
            // Custom elements start right after the built-in ones, so custom control i sits at
            // builtIns.size() + i. It must carry the same identifier as entry i of customButtons,
            // which ties the two lists together.
            const KeypadElement& element = document.elements[builtIns.size() + std::size_t(i)];
            QCOMPARE(element.id, document.customButtons[std::size_t(i)].id);
            QCOMPARE(element.label, customs[i]);
        }
        // Normalising must change nothing, so a freshly built template is already in its normal
        // form.
        QCOMPARE(document.normalized(), document);
    }

    // Every template against its table: the catalogue entry, the document settings, and each control's
    // identity, label, kind, slot, directions and every layout field, in placement order.
    void everyTemplateMatchesItsTable_data() {
        QTest::addColumn<int>("index");
        // Only the index is passed on, and the raw value serves as the row's name, so a failure
        // report shows which template it concerns.
        for (int i = 0; i < int(std::size(controller_template_table::kCatalogue)); ++i)
            QTest::newRow(controller_template_table::kCatalogue[i].rawValue) << i;
    }
    void everyTemplateMatchesItsTable() {
        namespace table = controller_template_table;
        QFETCH(int, index);
        const table::Catalogue& entry = table::kCatalogue[index];
        // The catalogue must list templates in the order of allCases, since one index is used for
        // both. The raw value comparison that follows stops the test at once if the two orders
        // drift apart.
        const auto kind = allCases<GamepadControllerTemplate>()[std::size_t(index)];
        QCOMPARE(rawValue(kind), QLatin1String(entry.rawValue));
        QCOMPARE(templateTitle(kind), QString::fromUtf16(entry.title));
        QCOMPARE(templateDetail(kind), QString::fromUtf16(entry.detail));

        const GamepadCustomization document = makeTemplateCustomization(kind);
        QCOMPARE(document.layoutMode, caseNamed<GamepadLayoutMode>(entry.layoutMode));
        QCOMPARE(document.controlScale, caseNamed<GamepadControlScale>(entry.controlScale));
        QCOMPARE(document.accentStyle, caseNamed<GamepadAccentStyle>(entry.accentStyle));
        QCOMPARE(document.showsButtonLabels, entry.showsButtonLabels);

        // Counts the custom rows consumed so far. Custom rows are matched to customButtons by
        // position, so they must stand in the table in the order the template adds its controls.
        std::size_t customIndex = 0;
        // Collects the built-in buttons that some row covers, so the loop at the end can require
        // the default layout from the rest.
        std::set<GameButton> placed;
        for (const table::Row& row : table::kRows) {
            // The rows of all templates share one table, so those of other templates are passed
            // over.
            if (QLatin1String(row.templateName) != QLatin1String(entry.rawValue))
                continue;
            const QString where = QStringLiteral("%1 \"%2\"")
                                      .arg(QLatin1String(row.templateName), QString::fromUtf16(row.label));
            // Starting from the default means a layout field with no column in the table is still
            // checked: it must hold its default value, or sameLayout reports "other fields".
            GamepadButtonCustomization expected = GamepadButtonCustomization::defaultValue();
            expected.centerX = row.centerX;
            expected.centerY = row.centerY;
            expected.widthScale = row.widthScale;
            expected.heightScale = row.heightScale;
            expected.rotationDegrees = row.rotation;
            expected.shape = caseNamed<GamepadButtonShapeStyle>(row.shape);
            expected.fillColor = GamepadRGBAColor::fromHex(QString::fromLatin1(row.fill), 1);
            expected.shadowStrength = row.shadowStrength;
            expected.cornerRadius = row.cornerRadius;
            QString mismatch;
            const QLatin1String identity(row.identity);
            // One "dpad" row stands for four buttons. Its centre is the middle of the pad, and its
            // size, shape, colour, shadow and corner radius apply to all four arrows.
            if (identity == QLatin1String("dpad")) {
                struct Arrow {
                    B button;
                    double dx;
                    double dy;
                    const char16_t* label;
                };
                for (const Arrow& arrow :
                     {Arrow{B::up, 0, -0.17, u"↑"}, Arrow{B::down, 0, 0.17, u"↓"},
                      Arrow{B::left, -0.092, 0, u"←"}, Arrow{B::right, 0.092, 0, u"→"}}) {
                    GamepadButtonCustomization arrowLayout = expected;
                    // The row's centre is shifted by 0.17 up or down and by 0.092 left or right. A
                    // pad centred at 0.18, 0.58 therefore expects up at 0.18, 0.41 and left at
                    // 0.088, 0.58.
                    arrowLayout.centerX = row.centerX + arrow.dx;
                    arrowLayout.centerY = row.centerY + arrow.dy;
                    const QString arrowWhere = where + QLatin1Char(' ') + rawValue(arrow.button);
                    QVERIFY2(sameLayout(document.layout(arrow.button), arrowLayout.normalized(), arrowWhere,
                                        mismatch),
                             qPrintable(mismatch));
                    QCOMPARE(document.labelOverride(arrow.button), QString::fromUtf16(arrow.label));
                    placed.insert(arrow.button);
                }
            } else if (identity == QLatin1String("custom")) {
                // Stops before reading past the end when the table has more custom rows than the
                // document has controls. The opposite case, controls left without a row, is caught
                // by the count after the loop.
                QVERIFY2(customIndex < document.customButtons.size(), qPrintable(where));
                const GamepadCustomButton& control = document.customButtons[customIndex++];
                QCOMPARE(control.label, QString::fromUtf16(row.label));
                QCOMPARE(control.controlKind, caseNamed<GamepadCustomControlKind>(row.kind));
                QCOMPARE(control.mappedButton, caseNamed<GameButton>(row.slot));
                // An empty directions text means the control must have no joystick mapping at all,
                // which differs from having one with default buttons.
                if (QLatin1String(row.directions).isEmpty()) {
                    QCOMPARE(control.joystickMapping, std::nullopt);
                } else {
                    // Four names are expected, in the order up, down, left, right. Each one goes
                    // through caseNamed, so a misspelt button name ends the run instead of
                    // comparing as a difference.
                    const QStringList d = QString::fromLatin1(row.directions).split(QLatin1Char(','));
                    QCOMPARE(control.joystickMapping,
                             (GamepadJoystickMapping{caseNamed<GameButton>(qPrintable(d[0])),
                                                     caseNamed<GameButton>(qPrintable(d[1])),
                                                     caseNamed<GameButton>(qPrintable(d[2])),
                                                     caseNamed<GameButton>(qPrintable(d[3]))}));
                }
                QVERIFY2(sameLayout(control.layout, expected.normalized(), where, mismatch),
                         qPrintable(mismatch));
            } else {
                // Any identity other than "dpad" and "custom" is read as the name of a built-in
                // button, whose row must have the kind "button".
                const GameButton button = caseNamed<GameButton>(row.identity);
                QCOMPARE(QLatin1String(row.kind), QLatin1String("button"));
                QVERIFY2(sameLayout(document.layout(button), expected.normalized(), where, mismatch),
                         qPrintable(mismatch));
                QCOMPARE(document.labelOverride(button), QString::fromUtf16(row.label));
                placed.insert(button);
            }
        }
        // Every custom control must have been matched by a row, so an extra control in the
        // document fails here.
        QCOMPARE(customIndex, document.customButtons.size());
        // Built-in buttons no row names keep the starting document's layout.
        for (const GameButton button : GamepadCustomization::builtInButtons()) {
            if (!placed.count(button))
                QCOMPARE(document.layout(button), GamepadButtonCustomization::defaultValue().normalized());
        }
    }

    void everyTemplateKeepsItsLimitsAndColours() {
        for (const auto kind : allCases<GamepadControllerTemplate>()) {
            // Held in a variable because QVERIFY2 takes a plain character pointer, which must stay
            // valid for as long as the checks use it.
            const QByteArray name = rawValue(kind).toUtf8();
            const GamepadCustomization document = makeTemplateCustomization(kind);
            int joysticks = 0;
            // The Nintendo 64 layout reaches this limit exactly: the stick, four C buttons, Z, L
            // and R make eight.
            QVERIFY2(document.customButtons.size() <= 8, name);
            std::vector<GamepadButtonCustomization> placed;
            for (const auto& control : document.customButtons) {
                QVERIFY2(control.controlKind == GamepadCustomControlKind::button ||
                             control.controlKind == GamepadCustomControlKind::joystick,
                         name);
                if (control.controlKind == GamepadCustomControlKind::joystick) {
                    ++joysticks;
                    QCOMPARE(control.layout.shape, GamepadButtonShapeStyle::circle);
                }
                // Counts graphemes, the characters a reader sees, not code units. "C Stick" and "R
                // Stick" have seven including the space, so they just fit.
                QVERIFY2(text::graphemeCount(control.label) <= 7, name);
                placed.push_back(control.layout);
            }
            QVERIFY2(joysticks <= 2, name);
            for (const auto& [button, layout] : document.buttonCustomizations) {
                // A layout without a centre was not placed by the template, so the colour checks
                // below leave it out.
                if (layout.centerX)
                    placed.push_back(layout);
            }
            for (const auto& layout : placed) {
                // Every colour is parsed (not the near-black fallback) and none is remapped by normalising.
                QVERIFY2(layout.fillColor.has_value(), name);
                // templateColor turns text it can't parse into this grey without reporting an
                // error, so a mistyped colour in a template would otherwise go unnoticed.
                QVERIFY2(!(*layout.fillColor == GamepadRGBAColor::fallbackGrey()), name);
                QCOMPARE(layout.fillColor->normalized(), *layout.fillColor);
                QCOMPARE(layout.rotationDegrees, 0.0);
                QCOMPARE(layout.normalized(), layout);
            }
        }
    }

    void templateColoursParseOrFallBack() {
        // Each pair of hex digits becomes a fraction of 255: B9 is 185, about 0.725, and 1C is 28,
        // about 0.110. The last component is 1.
        QCOMPARE(templateColor(u"#B91C1C"), (GamepadRGBAColor{0xB9 / 255.0, 0x1C / 255.0, 0x1C / 255.0, 1}));
        QCOMPARE(templateColor(u"#nothex"), GamepadRGBAColor::fallbackGrey());
    }

    void twoBuildsDifferOnlyInIdentifiers() {
        for (const auto kind : allCases<GamepadControllerTemplate>()) {
            const auto first = makeTemplateCustomization(kind);
            const auto second = makeTemplateCustomization(kind);
            // Custom controls get new identifiers on each build, so the documents are compared
            // with identifiers replaced by position. The loops below then check the raw ones:
            // custom identifiers must differ between builds, while those of built-in elements must
            // stay the same.
            QCOMPARE(withPositionalIdentifiers(first), withPositionalIdentifiers(second));
            for (std::size_t i = 0; i < first.customButtons.size(); ++i)
                QVERIFY(first.customButtons[i].id != second.customButtons[i].id);
            for (std::size_t i = 0; i < first.elements.size(); ++i) {
                if (first.elements[i].builtInButton)
                    QCOMPARE(first.elements[i].id, second.elements[i].id);
            }
        }
    }

    void sticksPressTheArrowsOrTheSecondBlock() {
        using T = GamepadControllerTemplate;
        for (const auto kind :
             {T::nintendo64, T::gameCube, T::dreamcast, T::arcadeStick, T::psp, T::playStation, T::xbox}) {
            const auto document = makeTemplateCustomization(kind);
            // Takes the first joystick in placement order, which is the main stick in each of
            // these layouts. Dereferencing the result relies on every template in the list having
            // a joystick, so add only such templates.
            const auto& main = *std::find_if(
                document.customButtons.begin(), document.customButtons.end(),
                [](const auto& c) { return c.controlKind == GamepadCustomControlKind::joystick; });
            QCOMPARE(main.mappedButton, B::up);
            QCOMPARE(main.joystickMapping, kArrows);
        }
        for (const auto kind : {T::gameCube, T::playStation, T::xbox}) {
            const auto document = makeTemplateCustomization(kind);
            const QString label = kind == T::gameCube ? QStringLiteral("C Stick") : QStringLiteral("R Stick");
            const auto* second = customNamed(document, label);
            // Must come before the pointer is read, since customNamed gives null for a label that
            // is not there.
            QVERIFY(second);
            QCOMPARE(second->mappedButton, B::custom1);
            QCOMPARE(second->joystickMapping, kSecondStick);
        }
        // Shoulders take the slots after the second stick's block.
        const auto xbox = makeTemplateCustomization(T::xbox);
        // The second stick uses custom1 to custom4. The four shoulder controls follow in the order
        // LT, RT, LB, RB, so the first has custom5 and the last custom8.
        QCOMPARE(customNamed(xbox, QStringLiteral("LT"))->mappedButton, B::custom5);
        QCOMPARE(customNamed(xbox, QStringLiteral("RB"))->mappedButton, B::custom8);
        const auto cube = makeTemplateCustomization(T::gameCube);
        // Here only L, R and Z follow the second stick, which puts Z, the third, in custom7.
        QCOMPARE(customNamed(cube, QStringLiteral("Z"))->mappedButton, B::custom7);
    }

    void faceLettersSitWhereEachControllerHasThem() {
        using T = GamepadControllerTemplate;
        const auto label = [](T kind, B button) {
            // A missing override becomes an empty string, so it fails the comparison with a
            // readable message instead of reading an empty optional.
            return makeTemplateCustomization(kind).labelOverride(button).value_or(QString());
        };
        for (const auto kind : {T::nes, T::nintendo64, T::gameCube, T::gameBoy, T::gameBoyAdvance}) {
            QCOMPARE(label(kind, B::jump), QStringLiteral("A"));
            QCOMPARE(label(kind, B::attack), QStringLiteral("B"));
        }
        // The same button can carry different letters: jump shows A in the group above but B here,
        // where A sits on dash. Labels therefore can't be shared between templates by button
        // alone.
        QCOMPARE(label(T::snes, B::dash), QStringLiteral("A"));
        QCOMPARE(label(T::snes, B::jump), QStringLiteral("B"));
        QCOMPARE(label(T::snes, B::focus), QStringLiteral("X"));
        QCOMPARE(label(T::snes, B::attack), QStringLiteral("Y"));
        QCOMPARE(label(T::gameCube, B::dash), QStringLiteral("X"));
        QCOMPARE(label(T::gameCube, B::focus), QStringLiteral("Y"));
    }

    void theSharedDPadPlacesFourArrows() {
        GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
        // The arguments after the colour are the pad's centre, 0.18 and 0.58, and the scale used
        // for both width and height of each arrow. The expected centres follow from the fixed
        // offsets: 0.58 - 0.17 is 0.41, and 0.18 + 0.092 is 0.272.
        addTemplateDPad(document, u"#202124", 0.18, 0.58, 0.62);
        struct Expected {
            B button;
            double x;
            double y;
            QString label;
        };
        const Expected arrows[] = {{B::up, 0.18, 0.41, QStringLiteral("↑")},
                                   {B::down, 0.18, 0.75, QStringLiteral("↓")},
                                   {B::left, 0.088, 0.58, QStringLiteral("←")},
                                   {B::right, 0.272, 0.58, QStringLiteral("→")}};
        for (const auto& arrow : arrows) {
            const auto layout = document.layout(arrow.button);
            // The centres come from additions and subtractions, so they are compared with a
            // relative tolerance. That works here because none of the expected values is zero.
            QVERIFY(qFuzzyCompare(*layout.centerX, arrow.x));
            QVERIFY(qFuzzyCompare(*layout.centerY, arrow.y));
            QCOMPARE(layout.widthScale, 0.62);
            QCOMPARE(layout.heightScale, 0.62);
            QCOMPARE(layout.cornerRadius, 8.0);
            QCOMPARE(layout.shape, GamepadButtonShapeStyle::roundedRectangle);
            QCOMPARE(document.labelOverride(arrow.button), arrow.label);
        }
        // The handheld pads set their own arrows: wider apart, corner radius 9.
        const auto gameBoy = makeTemplateCustomization(GamepadControllerTemplate::gameBoy);
        QVERIFY(qFuzzyCompare(*gameBoy.layout(B::left).centerX, 0.075));
        QVERIFY(qFuzzyCompare(*gameBoy.layout(B::down).centerY, 0.75));
        QCOMPARE(gameBoy.layout(B::up).cornerRadius, 9.0);
    }

    void segaPadsShareTheirFaceButtons() {
        const auto genesis = makeTemplateCustomization(GamepadControllerTemplate::genesisSixButton);
        const auto saturn = makeTemplateCustomization(GamepadControllerTemplate::saturn);
        // These eight layouts must be equal in every field, so moving one of them in a single
        // template breaks the test. Pause and map are left out: pause has its own position in each
        // pad, and only the Genesis layout places map.
        for (const B button : {B::up, B::down, B::left, B::right, B::jump, B::attack, B::dash, B::focus})
            QCOMPARE(genesis.layout(button), saturn.layout(button));
        QCOMPARE(genesis.accentStyle, GamepadAccentStyle::monochrome);
        QCOMPARE(saturn.accentStyle, GamepadAccentStyle::blue);
        QCOMPARE(saturn.layout(B::pause).centerX, 0.5);
        QCOMPARE(genesis.layout(B::pause).centerX, 0.56);
        // Arcade: B1 to B4 stand out with a stronger shadow, B5 to B8 keep the default.
        const auto arcade = makeTemplateCustomization(GamepadControllerTemplate::arcadeStick);
        QCOMPARE(arcade.layout(B::focus).shadowStrength, 1.25);
        QCOMPARE(customNamed(arcade, QStringLiteral("B8"))->layout.shadowStrength, 1.0);
    }

    void aTemplateMakesAKeyboardSetupNamedAfterIt() {
        // A clock with a fixed time makes updatedAt predictable, so it can be compared exactly.
        const ManualClock clock(1'700'000'000'500);
        const auto profile = makeTemplateProfile(GamepadControllerTemplate::snes, clock);
        QCOMPARE(profile.name, QStringLiteral("Super Nintendo"));
        QCOMPARE(profile.outputMode, GamepadProfileOutputMode::keyboard);
        QVERIFY(!profile.landscapeCustomization && !profile.portraitCustomization && !profile.launchTarget);
        QCOMPARE(profile.updatedAt, 1'700'000'000'500);
        // The profile must carry the same document that makeTemplateCustomization builds.
        // Identifiers are evened out first because these are two separate builds.
        QCOMPARE(withPositionalIdentifiers(profile.customization),
                 withPositionalIdentifiers(makeTemplateCustomization(GamepadControllerTemplate::snes)));
        // Another profile from the same template and the same clock time still gets its own
        // identifier, so the identifier can't be derived from those two alone.
        QVERIFY(makeTemplateProfile(GamepadControllerTemplate::snes, clock).id != profile.id);
        QCOMPARE(templateDetail(GamepadControllerTemplate::xbox),
                 QStringLiteral("Dual-stick Xbox-style layout with ABXY and triggers"));
    }
};

// Runs the tests with a QCoreApplication, so no display or GUI module is needed.
QTEST_GUILESS_MAIN(TestGamepadControllerTemplate)
#include "tst_GamepadControllerTemplate.moc"
