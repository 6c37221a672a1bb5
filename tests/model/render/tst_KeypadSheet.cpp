/*
 * Paints keypads into images and saves them as PNG files for a person to look at, checking only
 * coarse things itself: that each file is saved, that an empty keypad has a black or white
 * background, that the built-in buttons change the picture and that the sheet's file is not tiny.
 * The sheet is a list of hand-placed controls, each paired with the state it is painted in; whole
 * keypads take their controls from the document, resolved for the canvas. Both tests run once per
 * colour scheme, and the scheme's suffix keeps their files apart.
 */
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include "design/Geist.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"
#include "model/render/GamepadKeypadPainter.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;
using Shape = tavelo::GamepadButtonShapeStyle;
using Kind = tavelo::GamepadCustomControlKind;
using State = tavelo::GamepadControlPresentationState;

// Lets a scheme pass through QTest's data table, which holds its values as variants; it stands at
// global scope, as the macro specialises a Qt template.
Q_DECLARE_METATYPE(tavelo::ColorScheme)

// Writes pictures of keypads into the test's build folder, for a person to look at after a change to the
// painting: the default keypad, the built-in buttons on both canvas shapes, and a sheet of every fill kind,
// shape, control kind and state.
namespace {

// The macro must expand to a string literal for QStringLiteral to take it. The folder has to exist
// already, since filePath only joins names and saving an image creates no folders.
QString outputPath(const QString& fileName) {
    return QDir(QStringLiteral(TAVELO_RENDER_TEST_OUTPUT_DIR)).filePath(fileName);
}

// Encodes a small landscape for the image fill. The gradient covers all pixels first, since a new
// QImage holds undefined data. The ellipse spans y = 46 to 94 in a picture 64 high, so only its
// top 18 rows show, as a hill.
QByteArray photoBytes() {
    QImage image(96, 64, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(70, 140, 230));
    sky.setColorAt(1, QColor(250, 200, 120));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 60));
    p.drawEllipse(QPointF(30, 70), 50, 24);
    p.end();
    return encodedImage(image);
}

// The order sets the sheet's rows: index 0 is the solid colour, 1 and 2 the gradients, 3 and 4 the
// tiles and 5 the photo. A fill added here gets a row of its own and moves the rows after the
// fills down by 90 points.
std::vector<GamepadFillStyle> everyFillKind() {
    const GamepadRGBAColor violet{0.45, 0.3, 0.85, 1};
    const GamepadRGBAColor cyan{0.1, 0.8, 0.9, 1};
    GamepadImageFill photo;
    photo.data = photoBytes();
    return {
        GamepadFillStyle(GamepadRGBAColor{0.95, 0.75, 0.2, 1}),
        GamepadFillStyle(GamepadGradientFill{GamepadGradientType::linear, 30, {{0, violet}, {1, cyan}}}),
        GamepadFillStyle(GamepadGradientFill{GamepadGradientType::radial, 0, {{0, cyan}, {1, violet}}}),
        GamepadFillStyle(GamepadTileFill{GamepadTilePattern::dots,
                                         {0.1, 0.1, 0.15, 1},
                                         {0.9, 0.9, 0.85, 1},
                                         1,
                                         0.2,
                                         0.2,
                                         GamepadTileAlignment::center,
                                         0.8}),
        GamepadFillStyle(GamepadTileFill{GamepadTilePattern::diagonal,
                                         {1, 1, 1, 1},
                                         {0.2, 0.3, 0.5, 1},
                                         0.8,
                                         0,
                                         0,
                                         GamepadTileAlignment::center,
                                         0.6}),
        GamepadFillStyle(photo),
    };
}

GamepadResolvedControl placed(QPointF center, QSizeF size, Shape shape, Kind kind, QString label,
                              GamepadButtonCustomization layout = {}) {
    GamepadResolvedControl c;
    c.center = center;
    c.size = size;
    c.shape = shape;
    c.controlKind = kind;
    c.label = std::move(label);
    c.layoutCustomization = std::move(layout);
    return c;
}

// An entry built from a control alone is painted in the normal state.
struct SheetEntry {
    GamepadResolvedControl control;
    State state = State::normal;
};

