/*
 * Checks the catalogue of phone frames used by the gamepad editor and the ways a stored text, a
 * size or a connected device is turned into one of them. The expected catalogue is written out
 * again in kCatalogue and compared by index, so the two must keep the same order. Frames pair a
 * spec with an orientation, and resolve(), lookup(), custom() and matching() each return an
 * optional that idOf() turns into text for comparison. The last slots cover hashing and
 * GamepadDeviceCanvas, whose normalisation stores the id of the resolved frame or the default one.
 */
#include <QSet>
#include <QTest>
#include <cmath>
#include <limits>

#include "model/style/GamepadDeviceCanvas.h"
#include "model/style/GamepadEditorDeviceFrame.h"

using namespace tavelo;

using Orientation = GamepadEditorDeviceOrientation;
using OptionalOrientation = std::optional<GamepadEditorDeviceOrientation>;
// Needed so that the optional can be a test data column, as customFrames_data() uses it; the macro
// has to stand at global scope.
Q_DECLARE_METATYPE(OptionalOrientation)

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Turns a missing frame into text, so one QCOMPARE covers both outcomes and a failure prints ids.
// The angle brackets keep the marker distinct from the frame ids expected here.
QString idOf(const std::optional<GamepadEditorDeviceFrame>& frame) {
    return frame ? frame->id() : QStringLiteral("<none>");
}

// The phone catalogue as the product defines it, written out once: id, name, model identifiers, aliases,
// screen in points and native pixels (portrait), scale, native scale and frame style.
struct CatalogueRow {
    const char16_t* id;
    const char16_t* displayName;
    // A list because one row can answer to several identifiers, as the last one does. The order
    // counts, since the lists are compared element by element.
    std::vector<const char16_t*> modelIdentifiers;
    std::vector<const char16_t*> aliases;
    // Sizes are given in portrait, so width is the shorter side here; a landscape frame swaps them
    // when it reports its canvas.
    double pointsWidth;
    double pointsHeight;
    double pixelsWidth;
    double pixelsHeight;
    double scale;
    // Equal to scale except in the two mini rows, which have 2.88 against 3: 1080 pixels over 375
    // points is 2.88.
    double nativeScale;
    // Holds the raw text of the enum value, so the table also pins the spelling that rawValue()
    // gives.
    const char* frameStyle;
};

