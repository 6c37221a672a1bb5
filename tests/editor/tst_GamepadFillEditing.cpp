/*
 * Qt Test cases for editing fills: solid colours, gradients, tiles and images, on a control, on
 * the keypad background and on a joystick's knob, separately for the light and dark schemes. The
 * helpers build a document, usually by changing the jump button's layout, and fixtureWith puts it
 * into an editor. A GamepadFillEditing made on that editor then does the edits. Results are read
 * from three places: the document, the undo stack, and the view state that holds the popover's tab
 * and the import error. View state changes are not undo steps, so several tests check that the
 * stack did not grow.
 */
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include "editor/EditorTestSupport.h"
#include "editor/GamepadColorText.h"
#include "editor/GamepadFillEditing.h"
#include "model/render/GamepadKeypadAppearance.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Used as the ID of an added joystick, and in editToTheDefaultRemovesTheEntry as an ID that no
// control has.
const QUuid kStick = QUuid::fromString(u"00000000-0000-4000-8000-000000000002");
const GamepadRGBAColor kRed{1, 0, 0, 1};
const GamepadRGBAColor kBlue{0, 0, 1, 1};
const GamepadControlIdentity kJump = GamepadControlIdentity::builtin(GameButton::jump);
const GamepadFillEditorTarget kJumpFill = GamepadFillEditorTarget::element(kJump);
const GamepadFillEditorTarget kBackground = GamepadFillEditorTarget::background();

// Compares channel by channel with a tolerance, because averaged and converted colours are
// floating-point results that need not match exactly.
bool near(const GamepadRGBAColor& a, const GamepadRGBAColor& b, double tolerance = 1e-9) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// Halfway between the two stops lies {0.5, 0, 0.5, 1}, the average that the tests expect when a
// gradient has to be read as one colour.
GamepadGradientFill redToBlue() {
    return GamepadGradientFill{GamepadGradientType::linear, 0, {{0, kRed}, {1, kBlue}}};
}

GamepadTileFill tileOf(double opacity) {
    GamepadTileFill tile = GamepadTileFill::fromBaseColor(kBlue);
    tile.opacity = opacity;
    return tile;
}

// The default data is not a real picture; the tests that use it only store it and compare it. The
// exposure of 0.3 is there so that a test can tell whether the adjustments survive a change of
// picture.
GamepadImageFill imageOf(double opacity, QByteArray data = QByteArrayLiteral("png bytes")) {
    GamepadImageFill image;
    image.data = std::move(data);
    image.fileName = QStringLiteral("photo.png");
    image.opacity = opacity;
    image.exposure = 0.3;
    return image;
}

// Hands change a copy of the jump button's layout and writes it back with setLayout; changing the
// copy alone would not reach the document. The result is normalized, so the tests compare against
// normalized values.
GamepadCustomization withJumpLayout(const std::function<void(GamepadButtonCustomization&)>& change) {
    GamepadCustomization document = builtInKeypad();
    GamepadButtonCustomization layout = document.layout(GameButton::jump);
    change(layout);
    document.setLayout(layout, GameButton::jump);
    return document.normalized();
}

EditorFixture fixtureWith(const GamepadCustomization& document) {
    return EditorFixture({setup(QStringLiteral("A"), document)});
}

// Lists the step names from the oldest to the newest, including steps that have been undone but
// not yet replaced.
QStringList stepNames(EditorFixture& fixture) {
    QStringList names;
    for (int i = 0; i < fixture.undo.stack().count(); ++i)
        names.append(fixture.undo.stack().text(i));
    return names;
}

// Returns a copy, so a layout kept by a test does not change with later edits.
GamepadButtonCustomization jumpLayout(EditorFixture& fixture) {
    return fixture.editor->customization().layout(GameButton::jump);
}

// Returns an empty path if the file cannot be opened or not all bytes were written. The data is
// flushed when file is closed on leaving the function, before the caller uses the path.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// A 2 × 2 PNG, followed by zero bytes up to `size` (the decoder stops at the image's end).
QByteArray paddedPng(qsizetype size) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A size below the PNG's own length adds nothing, so paddedPng(0) is the bare picture.
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

// One PNG chunk: its length, type, data and CRC.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    // PNG stores its numbers with the highest byte first. For example, 20000 is 0x4E20 and becomes
    // the bytes 00 00 4E 20.
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xFF));
        return bytes;
    };
    // The checksum covers the type and the data but not the length, so these two are joined first.
    const QByteArray body = type + data;
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : body) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise extend its
        // sign and flip the upper 24 bits of the checksum.
        crc ^= quint8(byte);
        // Works through the byte from its lowest bit. 0 - (crc & 1) is all ones if that bit is set
        // and zero if not, so the polynomial is applied only for set bits, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    // The stated length counts the data alone, without the four bytes of the type. The checksum is
    // inverted at the end, as CRC-32 requires.
    return bigEndian(quint32(data.size())) + body + bigEndian(~crc);
}

// A PNG that states `side` × `side` grey pixels and carries almost none of them.
QByteArray pngStating(quint32 side) {
    QByteArray header;
    // The header begins with the width and then the height, four bytes each; both are the same
    // side here.
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((side >> shift) & 0xFF));
    }
    // The length is passed because the literal contains zero bytes, at which a plain C string
    // would end.
    header.append("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", {});
}

using OptionalFill = std::optional<GamepadFillStyle>;

}  // namespace