// Rows: every shape with an own fill of each kind; the accent look in each state; icons; joysticks,
// trackpads and triggers.
std::vector<SheetEntry> sheetEntries() {
    // Positions are centres in points on a sheet 780 wide. Columns stand 104 apart from x = 60, so
    // an 84-point face leaves a gap of 20; the seventh column, at 684, ends at 726, and an eighth
    // would run past the edge.
    std::vector<SheetEntry> entries;
    const auto shapes = allCases<Shape>();
    const auto fills = everyFillKind();
    constexpr double cell = 104;
    for (std::size_t row = 0; row < fills.size(); ++row) {
        for (std::size_t column = 0; column < shapes.size(); ++column) {
            GamepadButtonCustomization layout;
            layout.fillStyle = fills[row];
            const QPointF center(60 + double(column) * cell, 55 + double(row) * 90);
            // Labels alternate by row between one letter and a word. Row 2, the radial gradient,
            // is drawn pressed, so the sheet also has pressed faces with a fill of their own.
            entries.push_back({placed(center, QSizeF(84, 64), shapes[column], Kind::button,
                                      row % 2 ? QStringLiteral("Jump") : QStringLiteral("A"), layout),
                               row == 2 ? State::pressed : State::normal});
        }
    }
    // With six fills, at y = 55 to 505, the states come at 595, the icons at 685 and the analog
    // controls at 805.
    const double stateRow = 55 + double(fills.size()) * 90;
    const auto states = allCases<State>();
    for (std::size_t i = 0; i < states.size(); ++i) {
        GamepadButtonCustomization layout;
        layout.accentStyle = GamepadAccentStyle::blue;
        entries.push_back({placed(QPointF(60 + double(i) * cell, stateRow), QSizeF(84, 64),
                                  Shape::roundedRectangle, Kind::button, rawValue(states[i]), layout),
                           states[i]});
    }
    // The glowing and the turned face share the states' row in columns 4 and 5, which stay free as
    // long as there are at most four states.
    GamepadButtonCustomization glowing;
    GamepadControlVisualStyle glow;
    glow.normal.glowColor = GamepadRGBAColor{1, 0.3, 0.6, 1};
    glow.normal.glowRadius = 10;
    glowing.visualStyle = glow;
    glowing.accentStyle = GamepadAccentStyle::pink;
    entries.push_back({placed(QPointF(60 + 4 * cell, stateRow), QSizeF(84, 64), Shape::capsule, Kind::button,
                              QStringLiteral("Glow"), glowing)});
    GamepadButtonCustomization rotated;
    rotated.accentStyle = GamepadAccentStyle::green;
    auto turned = placed(QPointF(60 + 5 * cell, stateRow), QSizeF(84, 40), Shape::capsule, Kind::trigger,
                         QStringLiteral("RT"), rotated);
    turned.rotationDegrees = -20;
    entries.push_back({turned});

    const double iconRow = stateRow + 90;
    const auto placements = allCases<GamepadControlIconPlacement>();
    for (std::size_t i = 0; i < placements.size(); ++i) {
        GamepadButtonCustomization layout;
        layout.accentStyle = GamepadAccentStyle::purple;
        layout.icon = GamepadControlIcon::symbolIcon(QStringLiteral("star.fill"), placements[i]);
        entries.push_back(
            {placed(QPointF(60 + double(i) * cell, iconRow), QSizeF(96, 64), Shape::roundedRectangle,
                    Kind::button, i == 4 ? QStringLiteral("OK") : QStringLiteral("Fire"), layout)});
    }
    GamepadButtonCustomization textIcon;
    textIcon.icon = GamepadControlIcon::textIcon(QStringLiteral("⌘K"), GamepadControlIconPlacement::top);
    entries.push_back({placed(QPointF(60 + 6 * cell, iconRow), QSizeF(84, 64), Shape::rectangle, Kind::button,
                              QStringLiteral("Find"), textIcon)});

    const double analogRow = iconRow + 120;
    GamepadButtonCustomization knob;
    knob.joystickKnobColor = GamepadRGBAColor{1, 0.5, 0, 1};
    entries.push_back({placed(QPointF(80, analogRow), QSizeF(130, 130), Shape::circle, Kind::joystick,
                              QStringLiteral("Move"), knob)});
    entries.push_back({placed(QPointF(230, analogRow), QSizeF(130, 130), Shape::circle, Kind::joystick,
                              QStringLiteral("Look"), knob),
                       State::pressed});
    entries.push_back({placed(QPointF(360, analogRow), QSizeF(80, 120), Shape::circle, Kind::joystick,
                              QStringLiteral("Stick"))});
    entries.push_back({placed(QPointF(560, analogRow), QSizeF(240, 130), Shape::roundedRectangle,
                              Kind::trackpad, QStringLiteral("Trackpad"))});
    GamepadButtonCustomization asset;
    asset.icon = GamepadControlIcon::symbolIcon(QStringLiteral("logo"), GamepadControlIconPlacement::center);
    // The icon is built as a symbol and then switched to an asset, so it must be assigned before
    // its source is reached through the arrow.
    asset.icon->source = GamepadControlIconSource::asset;
    entries.push_back({placed(QPointF(740, analogRow), QSizeF(84, 64), Shape::roundedRectangle, Kind::button,
                              QStringLiteral("Asset"), asset)});
    return entries;
}