// Row order is part of the expectation. It is compared by index, fixes the order of all(), and
// decides which phone wins when several share a screen size.
const CatalogueRow kCatalogue[] = {
    {u"iphone-17-pro", u"iPhone 17 Pro", {u"iPhone18,1"}, {}, 402, 874, 1206, 2622, 3, 3, "dynamicIsland"},
    {u"iphone-17-pro-max",
     u"iPhone 17 Pro Max",
     {u"iPhone18,2"},
     {},
     440,
     956,
     1320,
     2868,
     3,
     3,
     "dynamicIsland"},
    {u"iphone-17e", u"iPhone 17e", {u"iPhone18,5"}, {}, 390, 844, 1170, 2532, 3, 3, "notch"},
    {u"iphone-air", u"iPhone Air", {u"iPhone18,4"}, {}, 420, 912, 1260, 2736, 3, 3, "dynamicIsland"},
    {u"iphone-17", u"iPhone 17", {u"iPhone18,3"}, {}, 402, 874, 1206, 2622, 3, 3, "dynamicIsland"},
    {u"iphone-16-pro", u"iPhone 16 Pro", {u"iPhone17,1"}, {}, 402, 874, 1206, 2622, 3, 3, "dynamicIsland"},
    {u"iphone-16-pro-max",
     u"iPhone 16 Pro Max",
     {u"iPhone17,2"},
     {},
     440,
     956,
     1320,
     2868,
     3,
     3,
     "dynamicIsland"},
    {u"iphone-16e", u"iPhone 16e", {u"iPhone17,5"}, {}, 390, 844, 1170, 2532, 3, 3, "notch"},
    {u"iphone-16", u"iPhone 16", {u"iPhone17,3"}, {}, 393, 852, 1179, 2556, 3, 3, "dynamicIsland"},
    {u"iphone-16-plus", u"iPhone 16 Plus", {u"iPhone17,4"}, {}, 430, 932, 1290, 2796, 3, 3, "dynamicIsland"},
    {u"iphone-15-pro", u"iPhone 15 Pro", {u"iPhone16,1"}, {}, 393, 852, 1179, 2556, 3, 3, "dynamicIsland"},
    {u"iphone-15-pro-max",
     u"iPhone 15 Pro Max",
     {u"iPhone16,2"},
     {},
     430,
     932,
     1290,
     2796,
     3,
     3,
     "dynamicIsland"},
    {u"iphone-15", u"iPhone 15", {u"iPhone15,4"}, {}, 393, 852, 1179, 2556, 3, 3, "dynamicIsland"},
    {u"iphone-15-plus", u"iPhone 15 Plus", {u"iPhone15,5"}, {}, 430, 932, 1290, 2796, 3, 3, "dynamicIsland"},
    {u"iphone-14-pro", u"iPhone 14 Pro", {u"iPhone15,2"}, {}, 393, 852, 1179, 2556, 3, 3, "dynamicIsland"},
    {u"iphone-14-pro-max",
     u"iPhone 14 Pro Max",
     {u"iPhone15,3"},
     {},
     430,
     932,
     1290,
     2796,
     3,
     3,
     "dynamicIsland"},
    {u"iphone-14", u"iPhone 14", {u"iPhone14,7"}, {}, 390, 844, 1170, 2532, 3, 3, "notch"},
    {u"iphone-14-plus", u"iPhone 14 Plus", {u"iPhone14,8"}, {}, 428, 926, 1284, 2778, 3, 3, "notch"},
    {u"iphone-se-3",
     u"iPhone SE (3rd generation)",
     {u"iPhone14,6"},
     {u"iPhone SE 3", u"iPhone SE 2022", u"iPhone SE (3rd gen)"},
     375,
     667,
     750,
     1334,
     2,
     2,
     "homeButton"},
    {u"iphone-13-pro", u"iPhone 13 Pro", {u"iPhone14,2"}, {}, 390, 844, 1170, 2532, 3, 3, "notch"},
    {u"iphone-13-pro-max", u"iPhone 13 Pro Max", {u"iPhone14,3"}, {}, 428, 926, 1284, 2778, 3, 3, "notch"},
    {u"iphone-13", u"iPhone 13", {u"iPhone14,5"}, {}, 390, 844, 1170, 2532, 3, 3, "notch"},
    {u"iphone-13-mini", u"iPhone 13 mini", {u"iPhone14,4"}, {}, 375, 812, 1080, 2340, 3, 2.88, "notch"},
    {u"iphone-12-pro", u"iPhone 12 Pro", {u"iPhone13,3"}, {}, 390, 844, 1170, 2532, 3, 3, "notch"},
    {u"iphone-12-pro-max", u"iPhone 12 Pro Max", {u"iPhone13,4"}, {}, 428, 926, 1284, 2778, 3, 3, "notch"},
    {u"iphone-12", u"iPhone 12", {u"iPhone13,2"}, {}, 390, 844, 1170, 2532, 3, 3, "notch"},
    {u"iphone-12-mini", u"iPhone 12 mini", {u"iPhone13,1"}, {}, 375, 812, 1080, 2340, 3, 2.88, "notch"},
    {u"iphone-se-2",
     u"iPhone SE (2nd generation)",
     {u"iPhone12,8"},
     {u"iPhone SE 2", u"iPhone SE 2020", u"iPhone SE (2nd gen)"},
     375,
     667,
     750,
     1334,
     2,
     2,
     "homeButton"},
    {u"iphone-11-pro", u"iPhone 11 Pro", {u"iPhone12,3"}, {}, 375, 812, 1125, 2436, 3, 3, "notch"},
    {u"iphone-11-pro-max", u"iPhone 11 Pro Max", {u"iPhone12,5"}, {}, 414, 896, 1242, 2688, 3, 3, "notch"},
    {u"iphone-11", u"iPhone 11", {u"iPhone12,1"}, {}, 414, 896, 828, 1792, 2, 2, "notch"},
    {u"iphone-xr", u"iPhone XR", {u"iPhone11,8"}, {u"iPhone Xʀ"}, 414, 896, 828, 1792, 2, 2, "notch"},
    {u"iphone-xs", u"iPhone XS", {u"iPhone11,2"}, {u"iPhone Xs"}, 375, 812, 1125, 2436, 3, 3, "notch"},
    {u"iphone-xs-max",
     u"iPhone XS Max",
     {u"iPhone11,4", u"iPhone11,6"},
     {u"iPhone Xs Max"},
     414,
     896,
     1242,
     2688,
     3,
     3,
     "notch"},
};

// Converts the literals to the QStringList that the specs hold; an empty vector gives an empty
// list, which is what most alias columns expect.
QStringList texts(const std::vector<const char16_t*>& items) {
    QStringList list;
    for (const char16_t* item : items)
        list.append(QString::fromUtf16(item));
    return list;
}

}  // namespace