// The macro has to stand in the global namespace, so it comes after the unnamed one that declares
// the alias. It allows an optional fill to be a cell of a data table.
Q_DECLARE_METATYPE(OptionalFill)
Q_DECLARE_METATYPE(GamepadCustomization)

class FillEditingTest : public QObject {
    Q_OBJECT

private slots:
    void sharedFillIsSplitBeforeASchemeIsWritten();
    void readsStandForTheFill_data();
    void readsStandForTheFill();
    void backgroundWritesKeepTheOtherScheme();
    void visibilityToggles_data();
    void visibilityToggles();
    void accentPresetDropsFillsOfBothSchemes();
    void typedTextWritesOnlyValues();
    void thumbstickColourSplitsTheSharedKnob();
    void automaticThumbstickReadsOnTheFace_data();
    void automaticThumbstickReadsOnTheFace();
    void editToTheDefaultRemovesTheEntry();
    void openingThePopoverPicksTheFillsTab_data();
    void openingThePopoverPicksTheFillsTab();
    void choosingATabConvertsTheFillOnce();
    void importReadsRegularFilesWithinTheLimit();
    void importRefusesWhatDoesNotDecode_data();
    void importRefusesWhatDoesNotDecode();
    void importRefusesFifosAndFoldersWithoutReading();
    void generatedTextureBecomesTheImage();
    void aDragIsOneUndoStep();
    void paletteChoiceTouchesNoDocument();
};

// A control whose look is a shared value of an older document: each scheme's write copies it into the
// empty slots first, so the other scheme keeps showing it.
void FillEditingTest::sharedFillIsSplitBeforeASchemeIsWritten() {
    {
        EditorFixture fixture = fixtureWith(withJumpLayout([](auto& l) { l.fillColor = kRed; }));
        GamepadFillEditing fills(*fixture.editor);
        // The shared red is first copied into both schemes and the shared slot is emptied; then
        // the light slot is cleared. Only darkFillColor is left, which is why the dark scheme
        // still has a custom fill.
        fills.clearFill(kJumpFill, ColorScheme::light);
        const GamepadButtonCustomization layout = jumpLayout(fixture);
        QVERIFY(!layout.fillColor && !layout.lightFillColor && !layout.lightFillStyle);
        QCOMPARE(layout.darkFillColor, std::optional(kRed));
        QVERIFY(!fills.hasCustomFill(kJumpFill, ColorScheme::light));
        QVERIFY(fills.hasCustomFill(kJumpFill, ColorScheme::dark));
        // Splitting the shared value and clearing the light one are a single step, so one undo
        // reverses both.
        QCOMPARE(stepNames(fixture), QStringList{QStringLiteral("Edit Keypad")});
    }
    {
        EditorFixture fixture = fixtureWith(withJumpLayout([](auto& l) { l.fillStyle = redToBlue(); }));
        GamepadFillEditing fills(*fixture.editor);
        fills.setColor(kBlue, kJumpFill, ColorScheme::dark);
        const GamepadButtonCustomization layout = jumpLayout(fixture);
        // The dark scheme now has a plain colour, so its copy of the gradient must be gone as
        // well; only the light scheme keeps the gradient, in normalized form.
        QVERIFY(!layout.fillStyle && !layout.darkFillStyle);
        QCOMPARE(layout.lightFillStyle, std::optional(GamepadFillStyle(redToBlue().normalized())));
        QCOMPARE(layout.darkFillColor, std::optional(kBlue));
        // Writing the same colour again records nothing.
        fills.setColor(kBlue, kJumpFill, ColorScheme::dark);
        QCOMPARE(fixture.undo.stack().count(), 1);
    }
}

void FillEditingTest::readsStandForTheFill_data() {
    QTest::addColumn<GamepadCustomization>("document");
    QTest::addColumn<GamepadRGBAColor>("color");
    QTest::addColumn<int>("fillKind");
    // Takes the expected colour from the appearance code instead of writing it out. The light
    // scheme is fixed, since the test reads only that one.
    const auto subtle = [](GamepadAccentStyle accent) {
        return GamepadRGBAColor::fromColor(GamepadKeypadAppearance::subtleColor(accent, ColorScheme::light),
                                           GamepadRGBAColor::fallbackGrey())
            .normalized();
    };
    QTest::newRow("no fill, keypad accent purple") << [] {
        GamepadCustomization d = builtInKeypad();
        d.accentStyle = GamepadAccentStyle::purple;
        return d;
    }() << subtle(GamepadAccentStyle::purple) << int(GamepadFillStyle::Kind::solid);
    QTest::newRow("amber shows the grey token")
        << withJumpLayout([](auto& l) { l.accentStyle = GamepadAccentStyle::amber; })
        << subtle(GamepadAccentStyle::monochrome) << int(GamepadFillStyle::Kind::solid);
    // An image has no single colour, so it is read as a fixed slate colour whose alpha is the
    // image's opacity, here 0.4.
    QTest::newRow("image at 0.4") << withJumpLayout([](auto& l) { l.lightFillStyle = imageOf(0.4); })
                                  << GamepadRGBAColor{0.12, 0.12, 0.14, 0.4}
                                  << int(GamepadFillStyle::Kind::image);
    QTest::newRow("gradient averages")
        << withJumpLayout([](auto& l) { l.fillStyle = redToBlue(); }) << GamepadRGBAColor{0.5, 0, 0.5, 1}
        << int(GamepadFillStyle::Kind::gradient);
}

