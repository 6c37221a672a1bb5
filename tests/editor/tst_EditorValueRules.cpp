/*
 * Checks the rules by which the editor turns numbers into text and back, converts colours, stores
 * its preferences and picks a control to select. The text and colour tests are tables of inputs
 * and exact results, with rows for signs, overflow and locales. The preference tests work on a
 * UserDefaults store in a temporary folder; one table of keys, writers and readers drives both the
 * check that unreadable values are kept and the check that held reads stay stable. The last test
 * hides and removes controls step by step and follows the fallback selection.
 */
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

#include "editor/GamepadControlSelection.h"
#include "editor/GamepadEditorPreferences.h"
#include "editor/HueSaturationBrightness.h"
#include "editor/MetricValueText.h"

using namespace tavelo;

// Makes the optional type known to Qt's meta-type system, so that addColumn and QFETCH can carry
// it. The macro belongs at global scope, outside the namespaces.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot ending in _data is not a
// test itself but fills the table for the slot it is named after.
class ValueRulesTest : public QObject {
    Q_OBJECT

private slots:
    void metricText_data();
    void metricText();
    void roundedIntegerText_data();
    void roundedIntegerText();
    void parsing_data();
    void parsing();
    void parsingIgnoresTheUserLocale();
    void parsingInADecimalCommaLocale_data();
    void parsingInADecimalCommaLocale();
    void hueSaturationBrightness_data();
    void hueSaturationBrightness();
    void storedPreferences();
    void aPreferenceOfAnotherTypeIsKeptBeforeItIsReplaced_data();
    void aPreferenceOfAnotherTypeIsKeptBeforeItIsReplaced();
    void heldReadsLookOnceAndSeeTheirOwnWrites_data();
    void heldReadsLookOnceAndSeeTheirOwnWrites();
    void selectableControls();
};

void ValueRulesTest::metricText_data() {
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 2 << 12.5 << QStringLiteral("12.5");
    QTest::newRow("3.0") << 2 << 3.0 << QStringLiteral("3");
    // Trimming must stop at the decimal point. Stripping zeros from a text without one would turn
    // 100 into 1.
    QTest::newRow("100 keeps its zeros") << 2 << 100.0 << QStringLiteral("100");
    QTest::newRow("0.004") << 2 << 0.004 << QStringLiteral("0");
    // Rounds to zero from below, and the sign has to go with the digits.
    QTest::newRow("-0.004 is not -0") << 2 << -0.004 << QStringLiteral("0");
    QTest::newRow("2.345678") << 2 << 2.345678 << QStringLiteral("2.35");
    // Halves go away from zero, so 2.5 gives 3 where rounding to even would give 2.
    QTest::newRow("2.5 whole, away from zero") << 0 << 2.5 << QStringLiteral("3");
    QTest::newRow("-2.5 whole") << 0 << -2.5 << QStringLiteral("-3");
    QTest::newRow("-0.4 whole") << 0 << -0.4 << QStringLiteral("0");
    QTest::newRow("-0.04 one digit") << 1 << -0.04 << QStringLiteral("0");
    // A value that is not finite has no digits to show and reads as zero; the next row does the
    // same for minus infinity.
    QTest::newRow("not a number") << 2 << kNaN << QStringLiteral("0");
    QTest::newRow("infinite") << 0 << -kInfinity << QStringLiteral("0");
    // A signed 64-bit integer ends near 9.22e18, so a result that went through one could not show
    // this value.
    QTest::newRow("beyond 64-bit integers") << 0 << 1e20 << QStringLiteral("100000000000000000000");
    // Multiplying by 100 to round at two decimals would give 1e309, beyond the largest double of
    // about 1.8e308. The expected text is Qt's own fixed notation with the ".00" cut off.
    QTest::newRow("scaling overflows") << 2 << 1e307 << QString::number(1e307, 'f', 2).chopped(3);
    // Ten to the power of 1000 does not fit a double either, yet the value must come out unharmed.
    QTest::newRow("absurd digit count") << 1000 << 0.5 << QStringLiteral("0.5");
}

void ValueRulesTest::metricText() {
    QFETCH(int, digits);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatMetricValue(digits, value), text);
}