class tst_GamepadEditorDeviceFrame : public QObject {
    Q_OBJECT

private slots:
    // Every model of the catalogue against its table row, in order, field by field.
    void catalogueMatchesItsTable_data() {
        QTest::addColumn<int>("index");
        // Passes only the index as data and names the row after the id, so a failure shows which
        // phone is wrong.
        for (int i = 0; i < int(std::size(kCatalogue)); ++i)
            QTest::newRow(qPrintable(QString::fromUtf16(kCatalogue[i].id))) << i;
    }
    void catalogueMatchesItsTable() {
        QFETCH(int, index);
        const auto& catalog = GamepadEditorDeviceSpec::catalog();
        // Comes before the indexing below: with equal sizes, an index taken from the table is also
        // valid in the catalogue.
        QCOMPARE(catalog.size(), std::size(kCatalogue));
        const CatalogueRow& row = kCatalogue[index];
        const GamepadEditorDeviceSpec& spec = catalog[std::size_t(index)];
        QCOMPARE(spec.id, QString::fromUtf16(row.id));
        QCOMPARE(spec.displayName, QString::fromUtf16(row.displayName));
        QCOMPARE(spec.modelIdentifiers, texts(row.modelIdentifiers));
        QCOMPARE(spec.aliases, texts(row.aliases));
        QCOMPARE(spec.portraitScreenPoints.width(), row.pointsWidth);
        QCOMPARE(spec.portraitScreenPoints.height(), row.pointsHeight);
        QCOMPARE(spec.nativePixels.width(), row.pixelsWidth);
        QCOMPARE(spec.nativePixels.height(), row.pixelsHeight);
        QCOMPARE(spec.scale, row.scale);
        QCOMPARE(spec.nativeScale, row.nativeScale);
        QCOMPARE(rawValue(spec.frameStyle), QLatin1String(row.frameStyle));
    }

    void catalogueHoldsEveryModelInOrder() {
        const auto& catalog = GamepadEditorDeviceSpec::catalog();
        // The count is stated as a number here, so deleting a phone from both the catalogue and
        // the table would still fail.
        QCOMPARE(catalog.size(), std::size_t(34));
        QCOMPARE(catalog.front().id, QStringLiteral("iphone-17-pro"));
        QCOMPARE(catalog.back().id, QStringLiteral("iphone-xs-max"));
        QCOMPARE(catalog.back().modelIdentifiers,
                 (QStringList{QStringLiteral("iPhone11,4"), QStringLiteral("iPhone11,6")}));
        // Two calls must return the same object, so callers can hold a reference and the list is
        // not built anew on each call.
        QCOMPARE(&catalog, &GamepadEditorDeviceSpec::catalog());

        // A set drops repeats, so a size of 34 at the end proves the ids distinct. The loop also
        // rejects a spec entered with its sides the wrong way round.
        QSet<QString> ids;
        for (const auto& spec : catalog) {
            ids.insert(spec.id);
            QVERIFY2(spec.portraitScreenPoints.width() < spec.portraitScreenPoints.height(),
                     qPrintable(spec.id));
            QVERIFY2(spec.nativePixels.width() < spec.nativePixels.height(), qPrintable(spec.id));
        }
        QCOMPARE(ids.size(), 34);

        const auto frames = GamepadEditorDeviceFrame::all();
        // Each of the 34 specs gives two frames, landscape before portrait, so spec i sits at
        // indexes 2i and 2i + 1.
        QCOMPARE(frames.size(), std::size_t(68));
        QCOMPARE(frames[0].id(), QStringLiteral("iphone-17-pro-landscape"));
        QCOMPARE(frames[1].id(), QStringLiteral("iphone-17-pro-portrait"));
        QCOMPARE(frames[2].id(), QStringLiteral("iphone-17-pro-max-landscape"));
        // Both frames share one portrait size of 402 by 874; the landscape one reports it swapped.
        QCOMPARE(frames[0].canvasSize(), QSizeF(874, 402));
        QCOMPARE(frames[1].canvasSize(), QSizeF(402, 874));
        QCOMPARE(GamepadEditorDeviceFrame::defaultFrame(), frames[0]);
    }

    // Every id the catalogue writes must read back as the same frame, or stored documents would drift.
    void everyFrameIDResolvesToItself() {
        for (const auto& frame : GamepadEditorDeviceFrame::all()) {
            // Compared as text first, so an id that fails to resolve is reported here before the
            // next line dereferences the optional.
            QCOMPARE(idOf(GamepadEditorDeviceFrame::resolve(frame.id())), frame.id());
            QCOMPARE(*GamepadEditorDeviceFrame::resolve(frame.id()), frame);
        }
    }