void FillEditingTest::readsStandForTheFill() {
    QFETCH(GamepadCustomization, document);
    QFETCH(GamepadRGBAColor, color);
    QFETCH(int, fillKind);
    EditorFixture fixture = fixtureWith(document);
    GamepadFillEditing fills(*fixture.editor);
    // The two reads take different arguments, a control and a fill target, but have to agree when
    // the target is that control.
    QVERIFY(near(fills.solidFillColor(kJump, ColorScheme::light), color));
    QVERIFY(near(fills.currentColor(kJumpFill, ColorScheme::light), color));
    // The kind is compared as an int because the table column holds an int.
    QCOMPARE(int(fills.currentFill(kJumpFill, ColorScheme::light).kind()), fillKind);
    // The gradient tab shows the gradient in use, or the default one of the colour.
    const GamepadGradientFill gradient = fills.currentGradient(kJumpFill, ColorScheme::light);
    if (fillKind == int(GamepadFillStyle::Kind::gradient))
        QCOMPARE(gradient, redToBlue().normalized());
    else
        QCOMPARE(gradient, GamepadGradientFill::defaultStops(color));
}

void FillEditingTest::backgroundWritesKeepTheOtherScheme() {
    GamepadCustomization document = builtInKeypad();
    document.backgroundFillStyle = GamepadFillStyle(redToBlue());
    EditorFixture fixture = fixtureWith(document);
    GamepadFillEditing fills(*fixture.editor);
    fills.setColor(kBlue, kBackground, ColorScheme::light);
    // This refers to the editor's live document, so it is read only before the next write below.
    const GamepadCustomization& written = fixture.editor->customization();
    QVERIFY(!written.backgroundFillStyle && !written.backgroundLightFillStyle);
    QCOMPARE(written.backgroundLightColor, std::optional(kBlue));
    // The gradient was shared by both schemes. Writing blue for light moves it to the dark slot,
    // so the dark background looks as before.
    QCOMPARE(written.backgroundDarkFillStyle, std::optional(GamepadFillStyle(redToBlue().normalized())));

    fills.clearFill(kBackground, ColorScheme::light);
    // With its own slot cleared and the shared slot already empty, the light background falls back
    // to opaque white. The dark one falls back to black, as the empty document below shows.
    QCOMPARE(fills.currentFill(kBackground, ColorScheme::light), GamepadFillStyle::solid({1, 1, 1, 1}));
    QVERIFY(fixture.editor->customization().backgroundDarkFillStyle.has_value());
    QCOMPARE(stepNames(fixture), (QStringList{QStringLiteral("Edit Keypad"), QStringLiteral("Edit Keypad")}));

    // Controls never change with the background.
    QCOMPARE(fixture.editor->customization().buttonCustomizations,
             document.normalized().buttonCustomizations);

    EditorFixture empty = fixtureWith(builtInKeypad());
    GamepadFillEditing emptyFills(*empty.editor);
    QCOMPARE(emptyFills.currentFill(kBackground, ColorScheme::dark), GamepadFillStyle::solid({0, 0, 0, 1}));
    QVERIFY(near(emptyFills.currentColor(kBackground, ColorScheme::dark), {0, 0, 0, 1}));
}

void FillEditingTest::visibilityToggles_data() {
    QTest::addColumn<GamepadCustomization>("document");
    QTest::addColumn<bool>("background");
    QTest::addColumn<double>("opacityAfter");
    const auto jumpWith = [](GamepadFillStyle fill) {
        return withJumpLayout([fill](auto& l) { l.lightFillStyle = fill; });
    };
    QTest::newRow("0.0005 becomes opaque")
        << jumpWith(GamepadFillStyle::solid({1, 0, 0, 0.0005})) << false << 1.0;
    QTest::newRow("0.002 becomes transparent")
        << jumpWith(GamepadFillStyle::solid({1, 0, 0, 0.002})) << false << 0.0;
    QTest::newRow("tile at 0 becomes 1") << jumpWith(tileOf(0)) << false << 1.0;
    QTest::newRow("image hides") << jumpWith(imageOf(0.7)) << false << 0.0;
    QTest::newRow("no fill hides its accent colour") << builtInKeypad() << false << 0.0;
    QTest::newRow("no background hides white") << builtInKeypad() << true << 0.0;
}

void FillEditingTest::visibilityToggles() {
    QFETCH(GamepadCustomization, document);
    QFETCH(bool, background);
    QFETCH(double, opacityAfter);
    const GamepadFillEditorTarget target = background ? kBackground : kJumpFill;
    EditorFixture fixture = fixtureWith(document);
    GamepadFillEditing fills(*fixture.editor);
    // Read before the toggle, because it is the source of the expected value: the same fill with
    // only its opacity changed.
    const GamepadFillStyle before = fills.currentFill(target, ColorScheme::light);
    fills.toggleFillVisibility(target, ColorScheme::light);
    QCOMPARE(fills.currentFill(target, ColorScheme::light), before.withOpacity(opacityAfter).normalized());
    // True for the rows without a fill too: hiding has to store the default colour as a
    // transparent fill, since there is nothing else to make invisible.
    QVERIFY(fills.hasCustomFill(target, ColorScheme::light));
    QCOMPARE(fixture.undo.stack().count(), 1);
}