// Whole numbers follow the same rules as zero-digit metric text: halves away from zero, no minus
// on zero, and "0" for NaN.
void ValueRulesTest::roundedIntegerText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << 1.5 << QStringLiteral("2");
    QTest::newRow("-1.5") << -1.5 << QStringLiteral("-2");
    QTest::newRow("-0.2") << -0.2 << QStringLiteral("0");
    QTest::newRow("NaN") << kNaN << QStringLiteral("0");
    // Lies below the smallest signed 64-bit integer, about -9.22e18.
    QTest::newRow("-1e19") << -1e19 << QStringLiteral("-10000000000000000000");
}

void ValueRulesTest::roundedIntegerText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatRoundedInteger(value), text);
}

void ValueRulesTest::parsing_data() {
    // `value` is what a field with units reads; `number` what a field without units reads.
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");
    QTest::addColumn<std::optional<double>>("number");
    using V = std::optional<double>;
    // Blanks at both ends, the newline included, and the unit are removed before reading. A field
    // without units refuses the same text outright instead of reading the 12.
    QTest::newRow("px") << QStringLiteral(" 12 px\n") << V(12) << V();
    // The comma groups and is dropped, and the unit is matched without regard to case.
    QTest::newRow("grouping and PT") << QStringLiteral("1,200PT") << V(1200) << V();
    QTest::newRow("degrees") << QStringLiteral("45°") << V(45) << V();
    QTest::newRow("padded") << QStringLiteral(" 12\t") << V(12) << V(12);
    QTest::newRow("negative") << QStringLiteral("-3.5") << V(-3.5) << V(-3.5);
    QTest::newRow("exponent") << QStringLiteral("1e2") << V(100) << V(100);
    QTest::newRow("leading point") << QStringLiteral(".5") << V(0.5) << V(0.5);
    QTest::newRow("trailing point") << QStringLiteral("12.") << V(12) << V(12);
    // Blanks inside the text are not removed, as that would join the two numbers into 1234.
    QTest::newRow("two numbers") << QStringLiteral("12 34") << V() << V();
    QTest::newRow("blanks") << QStringLiteral("   ") << V() << V();
    QTest::newRow("unit alone") << QStringLiteral("pt") << V() << V();
    QTest::newRow("minus") << QStringLiteral("-") << V() << V();
    QTest::newRow("minus point") << QStringLiteral("-.") << V() << V();
    QTest::newRow("two points") << QStringLiteral("1.2.3") << V() << V();
    // Words for values that are not finite are refused, so a field cannot hold one. The next two
    // rows cover signed and spelled-out infinity.
    QTest::newRow("nan") << QStringLiteral("nan") << V() << V();
    QTest::newRow("inf") << QStringLiteral("-inf") << V() << V();
    QTest::newRow("infinity") << QStringLiteral("Infinity") << V() << V();
    // C's own number parsing would accept this form and read 8; the next row refuses plain
    // hexadecimal as well.
    QTest::newRow("hex float") << QStringLiteral("0x1p3") << V() << V();
    QTest::newRow("hex integer") << QStringLiteral("0x10") << V() << V();
    // Too large for a double. The result is no value, rather than infinity or the largest number.
    QTest::newRow("overflow") << QStringLiteral("1e999") << V() << V();
    // With the plain rule the comma is simply dropped, so "2,5" joins to 25. The decimal comma
    // tables below cover the locales that read it otherwise.
    QTest::newRow("decimal comma is grouping") << QStringLiteral("2,5") << V(25) << V(25);
}

// The C locale is passed in explicitly, so the results do not depend on the settings of the
// machine running the test.
void ValueRulesTest::parsing() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    QFETCH(std::optional<double>, number);
    QCOMPARE(parseMetricText(text, QLocale::c()), value);
    QCOMPARE(parseNumberText(text, QLocale::c()), number);
}

void ValueRulesTest::parsingIgnoresTheUserLocale() {
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::optional<double> parsed = parseMetricText(QStringLiteral("2.5"));
    const QString text = formatMetricValue(2, 2.25);
    // Restored before the comparisons: a failing QCOMPARE leaves the function at once and would
    // pass the German default on to the tests that follow.
    QLocale::setDefault(previous);
    QCOMPARE(parsed, std::optional<double>(2.5));
    QCOMPARE(text, QStringLiteral("2.25"));
}