    // Only a catalogue id exactly as written is taken as canonical without being read.
    void knowsCatalogueFrameIDs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("catalogue");
        QTest::newRow("catalogue id") << QStringLiteral("iphone-16-portrait") << true;
        QTest::newRow("default id") << GamepadEditorDeviceFrame::defaultFrameID.toString() << true;
        // The check is exact. Another case or padding still resolves to a frame, but such text has
        // to be read and rewritten, so it does not count as canonical.
        QTest::newRow("another case") << QStringLiteral("IPHONE-16-portrait") << false;
        QTest::newRow("padded") << QStringLiteral(" iphone-16-portrait") << false;
        QTest::newRow("model id alone") << QStringLiteral("iphone-16") << false;
        QTest::newRow("no hyphen") << QStringLiteral("iphone-16portrait") << false;
        QTest::newRow("orientation alone") << QStringLiteral("-portrait") << false;
        QTest::newRow("unknown model") << QStringLiteral("pager-portrait") << false;
        // Custom ids have a fixed form too, yet they are not in the catalogue, so they take the
        // slower path through resolve().
        QTest::newRow("custom size") << QStringLiteral("custom-390x844-landscape") << false;
        QTest::newRow("legacy") << QStringLiteral("iphone17proportrait") << false;
    }
    void knowsCatalogueFrameIDs() {
        QFETCH(QString, text);
        QFETCH(bool, catalogue);
        QCOMPARE(GamepadEditorDeviceFrame::isCatalogueFrameID(text), catalogue);
        for (const auto& frame : GamepadEditorDeviceFrame::all())
            QVERIFY(GamepadEditorDeviceFrame::isCatalogueFrameID(frame.id()));
    }

    // Covers the readings resolve() tries on stored text: exact ids, run-together legacy ids,
    // sizes, names, aliases and bare orientation words. An empty optional means the text was not
    // understood, while blank text means the default.
    void resolvesStoredIDs_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expectedID");
        QTest::addColumn<QString>("expectedName");
        const QString none = QStringLiteral("<none>");
        QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("iphone-17-pro-landscape")
                               << QStringLiteral("iPhone 17 Pro");
        QTest::newRow("catalogue id")
            << QStringLiteral("iphone-16-plus-portrait") << QStringLiteral("iphone-16-plus-portrait")
            << QStringLiteral("iPhone 16 Plus");
        // The old form has no separators. The row after it shows that letter case and spaces make
        // no difference to this reading.
        QTest::newRow("legacy id") << QStringLiteral("iphone17proportrait")
                                   << QStringLiteral("iphone-17-pro-portrait")
                                   << QStringLiteral("iPhone 17 Pro");
        QTest::newRow("legacy spelled out")
            << QStringLiteral("iPhone 17 Pro Portrait") << QStringLiteral("iphone-17-pro-portrait")
            << QStringLiteral("iPhone 17 Pro");
        // The id keeps the short side first whatever the orientation, while the display name
        // follows the canvas: 390x844 in the id, 844×390 in the name.
        QTest::newRow("custom id") << QStringLiteral("custom-390x844-landscape")
                                   << QStringLiteral("custom-390x844-landscape")
                                   << QStringLiteral("Custom 844×390");
        // Without an orientation word the sides decide: 1000 is wider than 500, so the frame is
        // landscape, and the id is written as 500x1000.
        QTest::newRow("size landscape")
            << QStringLiteral("1000 × 500") << QStringLiteral("custom-500x1000-landscape")
            << QStringLiteral("Custom 1000×500");
        QTest::newRow("size portrait")
            << QStringLiteral("500x1000") << QStringLiteral("custom-500x1000-portrait")
            << QStringLiteral("Custom 500×1000");
        // Each side is held to 240 through 1800. Equal sides count as landscape.
        QTest::newRow("size clamped up")
            << QStringLiteral("100x100") << QStringLiteral("custom-240x240-landscape")
            << QStringLiteral("Custom 240×240");
        // Orientation is taken after clamping. The input is taller than wide, but both sides end
        // at 1800, and a square is landscape.
        QTest::newRow("size clamped down")
            << QStringLiteral("5000:90000") << QStringLiteral("custom-1800x1800-landscape")
            << QStringLiteral("Custom 1800×1800");
        // The word overrides what the sides suggest: 1000 by 500 would be landscape, but the
        // result is portrait and its name reads 500×1000.
        QTest::newRow("orientation word wins")
            << QStringLiteral("1000x500 portrait") << QStringLiteral("custom-500x1000-portrait")
            << QStringLiteral("Custom 500×1000");
        // A side of 0.5 is too small to be a size. The text is then refused outright, not clamped
        // to 240 and not replaced by the default.
        QTest::newRow("refused size") << QStringLiteral("0.5x900") << none << QString();
        // Sizes are tried before model identifiers, so 14 and 7 are read as two sides and each is
        // raised to 240. Moving the identifier lookup earlier would change this result.
        QTest::newRow("two numbers are a size")
            << QStringLiteral("iPhone14,7") << QStringLiteral("custom-240x240-landscape")
            << QStringLiteral("Custom 240×240");
        // With the comma gone there is only one number, so the text is no size and matches the
        // identifier iPhone14,7 with its punctuation removed.
        QTest::newRow("identifier key")
            << QStringLiteral("iPhone147") << QStringLiteral("iphone-14-landscape")
            << QStringLiteral("iPhone 14");
        QTest::newRow("name") << QStringLiteral("iPhone 14") << QStringLiteral("iphone-14-landscape")
                              << QStringLiteral("iPhone 14");
        // A single number such as 2022 does not make a size, so the alias is found; the frame then
        // carries the display name of the spec, not the alias.
        QTest::newRow("alias") << QStringLiteral("iPhone SE 2022") << QStringLiteral("iphone-se-3-landscape")
                               << QStringLiteral("iPhone SE (3rd generation)");
        QTest::newRow("mini") << QStringLiteral("iPhone 12 mini")
                              << QStringLiteral("iphone-12-mini-landscape")
                              << QStringLiteral("iPhone 12 mini");
        // The alias contains a small-capital letter outside ASCII, so the comparison must not
        // discard or mangle such characters.
        QTest::newRow("small-capital alias")
            << QStringLiteral("iPhone X\u0280 portrait") << QStringLiteral("iphone-xr-portrait")
            << QStringLiteral("iPhone XR");
        // One orientation word alone picks the default phone in that orientation. Both words
        // together, as in the last row, name no phone and give nothing.
        QTest::newRow("landscape word")
            << QStringLiteral("landscape") << QStringLiteral("iphone-17-pro-landscape")
            << QStringLiteral("iPhone 17 Pro");
        QTest::newRow("portrait word")
            << QStringLiteral("Portrait") << QStringLiteral("iphone-17-pro-portrait")
            << QStringLiteral("iPhone 17 Pro");
        QTest::newRow("name and orientation")
            << QStringLiteral("iPhone XS Max portrait") << QStringLiteral("iphone-xs-max-portrait")
            << QStringLiteral("iPhone XS Max");
        QTest::newRow("model id alone")
            << QStringLiteral("iphone-air") << QStringLiteral("iphone-air-landscape")
            << QStringLiteral("iPhone Air");
        QTest::newRow("unknown") << QStringLiteral("unknown phone") << none << QString();
        QTest::newRow("only orientation words") << QStringLiteral("portrait landscape") << none << QString();
    }
    void resolvesStoredIDs() {
        QFETCH(QString, stored);
        QFETCH(QString, expectedID);
        QFETCH(QString, expectedName);
        const auto frame = GamepadEditorDeviceFrame::resolve(stored);
        QCOMPARE(idOf(frame), expectedID);
        // The rows without a frame carry an empty name, which is not compared because there is no
        // spec to read.
        if (frame)
            QCOMPARE(frame->spec.displayName, expectedName);
    }

    // An absent id is treated like blank text, so a document that stores none still opens with the
    // default frame.
    void missingIDResolvesToDefault() {
        QCOMPARE(idOf(GamepadEditorDeviceFrame::resolve(std::nullopt)),
                 QStringLiteral("iphone-17-pro-landscape"));
    }

    // The hint applies only where the text has no orientation word, as the second case shows. For
    // a bare size it outranks the sides: 844 390 would be landscape without the hint.
    void lookupFollowsTheOrientationHint() {
        QCOMPARE(idOf(GamepadEditorDeviceFrame::lookup(u"iPhone 16", Orientation::portrait)),
                 QStringLiteral("iphone-16-portrait"));
        QCOMPARE(idOf(GamepadEditorDeviceFrame::lookup(u"iPhone 16 landscape", Orientation::portrait)),
                 QStringLiteral("iphone-16-landscape"));
        QCOMPARE(idOf(GamepadEditorDeviceFrame::lookup(u"844 390", Orientation::portrait)),
                 QStringLiteral("custom-390x844-portrait"));
        // Here lookup() differs from resolve(): blank text finds nothing instead of falling back
        // to the default.
        QCOMPARE(idOf(GamepadEditorDeviceFrame::lookup(u"  ", std::nullopt)), QStringLiteral("<none>"));
    }

    void customFrames_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<OptionalOrientation>("orientation");
        QTest::addColumn<QString>("expectedID");
        const QString none = QStringLiteral("<none>");
        // 400.5 becomes 401 and 800.4 becomes 800. Rounding half to even would give 400 for the
        // first, and so a different stored id.
        QTest::newRow("rounded half away")
            << 400.5 << 800.4 << OptionalOrientation() << QStringLiteral("custom-401x800-portrait");
        // A given orientation replaces the one the sides would suggest, but the id still lists 400
        // before 800.
        QTest::newRow("given orientation") << 400.0 << 800.0 << OptionalOrientation(Orientation::landscape)
                                           << QStringLiteral("custom-400x800-landscape");
        // A side must be finite and greater than 1, so exactly 1 is refused, while anything above
        // it that is too small is raised to 240.
        QTest::newRow("one is not greater than 1") << 1.0 << 800.0 << OptionalOrientation() << none;
        QTest::newRow("negative") << -400.0 << 800.0 << OptionalOrientation() << none;
        QTest::newRow("notANumber") << notANumber << 800.0 << OptionalOrientation() << none;
        QTest::newRow("infinite") << 400.0 << infinity << OptionalOrientation() << none;
        // The value is finite, so it is clamped instead of refused. It lies far outside any
        // integer range, so the clamp has to come before a conversion to an integer.
        QTest::newRow("huge") << 1e300 << 1e300 << OptionalOrientation()
                              << QStringLiteral("custom-1800x1800-landscape");
    }
    void customFrames() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(OptionalOrientation, orientation);
        QFETCH(QString, expectedID);
        const auto frame = GamepadEditorDeviceSpec::custom(width, height, orientation);
        QCOMPARE(idOf(frame), expectedID);
        // The checks below read the spec, so the rows that expect no frame end here.
        if (!frame)
            return;
        QCOMPARE(frame->spec.aliases, QStringList{QStringLiteral("Custom")});
        QVERIFY(frame->spec.modelIdentifiers.isEmpty());
        // A custom frame has no real panel to measure, so its pixels are derived from the points
        // with a factor of 3.
        QCOMPARE(frame->spec.nativePixels, frame->spec.portraitScreenPoints * 3);
        QCOMPARE(frame->spec.frameStyle, GamepadEditorDeviceFrameStyle::dynamicIsland);
        // The generated id must resolve to the same frame again, or a saved custom size would
        // change on loading.
        QCOMPARE(idOf(GamepadEditorDeviceFrame::resolve(frame->id())), expectedID);
    }

    // The spec id leaves the orientation out, so it does not identify a custom spec by itself. The
    // display name depends on the orientation, which makes the two specs unequal.
    void customSizesInTwoOrientationsDiffer() {
        const auto landscape = GamepadEditorDeviceSpec::custom(500, 1000, Orientation::landscape);
        const auto portrait = GamepadEditorDeviceSpec::custom(500, 1000, Orientation::portrait);
        QVERIFY(landscape && portrait);
        QCOMPARE(landscape->spec.id, portrait->spec.id);
        QVERIFY(landscape->spec != portrait->spec);
        QCOMPARE(landscape->spec.displayName, QStringLiteral("Custom 1000×500"));
        QCOMPARE(portrait->spec.displayName, QStringLiteral("Custom 500×1000"));
    }

    void matchesTheConnectedPhone_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QSizeF>("native");
        QTest::addColumn<QString>("expectedID");
        // A known identifier settles the match before sizes are looked at, so the nonsense size of
        // 1 by 1 does no harm.
        QTest::newRow("identifier wins over sizes")
            << QStringLiteral("iPhone17,3") << QSizeF(1, 1) << QSizeF(1, 1) << QStringLiteral("iphone-16");
        QTest::newRow("identifier trimmed")
            << QStringLiteral(" iPhone11,6 ") << QSizeF() << QSizeF() << QStringLiteral("iphone-xs-max");
        // The wrong case keeps the identifier from matching iphone-16, so the sizes decide: 402 by
        // 874 with 1206 by 2622 leads to the first catalogue entry of that size.
        QTest::newRow("identifier is case-sensitive")
            << QStringLiteral("iphone17,3") << QSizeF(402, 874) << QSizeF(1206, 2622)
            << QStringLiteral("iphone-17-pro");
        // The device reports landscape bounds, yet they match the portrait sizes of the catalogue.
        // Several phones share these numbers, and the earliest one wins.
        QTest::newRow("first of one size")
            << QString() << QSizeF(874, 402) << QSizeF(2622, 1206) << QStringLiteral("iphone-17-pro");
        // Four phones have 375 by 812 points. The pixels leave iphone-11-pro and iphone-xs, and
        // the first of these is taken.
        QTest::newRow("native decides")
            << QString() << QSizeF(375, 812) << QSizeF(1125, 2436) << QStringLiteral("iphone-11-pro");
        // No phone has 1000 by 2000 pixels, so the match falls back to points alone and takes the
        // first of the four.
        QTest::newRow("first by points")
            << QString() << QSizeF(375, 812) << QSizeF(1000, 2000) << QStringLiteral("iphone-13-mini");
        // Both sides are 1.5 points away from 375 by 812, which still counts as equal.
        QTest::newRow("within point tolerance")
            << QString() << QSizeF(376.5, 810.5) << QSizeF(0, 0) << QStringLiteral("iphone-13-mini");
        // The points fit no phone, so the pixels alone are tried; both mini models have 1080 by
        // 2340 and the newer one comes first.
        QTest::newRow("native only") << QString() << QSizeF(360, 780) << QSizeF(1080, 2340)
                                     << QStringLiteral("iphone-13-mini");
        QTest::newRow("nothing") << QString() << QSizeF(300, 600) << QSizeF(900, 1800)
                                 << QStringLiteral("<none>");
        QTest::newRow("nonsense sizes") << QString() << QSizeF(notANumber, infinity) << QSizeF(-1, notANumber)
                                        << QStringLiteral("<none>");
    }
    void matchesTheConnectedPhone() {
        QFETCH(QString, identifier);
        QFETCH(QSizeF, screen);
        QFETCH(QSizeF, native);
        QFETCH(QString, expectedID);
        ControllerClientDeviceInfo device;
        // A null string leaves the identifier at its default, which stands for a device that did
        // not report one.
        if (!identifier.isNull())
            device.modelIdentifier = identifier;
        device.screenBoundsWidth = screen.width();
        device.screenBoundsHeight = screen.height();
        device.nativeBoundsWidth = native.width();
        device.nativeBoundsHeight = native.height();
        // The orientation comes from the caller and not from the reported bounds, so the same
        // phone must be found for both values.
        for (const auto orientation : {Orientation::landscape, Orientation::portrait}) {
            const auto frame = GamepadEditorDeviceFrame::matching(device, orientation);
            QCOMPARE(frame ? frame->spec.id : QStringLiteral("<none>"), expectedID);
            if (frame)
                QCOMPARE(frame->orientation, orientation);
        }
    }

    void cornerRadii_data() {
        QTest::addColumn<QString>("frameID");
        QTest::addColumn<double>("expected");
        // The radius is 0.095 of the short side: 402 × 0.095 = 38.19 here, and 440 × 0.095 = 41.8
        // in the next row.
        QTest::newRow("17 Pro") << QStringLiteral("iphone-17-pro-landscape") << 38.19;
        QTest::newRow("17 Pro Max") << QStringLiteral("iphone-17-pro-max-portrait") << 41.8;
        // This frame style has its own lower limit of 28, below the 34 that custom frames get.
        QTest::newRow("home button floor") << QStringLiteral("iphone-se-3-portrait") << 28.0;
        // 240 × 0.095 is 22.8, which is raised to 34; in the next row 1800 × 0.095 is 171, which
        // is cut to 64.
        QTest::newRow("custom floor") << QStringLiteral("custom-240x500-landscape") << 34.0;
        QTest::newRow("custom ceiling") << QStringLiteral("custom-1800x1800-portrait") << 64.0;
    }
    void cornerRadii() {
        QFETCH(QString, frameID);
        QFETCH(double, expected);
        auto frame = GamepadEditorDeviceFrame::resolve(frameID);
        QVERIFY(frame);
        QCOMPARE(frame->cornerRadius(), expected);
        // Turning the frame must not change its corners, so the radius has to depend on the short
        // side and not on the current width.
        frame->orientation =
            frame->orientation == Orientation::portrait ? Orientation::landscape : Orientation::portrait;
        QCOMPARE(frame->cornerRadius(), expected);
    }

    // The sentence gives the size as displayed, so the two numbers swap with the orientation
    // although the spec is the same.
    void describesTheCanvas() {
        QCOMPARE(
            GamepadEditorDeviceFrame::resolve(QStringLiteral("iphone-17-pro-portrait"))->canvasDescription(),
            QStringLiteral("Use the iPhone 17 Pro portrait frame and 402×874pt display canvas."));
        QCOMPARE(GamepadEditorDeviceFrame::defaultFrame().canvasDescription(),
                 QStringLiteral("Use the iPhone 17 Pro landscape frame and 874×402pt display canvas."));
    }

    void dimensionText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Values very close to a whole number lose their decimals, so small calculation errors do
        // not show up in ids and names.
        QTest::newRow("near whole") << 402.0004 << QStringLiteral("402");
        QTest::newRow("one decimal") << 12.34 << QStringLiteral("12.3");
        // Rounding a small negative value gives minus zero, which would print as "-0" if the sign
        // were not removed.
        QTest::newRow("minus zero") << -0.0004 << QStringLiteral("0");
        // The text must have no exponent. 1e20 is also beyond a 64-bit integer, whose limit is
        // about 9.2e18, so the value cannot be printed by way of one.
        QTest::newRow("huge") << 1e20 << QStringLiteral("100000000000000000000");
    }
    void dimensionText() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(deviceDimensionText(value), expected);
    }

    // The word is found even when it is joined to other letters, and portrait wins in the text
    // that has both. Matching is case-sensitive, so callers must lower the text first.
    void orientationFromText() {
        QCOMPARE(deviceOrientationFromText(u"landscapeportrait"), OptionalOrientation(Orientation::portrait));
        QCOMPARE(deviceOrientationFromText(u"iphonelandscape"), OptionalOrientation(Orientation::landscape));
        QCOMPARE(deviceOrientationFromText(u"Portrait"), OptionalOrientation());
    }

    void specsHashLikeTheyCompare() {
        auto a = GamepadEditorDeviceSpec::catalog()[0];
        auto b = a;
        b.scale = 3.0;
        a.portraitScreenPoints = QSizeF(0.0, 874);
        // Zero and minus zero compare equal but differ in their bits. Equal specs must hash alike
        // or a QSet would keep both, so the hash cannot be taken from the raw bits.
        b.portraitScreenPoints = QSizeF(-0.0, 874);
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        // Aliases take part in the comparison, so a spec with the same id but another alias is a
        // different value.
        b.aliases.append(QStringLiteral("x"));
        QVERIFY(a != b);
        // Sizes compare exactly, not with QSizeF's fuzzy equality.
        b = a;
        // QSizeF would call these equal, because its tolerance near 1206 is about 1.2e-9, more
        // than the difference of 1e-9.
        b.nativePixels.setWidth(a.nativePixels.width() + 1e-9);
        QVERIFY(a != b);

        QSet<GamepadEditorDeviceFrame> frames;
        for (const auto& frame : GamepadEditorDeviceFrame::all())
            frames.insert(frame);
        // The default frame is already in the set, so adding it again must leave the size at 68.
        frames.insert(GamepadEditorDeviceFrame::defaultFrame());
        QCOMPARE(frames.size(), 68);
    }

    // Stored text that resolves is replaced by the id of its frame. Text that does not resolve,
    // such as an unknown name or a refused size, becomes the default id, so a canvas always ends
    // up with a usable frame.
    void deviceCanvasCanonicalID_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("canonical") << QStringLiteral("iphone-16-portrait")
                                   << QStringLiteral("iphone-16-portrait");
        QTest::newRow("padded") << QStringLiteral("  iphone-16-portrait\n")
                                << QStringLiteral("iphone-16-portrait");
        QTest::newRow("another case")
            << QStringLiteral("IPHONE-16-portrait") << QStringLiteral("iphone-16-portrait");
        QTest::newRow("free text") << QStringLiteral("iPhone 16 Plus portrait")
                                   << QStringLiteral("iphone-16-plus-portrait");
        QTest::newRow("legacy") << QStringLiteral("iphone17proportrait")
                                << QStringLiteral("iphone-17-pro-portrait");
        QTest::newRow("size") << QStringLiteral("844x390") << QStringLiteral("custom-390x844-landscape");
        QTest::newRow("blank") << QStringLiteral(" \n") << QStringLiteral("iphone-17-pro-landscape");
        QTest::newRow("unknown") << QStringLiteral("pager") << QStringLiteral("iphone-17-pro-landscape");
        QTest::newRow("refused size")
            << QStringLiteral("0.5x900") << QStringLiteral("iphone-17-pro-landscape");
    }
    void deviceCanvasCanonicalID() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const GamepadDeviceCanvas canvas{stored};
        QCOMPARE(canvas.canonicalFrameID(), expected);
        QCOMPARE(canvas.normalized().frameID, expected);
        // Normalising a second time must change nothing; otherwise a document could differ each
        // time it is saved.
        QCOMPARE(canvas.normalized().normalized(), canvas.normalized());
    }

    void deviceCanvasJson() {
        QCOMPARE(GamepadDeviceCanvas().frameID, QStringLiteral("iphone-17-pro-landscape"));
        // The unknown key is ignored on reading, and the encoding check below shows that it is not
        // written back.
        const auto decoded =
            json::decodeJson<GamepadDeviceCanvas>(R"({"frameID":"iphone-16-portrait","other":1})");
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        QCOMPARE(decoded->frameID, QStringLiteral("iphone-16-portrait"));
        QCOMPARE(*json::encodeJson(*decoded), QByteArray(R"({"frameID":"iphone-16-portrait"})"));
        // Decoding keeps the text as stored; normalisation canonicalises it.
        QCOMPARE(json::decodeJson<GamepadDeviceCanvas>(R"({"frameID":" x "})")->frameID,
                 QStringLiteral(" x "));
        // The id is required and has to be a string inside an object: a missing key, null, a
        // number and a bare string are each refused, with no default put in their place.
        QVERIFY(!json::decodeJson<GamepadDeviceCanvas>("{}").ok());
        QVERIFY(!json::decodeJson<GamepadDeviceCanvas>(R"({"frameID":null})").ok());
        QVERIFY(!json::decodeJson<GamepadDeviceCanvas>(R"({"frameID":3})").ok());
        QVERIFY(!json::decodeJson<GamepadDeviceCanvas>(R"("iphone-16-portrait")").ok());
    }
};

// Runs the slots without an application object; the moc include that follows supplies the
// meta-object code for the class above.
QTEST_APPLESS_MAIN(tst_GamepadEditorDeviceFrame)
#include "tst_GamepadEditorDeviceFrame.moc"