void FillEditingTest::accentPresetDropsFillsOfBothSchemes() {
    GamepadCustomization document = withJumpLayout([](auto& l) {
        l.lightFillStyle = redToBlue();
        l.darkFillColor = kRed;
    });
    // The keypad's own accent is blue, so choosing blue for the button is the same as having no
    // accent of its own.
    document.accentStyle = GamepadAccentStyle::blue;
    EditorFixture fixture = fixtureWith(document);
    GamepadFillEditing fills(*fixture.editor);

    fills.selectAccentPreset(kJump, GamepadAccentStyle::blue);
    // The whole layout equals the default: the light gradient and the dark red are both gone, and
    // blue is not stored as an override. The accent read back is still blue because it comes from
    // the keypad.
    QCOMPARE(jumpLayout(fixture), GamepadButtonCustomization::defaultValue());
    QCOMPARE(fills.effectiveAccentStyle(kJump), GamepadAccentStyle::blue);
    // Choosing it again changes nothing and records nothing.
    fills.selectAccentPreset(kJump, GamepadAccentStyle::blue);
    QCOMPARE(fixture.undo.stack().count(), 1);

    // Pink differs from the keypad's accent, so this time the choice is stored on the button.
    fills.selectAccentPreset(kJump, GamepadAccentStyle::pink);
    QCOMPARE(jumpLayout(fixture).accentStyle, std::optional(GamepadAccentStyle::pink));
}

void FillEditingTest::typedTextWritesOnlyValues() {
    // Starts with an alpha of 0.5, which shows whether typing a colour leaves the opacity alone.
    EditorFixture fixture = fixtureWith(withJumpLayout([](auto& l) { l.lightFillColor = {0, 0, 0, 0.5}; }));
    GamepadFillEditing fills(*fixture.editor);
    const auto jumpColor = [&] { return fills.currentColor(kJumpFill, ColorScheme::light); };

    // Six digits change only red, green and blue. The pair 80 is 128, so green becomes 128 / 255,
    // and the alpha stays 0.5.
    fills.setHexText(u"#ff8000", kJumpFill, ColorScheme::light);
    QVERIFY(near(jumpColor(), {1, 128 / 255.0, 0, 0.5}));
    // Four digits, seven digits, letters that are not hexadecimal, and no text at all are refused
    // without a change.
    for (const char16_t* refused : {u"FF80", u"FF80008", u"FF80ZZ", u""})
        fills.setHexText(refused, kJumpFill, ColorScheme::light);
    // A percent sign and "nan" are refused as well, so the count is still 1 from the first colour.
    fills.setOpacityText(u"50%", kJumpFill, ColorScheme::light);
    fills.setOpacityText(u"nan", kJumpFill, ColorScheme::light);
    QCOMPARE(fixture.undo.stack().count(), 1);

    // Surrounding blanks are ignored and the number is a percentage: 25 gives an alpha of 0.25. A
    // number above 100 is limited, so 150 gives 1.
    fills.setOpacityText(u" 25 ", kJumpFill, ColorScheme::light);
    QVERIFY(near(jumpColor(), {1, 128 / 255.0, 0, 0.25}));
    fills.setOpacityText(u"150", kJumpFill, ColorScheme::light);
    QCOMPARE(jumpColor().alpha, 1.0);

    // A typed colour replaces a gradient of that scheme.
    fills.setGradient(redToBlue(), kJumpFill, ColorScheme::light);
    // Eight digits include the opacity in the last pair: 80 is 128, so the alpha becomes 128 /
    // 255.
    fills.setHexText(u"00FF0080", kJumpFill, ColorScheme::light);
    QCOMPARE(jumpLayout(fixture).lightFillStyle, std::nullopt);
    QVERIFY(near(jumpColor(), {0, 1, 0, 128 / 255.0}));

    // The background had no colour to take an opacity from other than its opaque default, so the
    // result has an alpha of 1. The light scheme is not touched.
    fills.setHexText(u"000080", kBackground, ColorScheme::dark);
    QCOMPARE(fixture.editor->customization().backgroundDarkColor,
             std::optional(GamepadRGBAColor{0, 0, 128 / 255.0, 1}));
    QCOMPARE(fixture.editor->customization().backgroundLightColor, std::nullopt);
    // The six steps are the first colour, the opacities 25 and 150, the gradient, the eight-digit
    // colour and the background colour. Refused texts add none.
    QCOMPARE(fixture.undo.stack().count(), 6);
}