void ValueRulesTest::parsingInADecimalCommaLocale_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("withDecimalPoint");
    QTest::addColumn<std::optional<double>>("inGerman");
    using V = std::optional<double>;
    // Dropping the comma gives 15; taking it as the decimal point gives 1.5.
    QTest::newRow("1,5") << QStringLiteral("1,5") << V(15) << V(1.5);
    // Without a comma the point stays a decimal point, even in German, where it normally groups.
    QTest::newRow("1.5") << QStringLiteral("1.5") << V(1.5) << V(1.5);
    // The plain rule removes the comma and leaves 1.2345. In German the comma is the decimal sign
    // and the point before it groups, giving 1234.5.
    QTest::newRow("1.234,5") << QStringLiteral("1.234,5") << V(1.2345) << V(1234.5);
    // The point comes after the comma here, so the comma groups in German as well and both columns
    // agree.
    QTest::newRow("1,234.5") << QStringLiteral("1,234.5") << V(1234.5) << V(1234.5);
    QTest::newRow("100,5 pt") << QStringLiteral(" 100,5 pt") << V(1005) << V(100.5);
    QTest::newRow("-0,25") << QStringLiteral("-0,25") << V(-25) << V(-0.25);
    // A number has one decimal sign at most, so two commas can just be grouping.
    QTest::newRow("1,234,567") << QStringLiteral("1,234,567") << V(1234567) << V(1234567);
    // The same holds when the second comma ends the text: both are dropped and 15 remains.
    QTest::newRow("1,5,") << QStringLiteral("1,5,") << V(15) << V(15);
    // The exponent applies after the comma is settled: 125e1 is 1250, while 12.5e1 is 125.
    QTest::newRow("12,5e1") << QStringLiteral("12,5e1") << V(1250) << V(125);
    QTest::newRow("comma alone") << QStringLiteral(",") << V() << V();
}

// A single comma is the decimal point where the locale writes a decimal comma; the plain rule (commas
// group) holds everywhere else, in Swiss German too, whose group separator is not a comma either.
void ValueRulesTest::parsingInADecimalCommaLocale() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, withDecimalPoint);
    QFETCH(std::optional<double>, inGerman);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale swissGerman(QLocale::German, QLocale::Switzerland);
    // Confirms what Qt's locale data says before relying on it. Swiss German shares the language
    // but writes a decimal point, so it shows that the decimal sign decides and not the language.
    QCOMPARE(swissGerman.decimalPoint(), QStringLiteral("."));
    QCOMPARE(swissGerman.groupSeparator(), QStringLiteral("\u2019"));
    for (const QLocale& locale : {QLocale::c(), swissGerman}) {
        QCOMPARE(parseMetricText(text, locale), withDecimalPoint);
        // A field without units refuses "pt", so the row that has it is checked with the metric
        // parser alone.
        if (!text.contains(QLatin1String("pt")))
            QCOMPARE(parseNumberText(text, locale), withDecimalPoint);
    }
    QCOMPARE(parseMetricText(text, german), inGerman);
    if (!text.contains(QLatin1String("pt")))
        QCOMPARE(parseNumberText(text, german), inGerman);
}

// Hue is a fraction of a full turn: green at 120 of 360 degrees is 1/3 and magenta at 300 is 5/6.
// Greys have no hue of their own and are expected to give 0.
void ValueRulesTest::hueSaturationBrightness_data() {
    QTest::addColumn<double>("red");
    QTest::addColumn<double>("green");
    QTest::addColumn<double>("blue");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("brightness");
    QTest::newRow("grey") << 0.5 << 0.5 << 0.5 << 0.0 << 0.0 << 0.5;
    QTest::newRow("black") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("red") << 1.0 << 0.0 << 0.0 << 0.0 << 1.0 << 1.0;
    QTest::newRow("green") << 0.0 << 1.0 << 0.0 << 1.0 / 3 << 1.0 << 1.0;
    QTest::newRow("blue") << 0.0 << 0.0 << 1.0 << 2.0 / 3 << 1.0 << 1.0;
    QTest::newRow("magenta") << 1.0 << 0.0 << 1.0 << 5.0 / 6 << 1.0 << 1.0;
    // Red 2 is cut to 1 and green -1 to 0 before the conversion, which leaves pure red.
    QTest::newRow("clamped first") << 2.0 << -1.0 << 0.0 << 0.0 << 1.0 << 1.0;
}