// Each call starts with an image cache of its own, so no decoded image is carried over from an
// earlier keypad. The cache is declared ahead of the fill painter that uses it and so outlives it.
QImage paintKeypad(const GamepadCustomization& document, QSizeF canvas, ColorScheme scheme) {
    GamepadImageFillCache cache;
    const GamepadFillPainter fills(cache);
    return paintedImage(int(canvas.width()), int(canvas.height()), [&](QPainter& p) {
        GamepadKeypadPainter(fills).paint(p, document, document.resolvedControls(canvas), canvas, scheme);
    });
}

}  // namespace

class TestKeypadSheet : public QObject {
    Q_OBJECT

private slots:
    void writesKeypads_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("light") << ColorScheme::light << QStringLiteral("light");
        QTest::newRow("dark") << ColorScheme::dark << QStringLiteral("dark");
    }

    void writesKeypads() {
        QFETCH(ColorScheme, scheme);
        QFETCH(QString, suffix);
        // A new keypad is an empty canvas; the built-in buttons show once they are not hidden.
        const GamepadCustomization empty = GamepadCustomization::makeDefaultKeypad();
        const GamepadCustomization builtIns = GamepadCustomization::defaultValue().normalized();
        for (const QSizeF canvas : {QSizeF(844, 390), QSizeF(390, 844)}) {
            const QString size = QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height());
            const QImage blank = paintKeypad(empty, canvas, scheme);
            QVERIFY(blank.save(outputPath(QStringLiteral("default-keypad-%1-%2.png").arg(size, suffix))));
            const QColor background = pixelAt(blank, 10, 10);
            // Lightness 0 is black and 255 white, so the sample tells whether the scheme reached
            // the background. It is read from the empty keypad, where no button can cover it.
            QVERIFY(isDark(scheme) ? background.lightness() == 0 : background.lightness() == 255);

            const QImage buttons = paintKeypad(builtIns, canvas, scheme);
            QVERIFY(buttons.save(outputPath(QStringLiteral("built-in-buttons-%1-%2.png").arg(size, suffix))));
            QVERIFY(buttons != blank);
        }
    }

    void writesEveryFillShapeAndKind() {
        QFETCH(ColorScheme, scheme);
        QFETCH(QString, suffix);
        GamepadImageFillCache cache;
        const GamepadFillPainter fills(cache);
        GamepadCustomization document;
        document.backgroundLightFillStyle = GamepadFillStyle(GamepadGradientFill{
            GamepadGradientType::linear, 90, {{0, {0.96, 0.96, 0.98, 1}}, {1, {0.86, 0.88, 0.92, 1}}}});
        document.backgroundDarkFillStyle = GamepadFillStyle(GamepadGradientFill{
            GamepadGradientType::linear, 90, {{0, {0.08, 0.08, 0.1, 1}}, {1, {0.02, 0.02, 0.03, 1}}}});
        // The lowest row is centred at 805 and its joysticks are 130 high, so it ends at 870, well
        // inside the height.
        const QSizeF canvas(780, 1080);
        const GamepadKeypadPainter keypad(fills);
        // The background goes first, since it would cover the controls. Later entries are painted
        // over earlier ones where they meet.
        const QImage sheet = paintedImage(int(canvas.width()), int(canvas.height()), [&](QPainter& p) {
            keypad.paintBackground(p, document, canvas, scheme);
            for (const auto& entry : sheetEntries())
                keypad.paintControl(p, document, entry.control, entry.state, scheme);
        });
        const QString path = outputPath(QStringLiteral("control-faces-%1.png").arg(suffix));
        QVERIFY(sheet.save(path));
        QVERIFY(QFileInfo(path).size() > 20'000);
    }
    // Qt Test finds a test's data by its name with _data added, so sharing the table takes this
    // forwarding slot.
    void writesEveryFillShapeAndKind_data() { writesKeypads_data(); }
};

// The macro supplies main. The moc output is included after it because the class with Q_OBJECT is
// defined in this source file.
QTEST_MAIN(TestKeypadSheet)
#include "tst_KeypadSheet.moc"