void FillEditingTest::thumbstickColourSplitsTheSharedKnob() {
    GamepadCustomization document = builtInKeypad();
    document.addJoystick(kStick);
    // Sets the knob colour shared by both schemes, which the first write for one scheme has to
    // split.
    document.customButtons.back().layout.joystickKnobColor = kRed;
    EditorFixture fixture = fixtureWith(document.normalized());
    GamepadFillEditing fills(*fixture.editor);
    const GamepadControlIdentity stick = GamepadControlIdentity::custom(kStick);
    QVERIFY(fills.isJoystickControl(stick));
    QVERIFY(!fills.isJoystickControl(kJump));
    QVERIFY(near(fills.thumbstickColor(stick, ColorScheme::dark), kRed));

    // Only this first text is a value: it halves the light knob's alpha. "5a" is not a number and
    // FF00000 has seven digits, so the next two calls change nothing.
    fills.setThumbstickOpacityText(u"50", stick, ColorScheme::light);
    fills.setThumbstickOpacityText(u"5a", stick, ColorScheme::light);
    fills.setThumbstickHexText(u"FF00000", stick, ColorScheme::light);
    const GamepadButtonCustomization layout = fills.resolvedCustomization(stick);
    QVERIFY(!layout.joystickKnobColor);
    QCOMPARE(layout.lightJoystickKnobColor, std::optional(GamepadRGBAColor{1, 0, 0, 0.5}));
    // The dark scheme received its own copy of the shared red when the light one was written.
    QCOMPARE(layout.darkJoystickKnobColor, std::optional(kRed));

    fills.clearThumbstickColor(stick, ColorScheme::dark);
    QVERIFY(!fills.hasCustomKnobColor(stick, ColorScheme::dark));
    QVERIFY(fills.hasCustomKnobColor(stick, ColorScheme::light));

    // Hiding the automatic knob stores the automatic colour, transparent.
    const GamepadRGBAColor automatic = fills.thumbstickColor(stick, ColorScheme::dark);
    fills.toggleThumbstickVisibility(stick, ColorScheme::dark);
    QVERIFY(near(fills.thumbstickColor(stick, ColorScheme::dark),
                 {automatic.red, automatic.green, automatic.blue, 0}));
    fills.toggleThumbstickVisibility(stick, ColorScheme::dark);
    QCOMPARE(fills.thumbstickColor(stick, ColorScheme::dark).alpha, 1.0);
    // The four steps are the opacity, the clearing and the two toggles.
    QCOMPARE(fixture.undo.stack().count(), 4);
}

// Without a knob colour of its own the knob takes the colour that reads on the face: black or white over a
// fill, else the accent's content colour. Shown twice through the eye, it comes back in that colour.
void FillEditingTest::automaticThumbstickReadsOnTheFace_data() {
    QTest::addColumn<GamepadAccentStyle>("accent");
    QTest::addColumn<std::optional<GamepadRGBAColor>>("fill");
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<QString>("hex");
    // An empty optional of the column's own type, so rows without a fill match the declared
    // column.
    const std::optional<GamepadRGBAColor> none;
    QTest::newRow("blue accent, light") << GamepadAccentStyle::blue << none << ColorScheme::light << "005FF2";
    QTest::newRow("blue accent, dark") << GamepadAccentStyle::blue << none << ColorScheme::dark << "47A8FF";
    QTest::newRow("monochrome, light")
        << GamepadAccentStyle::monochrome << none << ColorScheme::light << "171717";
    QTest::newRow("monochrome, dark")
        << GamepadAccentStyle::monochrome << none << ColorScheme::dark << "EDEDED";
    QTest::newRow("amber, light") << GamepadAccentStyle::amber << none << ColorScheme::light << "171717";
    // With a fill on the face, the accent no longer decides. This pale yellow calls for black,
    // although the blue accent alone would give 005FF2; the dark blue fill in the next row calls
    // for white.
    QTest::newRow("light fill") << GamepadAccentStyle::blue
                                << std::optional(GamepadRGBAColor{1, 0.93, 0.53, 1}) << ColorScheme::light
                                << "000000";
    QTest::newRow("dark fill") << GamepadAccentStyle::pink << std::optional(GamepadRGBAColor{0, 0, 0.5, 1})
                               << ColorScheme::dark << "FFFFFF";
}

void FillEditingTest::automaticThumbstickReadsOnTheFace() {
    QFETCH(GamepadAccentStyle, accent);
    QFETCH(std::optional<GamepadRGBAColor>, fill);
    QFETCH(ColorScheme, scheme);
    QFETCH(QString, hex);
    GamepadCustomization document = builtInKeypad();
    document.addJoystick(kStick);
    document.customButtons.back().layout.accentStyle = accent;
    // The fill goes only into the slot of the scheme under test, so a knob colour derived from the
    // other scheme's face would not match.
    if (fill)
        (isDark(scheme) ? document.customButtons.back().layout.darkFillColor
                        : document.customButtons.back().layout.lightFillColor) = fill;
    EditorFixture fixture = fixtureWith(document.normalized());
    GamepadFillEditing fills(*fixture.editor);
    const GamepadControlIdentity stick = GamepadControlIdentity::custom(kStick);
    // Comparing the hex text rounds the channels to 8 bits, so no tolerance is needed. The alpha
    // is checked on its own.
    QCOMPARE(GamepadColorText::hexText(fills.thumbstickColor(stick, scheme)), hex);
    QCOMPARE(fills.thumbstickColor(stick, scheme).alpha, 1.0);

    // The first toggle stores the automatic colour with an alpha of 0, the second makes it opaque
    // again. The knob now has a colour of its own, but it must look the same as the automatic one.
    fills.toggleThumbstickVisibility(stick, scheme);
    fills.toggleThumbstickVisibility(stick, scheme);
    QVERIFY(fills.hasCustomKnobColor(stick, scheme));
    QCOMPARE(GamepadColorText::hexText(fills.thumbstickColor(stick, scheme)), hex);
    QCOMPARE(fills.thumbstickColor(stick, scheme).alpha, 1.0);
}

void FillEditingTest::editToTheDefaultRemovesTheEntry() {
    EditorFixture fixture = fixtureWith(withJumpLayout([](auto& l) { l.lightFillColor = kRed; }));
    // Checks that the entry is there to begin with; otherwise its absence after clearing would
    // prove nothing.
    QVERIFY(fixture.editor->customization().buttonCustomizations.contains(GameButton::jump));
    GamepadFillEditing fills(*fixture.editor);
    fills.clearFill(kJumpFill, ColorScheme::light);
    // Without the light colour the layout equals the default, and a default layout is not kept in
    // the map.
    QVERIFY(!fixture.editor->customization().buttonCustomizations.contains(GameButton::jump));
    // A custom identity no control has changes nothing.
    fills.setColor(kRed, GamepadFillEditorTarget::element(GamepadControlIdentity::custom(kStick)),
                   ColorScheme::light);
    QCOMPARE(fixture.undo.stack().count(), 1);
}