void ValueRulesTest::hueSaturationBrightness() {
    QFETCH(double, red);
    QFETCH(double, green);
    QFETCH(double, blue);
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QFETCH(double, brightness);
    // The namespace has to be written out, because inside this class the test slot of the same
    // name hides the function.
    const HueSaturationBrightness hsb =
        tavelo::hueSaturationBrightness(GamepadRGBAColor{red, green, blue, 1});
    // An absolute tolerance allows for rounding in the thirds and still works when the expected
    // hue is 0, where a relative one would demand an exact match.
    QVERIFY(qAbs(hsb.hue - hue) < 1e-9);
    QCOMPARE(hsb.saturation, saturation);
    QCOMPARE(hsb.brightness, brightness);
}

void ValueRulesTest::storedPreferences() {
    QTemporaryDir folder;
    UserDefaults defaults(folder.path());
    GamepadEditorPreferences preferences(defaults);
    // The folder is empty, so these first reads show the defaults.
    QCOMPARE(preferences.configurationSidebarWidthValue(), 236.0);
    QCOMPARE(preferences.inspectorSidebarWidthValue(), 340.0);
    QCOMPARE(preferences.canvasZoomValue(), 1.0);
    QCOMPARE(preferences.deviceFrameRawValue(), QStringLiteral("iphone-17-pro-landscape"));
    QVERIFY(!preferences.didChooseDeviceFrameManually());
    QCOMPARE(preferences.editingColorSchemeSelection(), GamepadEditorColorScheme::system);

    // Written under the full key, and visible at once through the store object the test holds.
    QVERIFY(preferences.setInspectorSidebarWidthValue(400));
    QCOMPARE(defaults.doubleValue(QStringLiteral("Tavelo.GamepadEditor.inspectorSidebarWidth")), 400.0);
    // A value of another type reads as the default (and is kept aside, below).
    QVERIFY(defaults.setString(QStringLiteral("Tavelo.GamepadEditor.canvasZoom"), QStringLiteral("2")));
    // Has to come before the read that logs the warning. The test also fails if the announced
    // warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("canvas zoom could not be read")));
    QCOMPARE(preferences.canvasZoomValue(), 1.0);

    // The raw text is stored as given, but "Light" with a capital is not a known name, so the
    // selection falls back to following the system.
    QVERIFY(preferences.setEditingColorSchemeRawValue(QStringLiteral("Light")));
    QCOMPARE(preferences.editingColorSchemeSelection(), GamepadEditorColorScheme::system);
    // Following the system means handing back the scheme passed in, which is dark here. After the
    // explicit choice below, the same argument gives light.
    QCOMPARE(preferences.editingColorScheme(ColorScheme::dark), ColorScheme::dark);
    QVERIFY(preferences.setEditingColorSchemeSelection(GamepadEditorColorScheme::light));
    QCOMPARE(defaults.string(QStringLiteral("Tavelo.GamepadEditor.editingColorScheme")),
             QStringLiteral("light"));
    QCOMPARE(preferences.editingColorScheme(ColorScheme::dark), ColorScheme::light);
}