void FillEditingTest::openingThePopoverPicksTheFillsTab_data() {
    QTest::addColumn<OptionalFill>("fill");
    QTest::addColumn<int>("tab");
    QTest::newRow("solid") << OptionalFill(GamepadFillStyle::solid(kRed))
                           << int(GamepadFillPopoverTab::solid);
    QTest::newRow("gradient") << OptionalFill(redToBlue()) << int(GamepadFillPopoverTab::gradient);
    QTest::newRow("tile") << OptionalFill(tileOf(1)) << int(GamepadFillPopoverTab::tile);
    QTest::newRow("image") << OptionalFill(imageOf(1)) << int(GamepadFillPopoverTab::image);
}

// Whatever tab was left active, opening shows the fill's own tab, so showing it converts nothing: an
// image is never thrown away by opening the popover.
void FillEditingTest::openingThePopoverPicksTheFillsTab() {
    QFETCH(OptionalFill, fill);
    QFETCH(int, tab);
    // The fill is set for light only, and the popover is opened for light, so the tab has to come
    // from that scheme's fill.
    EditorFixture fixture = fixtureWith(withJumpLayout([&](auto& l) { l.lightFillStyle = fill; }));
    GamepadFillEditing fills(*fixture.editor);
    // Tries all four tabs as the one left active, so the fill's tab is picked both when it differs
    // from the old one and when it is the same.
    for (GamepadFillPopoverTab left : {GamepadFillPopoverTab::solid, GamepadFillPopoverTab::gradient,
                                       GamepadFillPopoverTab::tile, GamepadFillPopoverTab::image}) {
        // Puts a stale tab and a stale error into the view state; opening the popover has to
        // replace the first and clear the second.
        fixture.editor->updateViewState([&](GamepadEditorViewState& state) {
            state.activeFillPopoverTab = left;
            state.fillImageImportError = QStringLiteral("old error");
        });
        fills.setFillPopoverPresented(kJumpFill, true, ColorScheme::light);
        const GamepadEditorViewState& state = fixture.editor->viewState();
        QVERIFY(state.isFillColorPopoverPresented);
        QCOMPARE(int(state.activeFillPopoverTab), tab);
        QVERIFY(!state.fillImageImportError);
        // Choosing the tab it opened on converts nothing either.
        fills.showFillPopoverTab(state.activeFillPopoverTab, kJumpFill, ColorScheme::light);
        fills.setFillPopoverPresented(kJumpFill, false, ColorScheme::light);
        QVERIFY(!fixture.editor->viewState().isFillColorPopoverPresented);
    }
    QCOMPARE(fills.currentFill(kJumpFill, ColorScheme::light), fill->normalized());
    // Four rounds of opening, choosing the shown tab and closing leave the history empty.
    QCOMPARE(fixture.undo.stack().count(), 0);
}

void FillEditingTest::choosingATabConvertsTheFillOnce() {
    EditorFixture fixture = fixtureWith(withJumpLayout([](auto& l) {
        l.lightFillColor = kRed;
        // The dark gradient is not edited in this test; it is there to show that converting the
        // light fill leaves it alone.
        l.darkFillStyle = GamepadFillStyle(redToBlue());
    }));
    GamepadFillEditing fills(*fixture.editor);
    const ColorScheme light = ColorScheme::light;

    // The solid red turns into the default gradient made from red. Choosing the same tab again
    // finds a gradient already there, so the count stays at 1.
    fills.showFillPopoverTab(GamepadFillPopoverTab::gradient, kJumpFill, light);
    QCOMPARE(fills.currentFill(kJumpFill, light), GamepadFillStyle(GamepadGradientFill::defaultStops(kRed)));
    fills.showFillPopoverTab(GamepadFillPopoverTab::gradient, kJumpFill, light);
    QCOMPARE(fixture.undo.stack().count(), 1);

    // A gradient has no single base colour, so the tile is built from the average of its stops.
    fills.showFillPopoverTab(GamepadFillPopoverTab::tile, kJumpFill, light);
    const GamepadRGBAColor average = GamepadGradientFill::defaultStops(kRed).averageColor();
    QCOMPARE(fills.currentFill(kJumpFill, light),
             GamepadFillStyle(GamepadTileFill::fromBaseColor(average).normalized()));

    // Nothing of the tile carries over: the image tab starts with an empty image fill that has no
    // data yet.
    fills.showFillPopoverTab(GamepadFillPopoverTab::image, kJumpFill, light);
    QCOMPARE(fills.currentFill(kJumpFill, light), GamepadFillStyle(GamepadImageFill{}));
    // Back to Solid: the image's slate colour as a plain colour; the dark scheme kept its gradient.
    fills.showFillPopoverTab(GamepadFillPopoverTab::solid, kJumpFill, light);
    QCOMPARE(jumpLayout(fixture).lightFillColor, std::optional(GamepadRGBAColor{0.12, 0.12, 0.14, 1}));
    QCOMPARE(jumpLayout(fixture).darkFillStyle, std::optional(GamepadFillStyle(redToBlue().normalized())));
    QCOMPARE(fixture.editor->viewState().activeFillPopoverTab, GamepadFillPopoverTab::solid);
    // One step for each conversion: gradient, tile, image and solid.
    QCOMPARE(fixture.undo.stack().count(), 4);

    // Undo restores the image fill; the active tab is not part of the step.
    fixture.undo.stack().undo();
    QCOMPARE(fills.currentFill(kJumpFill, light).kind(), GamepadFillStyle::Kind::image);
    QCOMPARE(fixture.editor->viewState().activeFillPopoverTab, GamepadFillPopoverTab::solid);
}

void FillEditingTest::importReadsRegularFilesWithinTheLimit() {
    QTemporaryDir folder;
    EditorFixture fixture = fixtureWith(withJumpLayout([](auto& l) { l.lightFillStyle = imageOf(0.6); }));
    GamepadFillEditing fills(*fixture.editor);
    const ColorScheme light = ColorScheme::light;

    // Exactly at the limit, so this shows that the limit itself is still accepted.
    const QString atLimit =
        writeFile(folder, QStringLiteral("exact.png"), paddedPng(GamepadImageFill::maximumDataSize));
    fills.importFillImage(atLimit, kJumpFill, light);
    GamepadImageFill image = fills.currentImageFill(kJumpFill, light);
    // The size includes the padding after the picture, so the file's bytes are stored as they are
    // and not encoded again.
    QCOMPARE(image.data->size(), GamepadImageFill::maximumDataSize);
    QCOMPARE(image.fileName, std::optional(QStringLiteral("exact.png")));
    // The adjustments of the image fill in place stay.
    QCOMPARE(image.opacity, 0.6);
    QCOMPARE(image.exposure, 0.3);
    QCOMPARE(fixture.editor->viewState().activeFillPopoverTab, GamepadFillPopoverTab::image);

    // One byte more is refused, with a message for the user, and the earlier picture stays in
    // place.
    const QString over =
        writeFile(folder, QStringLiteral("over.png"), paddedPng(GamepadImageFill::maximumDataSize + 1));
    fills.importFillImage(over, kJumpFill, light);
    QCOMPARE(fixture.editor->viewState().fillImageImportError,
             std::optional(QStringLiteral("Choose an image under 2.5 MB.")));
    QCOMPARE(fills.currentImageFill(kJumpFill, light).fileName, std::optional(QStringLiteral("exact.png")));

    // A later import clears the error; a missing file names the reason.
    fills.importFillImage(writeFile(folder, QStringLiteral("small.png"), paddedPng(0)), kBackground,
                          ColorScheme::dark);
    // This import went to the dark background, so it also shows that the import follows the given
    // target and scheme.
    QCOMPARE(fills.currentImageFill(kBackground, ColorScheme::dark).data, std::optional(paddedPng(0)));
    QVERIFY(!fixture.editor->viewState().fillImageImportError);
    fills.importFillImage(folder.filePath(QStringLiteral("missing.png")), kJumpFill, light);
    QVERIFY(fixture.editor->viewState().fillImageImportError->startsWith(
        QStringLiteral("Could not import image: ")));
    // The two imports that worked are the only steps; the oversized and the missing file recorded
    // nothing.
    QCOMPARE(fixture.undo.stack().count(), 2);
}

void FillEditingTest::importRefusesWhatDoesNotDecode_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QByteArray noise(4096, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator generator(46);
    for (char& byte : noise)
        byte = char(generator.bounded(256));
    QTest::newRow("text named .png") << QByteArrayLiteral("not a picture\n")
                                     << QStringLiteral("not in a known image format");
    QTest::newRow("random bytes") << noise << QStringLiteral("not in a known image format");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("empty");
    // The file itself is tiny, but its header promises 400,000,000 pixels. It has to be refused
    // for its stated size, not for the size of the file.
    QTest::newRow("20000 x 20000 pixels") << pngStating(20000) << QStringLiteral("too large");
}

// Bytes that decode to no image are refused with the reason, as an oversized file is: the fill stays.
void FillEditingTest::importRefusesWhatDoesNotDecode() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    EditorFixture fixture = fixtureWith(withJumpLayout([](auto& l) { l.lightFillStyle = imageOf(0.6); }));
    GamepadFillEditing fills(*fixture.editor);
    // A copy of the whole document, so that the comparison below catches any change, not only one
    // to the fill.
    const GamepadCustomization before = fixture.editor->customization();
    fills.importFillImage(writeFile(folder, QStringLiteral("picture.png"), content), kJumpFill,
                          ColorScheme::light);
    const std::optional<QString> error = fixture.editor->viewState().fillImageImportError;
    QVERIFY(error);
    // The message is a fixed beginning followed by the decoder's reason. The text received is
    // printed on failure, since the exact wording after the prefix is not compared.
    QVERIFY2(error->startsWith(QStringLiteral("Could not import image: ")) && error->contains(reason),
             qPrintable(*error));
    QCOMPARE(fixture.editor->customization(), before);
    QCOMPARE(fixture.undo.stack().count(), 0);
}