namespace {

// Each preference as its writer changes it, and as its reader reads it.
struct StoredPreference {
    QLatin1StringView key;
    // A value of a type the preference does not have, used to make the stored entry unreadable.
    UserDefaults::Value otherType;
    // Has to store something other than the default, because the held-reads test tells "written"
    // and "unset" apart by value.
    std::function<Result<void>(GamepadEditorPreferences&)> write;
    // The start of the notice sentence, compared word for word.
    QString subject;
    // Returns a QVariant so that numbers, texts and booleans can be compared by the same test
    // code.
    std::function<QVariant(const GamepadEditorPreferences&)> read;
};

const std::vector<StoredPreference>& storedPreferenceTable() {
    using P = GamepadEditorPreferences;
    // Built on the first call and shared afterwards, so the reference stays valid for the whole
    // run. The wrong types include close ones: the sidebar width as the text "236" and the zoom as
    // an integer instead of a double.
    static const std::vector<StoredPreference> table{
        {P::configurationSidebarWidthKey, QStringLiteral("236"),
         [](P& p) { return p.setConfigurationSidebarWidthValue(250); },
         QStringLiteral("The width of the keypad editor's setups sidebar"),
         [](const P& p) { return QVariant(p.configurationSidebarWidthValue()); }},
        {P::inspectorSidebarWidthKey, true, [](P& p) { return p.setInspectorSidebarWidthValue(380); },
         QStringLiteral("The width of the keypad editor's inspector"),
         [](const P& p) { return QVariant(p.inspectorSidebarWidthValue()); }},
        {P::canvasZoomKey, qint64(2), [](P& p) { return p.setCanvasZoomValue(1.5); },
         QStringLiteral("The keypad editor's canvas zoom"),
         [](const P& p) { return QVariant(p.canvasZoomValue()); }},
        {P::deviceFrameKey, QByteArray("frame"),
         [](P& p) { return p.setDeviceFrameRawValue(QStringLiteral("x")); },
         QStringLiteral("The keypad editor's device frame"),
         [](const P& p) { return QVariant(p.deviceFrameRawValue()); }},
        {P::didChooseDeviceFrameKey, QStringLiteral("yes"),
         [](P& p) { return p.setDidChooseDeviceFrameManually(true); },
         QStringLiteral("Your choice of device frame"),
         [](const P& p) { return QVariant(p.didChooseDeviceFrameManually()); }},
        {P::editingColorSchemeKey, 1.0,
         [](P& p) { return p.setEditingColorSchemeSelection(GamepadEditorColorScheme::dark); },
         QStringLiteral("The keypad editor's appearance"),
         [](const P& p) { return QVariant(p.editingColorSchemeRawValue()); }},
    };
    return table;
}

}  // namespace

// A preference stored as another type (a hand edit, another version) is kept aside byte for byte with the
// notice before the editor stores its own value, though the editor never read it in this run.
void ValueRulesTest::aPreferenceOfAnotherTypeIsKeptBeforeItIsReplaced_data() {
    QTest::addColumn<int>("row");
    // The row carries just an index, since the table's entries hold functions; the key serves as
    // the row's name in the output.
    for (std::size_t i = 0; i < storedPreferenceTable().size(); ++i)
        QTest::newRow(storedPreferenceTable()[i].key.data()) << int(i);
}

void ValueRulesTest::aPreferenceOfAnotherTypeIsKeptBeforeItIsReplaced() {
    QFETCH(int, row);
    const StoredPreference& preference = storedPreferenceTable()[std::size_t(row)];
    const QString key(preference.key);
    QTemporaryDir folder;
    // Uses separate, short-lived store objects for preparing the entry, so the ones under test
    // below start without having seen it.
    QVERIFY(UserDefaults(folder.path()).setValue(key, preference.otherType));
    QFile file(UserDefaults(folder.path()).filePath(key));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Taken before the preference is written, as the file at this path is replaced then.
    const QByteArray bytes = file.readAll();
    file.close();

    UserDefaults defaults(folder.path());
    GamepadEditorPreferences preferences(defaults);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
    // No read comes first: the write itself must find the unreadable entry, keep it and report it.
    QVERIFY(preference.write(preferences));
    const std::vector<UnreadableSettingNotice> notices = defaults.unreadableNotices();
    QCOMPARE(notices.size(), std::size_t(1));
    QCOMPARE(notices.front().key, key);
    // The two-argument arg fills both places in one pass, so a percent sign in the first text
    // cannot be mistaken for a place marker.
    QCOMPARE(notices.front().text,
             QStringLiteral("%1 could not be read. It was kept in %2; the keypad editor uses "
                            "its default.")
                 .arg(preference.subject, notices.front().keptFile));
    QFile kept(notices.front().keptFile);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    // The editor's own value took its place and reads without a second notice.
    QVERIFY(defaults.value(key).has_value());
    QCOMPARE(defaults.unreadableNotices().size(), std::size_t(1));
}

// Borrows the rows of the test above, so a preference added to the table is covered by both.
void ValueRulesTest::heldReadsLookOnceAndSeeTheirOwnWrites_data() {
    aPreferenceOfAnotherTypeIsKeptBeforeItIsReplaced_data();
}