void FillEditingTest::importRefusesFifosAndFoldersWithoutReading() {
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe.png"));
    // Qt has no call for making a FIFO, so this uses the POSIX one, which needs the path in the
    // file system's own encoding.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EditorFixture fixture = fixtureWith(builtInKeypad());
    GamepadFillEditing fills(*fixture.editor);
    // No writer ever opens the FIFO: a blocking open or read would hang here.
    for (const QString& path : {fifo, folder.path(), QStringLiteral("/dev/zero")}) {
        fills.importFillImage(path, kJumpFill, ColorScheme::light);
        const auto error = fixture.editor->viewState().fillImageImportError;
        QVERIFY2(error && error->startsWith(QStringLiteral("Could not import image: ")), qPrintable(path));
    }
    QCOMPARE(fixture.undo.stack().count(), 0);
}

void FillEditingTest::generatedTextureBecomesTheImage() {
    EditorFixture fixture = fixtureWith(withJumpLayout([](auto& l) { l.lightFillStyle = imageOf(0.9); }));
    GamepadFillEditing fills(*fixture.editor);
    // Leaves an old error behind, which a successful generation has to clear.
    fills.reportFillImageImportError(QStringLiteral("old"));
    fills.generateTextureImage(kJumpFill, ColorScheme::light);
    const GamepadImageFill image = fills.currentImageFill(kJumpFill, ColorScheme::light);
    QCOMPARE(image.fileName, std::optional(QStringLiteral("Generated texture.png")));
    QVERIFY(image.data->startsWith("\x89PNG"));
    // Only the picture and its name are replaced; the exposure and opacity come from the image
    // fill that was there.
    QCOMPARE(image.exposure, 0.3);
    QCOMPARE(image.opacity, 0.9);
    QVERIFY(!fixture.editor->viewState().fillImageImportError);
    // Generating was one step, so a single undo brings back the earlier picture.
    fixture.undo.stack().undo();
    QCOMPARE(fills.currentImageFill(kJumpFill, ColorScheme::light).fileName,
             std::optional(QStringLiteral("photo.png")));
}

// Hundreds of drag steps each holding a large image would take the history over its budget; a drag
// records one step, taken before its first change.
void FillEditingTest::aDragIsOneUndoStep() {
    const qsizetype imageBytes = 20'000;
    EditorFixture fixture = fixtureWith(
        withJumpLayout([&](auto& l) { l.lightFillStyle = imageOf(1, QByteArray(imageBytes, 'p')); }));
    GamepadFillEditing fills(*fixture.editor);
    const GamepadCustomization before = fixture.editor->customization();
    // From here to endContinuousEdit, all changes belong to one step.
    fills.beginContinuousEdit();
    // Runs 21 times, with exposures from 0 to 1 in steps of 0.05. The image starts at 0.3, so the
    // first pass already changes the document.
    for (int step = 0; step <= 20; ++step) {
        GamepadImageFill image = fills.currentImageFill(kJumpFill, ColorScheme::light);
        image.exposure = step / 20.0;
        fills.setImageFill(image, kJumpFill, ColorScheme::light);
    }
    fills.endContinuousEdit();
    QCOMPARE(stepNames(fixture), QStringList{QStringLiteral("Edit Keypad")});
    QCOMPARE(fills.currentImageFill(kJumpFill, ColorScheme::light).exposure, 1.0);
    // Undo returns to the state before the drag, not to the last position but one.
    fixture.undo.stack().undo();
    QCOMPARE(fixture.editor->customization(), before);

    // A drag that changes nothing records nothing; the next edit is a step of its own again.
    fills.beginContinuousEdit();
    // Writes back the very image that is in place, so the drag ends without having changed
    // anything.
    fills.setImageFill(fills.currentImageFill(kJumpFill, ColorScheme::light), kJumpFill, ColorScheme::light);
    fills.endContinuousEdit();
    // The drag was undone above, so recording red drops it from the stack. Red and blue are then
    // the only steps, which gives 2 and shows that edits are no longer merged.
    fills.setColor(kRed, kJumpFill, ColorScheme::light);
    fills.setColor(kBlue, kJumpFill, ColorScheme::light);
    QCOMPARE(fixture.undo.stack().count(), 2);
}

void FillEditingTest::paletteChoiceTouchesNoDocument() {
    EditorFixture fixture = fixtureWith(builtInKeypad());
    QSignalSpy environment(fixture.editor.get(), &GamepadCustomizationEditor::environmentChanged);
    // Taken before the choice, so the final comparison counts only writes caused by the calls
    // below.
    const int writes = fixture.host.documentWrites;
    GamepadFillEditing fills(*fixture.editor);
    fills.selectEditingColorScheme(GamepadEditorColorScheme::dark);
    QCOMPARE(fixture.editor->editingColorScheme(), ColorScheme::dark);
    QCOMPARE(environment.count(), 1);
    // Changes the scheme that the system choice follows. Choosing system must therefore give dark
    // now, and light as soon as this scheme changes back.
    fixture.editor->setColorScheme(ColorScheme::dark);
    fills.selectEditingColorScheme(GamepadEditorColorScheme::system);
    QCOMPARE(fixture.editor->editingColorScheme(), ColorScheme::dark);
    fixture.editor->setColorScheme(ColorScheme::light);
    QCOMPARE(fixture.editor->editingColorScheme(), ColorScheme::light);
    // Choosing which scheme to edit is a matter of the view, so neither the stored document nor
    // the history may change.
    QCOMPARE(fixture.host.documentWrites, writes);
    QCOMPARE(fixture.undo.stack().count(), 0);
}

QTEST_GUILESS_MAIN(FillEditingTest)
#include "tst_GamepadFillEditing.moc"