// While reads are held a preference is read from the store once: what another process stores meanwhile
// shows once the hold ends, while the preferences' own write shows at once.
void ValueRulesTest::heldReadsLookOnceAndSeeTheirOwnWrites() {
    QFETCH(int, row);
    const StoredPreference& preference = storedPreferenceTable()[std::size_t(row)];
    QTemporaryDir folder;
    // Two preference objects with their own stores on the same folder: "elsewhere" plays the other
    // process.
    GamepadEditorPreferences preferences{UserDefaults(folder.path())};
    GamepadEditorPreferences elsewhere{UserDefaults(folder.path())};
    const QVariant unset = preference.read(preferences);
    QVERIFY(preference.write(elsewhere));
    const QVariant written = preference.read(elsewhere);
    // Without a difference between the two values, the comparisons below would pass whatever the
    // hold did.
    QVERIFY(written != unset);
    // Takes the entry away again, so the hold begins with nothing stored.
    QVERIFY(UserDefaults(folder.path()).remove(QString(preference.key)));

    preferences.holdReads();
    // This first read during the hold is the one that is remembered; the write that follows must
    // not show.
    QCOMPARE(preference.read(preferences), unset);
    QVERIFY(preference.write(elsewhere));
    preferences.holdReads();  // holds nest
    // Ends the inner hold alone. The outer one still stands, so the next read gives the remembered
    // value.
    preferences.releaseReads();
    QCOMPARE(preference.read(preferences), unset);
    preferences.releaseReads();
    // With the last hold released the store is read again, and the other object's write appears.
    QCOMPARE(preference.read(preferences), written);

    QVERIFY(UserDefaults(folder.path()).remove(QString(preference.key)));
    preferences.holdReads();
    // Reads before writing, so there is a remembered value which the object's own write has to
    // replace.
    QCOMPARE(preference.read(preferences), unset);
    QVERIFY(preference.write(preferences));
    QCOMPARE(preference.read(preferences), written);
    preferences.releaseReads();
}

void ValueRulesTest::selectableControls() {
    GamepadCustomization document = GamepadCustomization().normalized();
    const QUuid custom = QUuid::createUuid();
    document.addCustomButton(custom);
    // A hidden built-in stays selectable while another is visible.
    GamepadButtonCustomization jump = document.layout(GameButton::jump);
    jump.isHidden = true;
    document.setLayout(jump, GameButton::jump);
    // Ten built-in controls and the custom one, with the hidden Jump counted in.
    QCOMPARE(controlIdentities(document).size(), std::size_t(11));
    // The fallback is Jump even while it is hidden.
    QCOMPARE(fallbackControlIdentity(document), GamepadControlIdentity::builtin(GameButton::jump));

    for (GameButton button : GamepadCustomization::builtInButtons()) {
        GamepadButtonCustomization layout = document.layout(button);
        layout.isHidden = true;
        document.setLayout(layout, button);
    }
    // Once no built-in is visible, all of them drop out and the custom control is what remains.
    QCOMPARE(controlIdentities(document), std::vector{GamepadControlIdentity::custom(custom)});
    QCOMPARE(fallbackControlIdentity(document), GamepadControlIdentity::custom(custom));
    // Up was asked for but cannot be selected now, so the fallback takes its place.
    QCOMPARE(preferredControlSelection(GamepadControlIdentity::builtin(GameButton::up), document),
             GamepadControlIdentity::custom(custom));

    document.removeCustomControl(custom);
    // With the custom control gone there is no fallback. The preferred selection still has to name
    // a control and gives Jump.
    QVERIFY(!fallbackControlIdentity(document));
    QCOMPARE(preferredControlSelection(GamepadControlIdentity::custom(custom), document),
             GamepadControlIdentity::builtin(GameButton::jump));
    // With nothing selectable, asking for a control selects nothing.
    const GamepadControlSelection selection = selectionAfterChange(
        {}, document.normalized(), GamepadControlIdentity::builtin(GameButton::up), std::nullopt);
    // The document has no selectable control, so the request for Up leaves no members and an
    // inactive selection.
    QVERIFY(selection.members.empty());
    QVERIFY(!selection.isActive);
}

// None of these checks needs a window, so a QCoreApplication is enough. The .moc include has to
// follow the class, as its code refers to it.
QTEST_GUILESS_MAIN(ValueRulesTest)
#include "tst_EditorValueRules.moc"
