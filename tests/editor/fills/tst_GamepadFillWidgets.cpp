/*
 * Drives the fill rows and their popovers with simulated mouse and key input, then checks what an
 * edit leaves behind: the fill in the document, the number of undo steps and what the widgets
 * show. A test starts from a RowsFixture, which loads a keypad document into an editor, selects
 * the jump button and shows the rows in a window; a click on a swatch then opens the popover.
 * Expected fills are read back from the editor and not from the widget that made the edit. The
 * later tests compare pictures instead: ink against its ground, or a focused widget against its
 * unfocused look. Those that wait for an active window need a platform that grants one.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "design/Geist.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/EditorTestSupport.h"
#include "editor/HueSaturationBrightness.h"
#include "editor/SliderTestSupport.h"
#include "editor/fills/GamepadAccentPresetSwatch.h"
#include "editor/fills/GamepadAlphaSlider.h"
#include "editor/fills/GamepadBackgroundFillRow.h"
#include "editor/fills/GamepadColorFieldsRow.h"
#include "editor/fills/GamepadColorPlane.h"
#include "editor/fills/GamepadColorValueField.h"
#include "editor/fills/GamepadElementFillRow.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillPopover.h"
#include "editor/fills/GamepadFillSwatch.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/fills/GamepadGradientFillTab.h"
#include "editor/fills/GamepadHueSlider.h"
#include "editor/fills/GamepadImageFillTab.h"
#include "editor/fills/GamepadSolidFillTab.h"
#include "editor/fills/GamepadThumbstickColorPopover.h"
#include "editor/fills/GamepadThumbstickColorRow.h"
#include "editor/fills/GamepadTileFillTab.h"
#include "editor/views/GamepadSlider.h"
#include "editor/views/GamepadSliderRow.h"
#include "support/ContrastRatio.h"
#include "support/FocusRingPixels.h"

using namespace tavelo;
using namespace tavelo::test;

// The test tables carry these types through QMetaType, in addColumn and QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(tavelo::ColorScheme)
Q_DECLARE_METATYPE(tavelo::GamepadFillPopoverTab)
Q_DECLARE_METATYPE(tavelo::GamepadRGBAColor)

namespace {

// A fixed id, so that a test can select the joystick keypadWithJumpFill adds without searching the
// document for it.
const QUuid kStick = QUuid::fromString(u"00000000-0000-4000-8000-000000000002");
const GamepadControlIdentity kJump = GamepadControlIdentity::builtin(GameButton::jump);
// Built from kJump, so it has to stay below it: constants of one source file are initialised in
// the order they are written.
const GamepadFillEditorTarget kJumpFill = GamepadFillEditorTarget::element(kJump);

// Two stops, red at offset 0 and blue at 1. The gradient test counts on exactly two: their remove
// buttons are disabled until a third stop is added.
GamepadGradientFill redToBlue() {
    return GamepadGradientFill{GamepadGradientType::linear, 30, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}};
}

// The bytes do not decode as a picture, so this fill is put straight into a document and not
// through the import. That is enough where its kind is what counts; sheetsInBothSchemes replaces
// it with a generated texture before grabbing.
GamepadImageFill photo() {
    GamepadImageFill image;
    image.data = QByteArrayLiteral("not really a png");
    image.fileName = QStringLiteral("photo.png");
    image.exposure = 0.25;
    return image;
}

// Writes the same fill for light and dark, so a test may run in either scheme and find it. With
// nullopt the button has no fill of its own and falls back to the preset. The joystick is added in
// each case, though a test sees its row only after selecting it.
GamepadCustomization keypadWithJumpFill(std::optional<GamepadFillStyle> fill) {
    GamepadCustomization document = builtInKeypad();
    document.addJoystick(kStick);
    GamepadButtonCustomization layout = document.layout(GameButton::jump);
    layout.lightFillStyle = fill;
    layout.darkFillStyle = fill;
    document.setLayout(layout, GameButton::jump);
    return document.normalized();
}

// An editor with the jump button selected and the element and background rows in a window.
struct RowsFixture {
    // The order of the members matters. The rows in the window are built on the editor and the
    // scheme source, and members are destroyed in reverse, so the window goes first while both are
    // still there.
    ManualColorSchemeSource schemes;
    EditorFixture editor;
    QWidget window;
    // The three pointers below are not owned here: the window is their parent and deletes them.
    GamepadElementFillRow* element;
    GamepadBackgroundFillRow* background;
    // A focusable widget outside the popover: the target for an outside press, and a place to keep
    // the focus while a swatch is pictured without it.
    QLineEdit* elsewhere;

    // The scheme goes both to the source the rows draw from and to the editor, so what is painted
    // and what is edited agree from the start.
    explicit RowsFixture(const GamepadCustomization& document, ColorScheme scheme = ColorScheme::light)
        : schemes(scheme), editor({setup(QStringLiteral("A"), document)}) {
        editor.editor->setColorScheme(scheme);
        // Done before the rows are built, so they come up showing the jump button. It is the same
        // control kJumpFill names, which lets jumpFill read back what the element row wrote.
        editor.editor->setControlSelection({kJump, {kJump}, true});
        auto* column = new QVBoxLayout(&window);
        element = new GamepadElementFillRow(*editor.editor, schemes, &window);
        background = new GamepadBackgroundFillRow(*editor.editor, schemes, &window);
        elsewhere = new QLineEdit(&window);
        column->addWidget(element);
        column->addWidget(background);
        column->addWidget(elsewhere);
        // The ground behind the rows comes from the palette. It is set for the scheme under test,
        // since the application's own palette knows nothing of that choice and the pictures would
        // show a ground of the wrong scheme.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Geist::color(Geist::ColorToken::background100, scheme));
        window.setPalette(palette);
        window.resize(320, 260);
        // isVisible is true for a widget only once its ancestors are shown, and the tests ask it
        // of the rows' parts, so the window is shown here for them.
        window.show();
    }

    GamepadCustomizationEditor& e() { return *editor.editor; }
    // Taken from the element row's own context, so a test that writes or reports through it acts
    // on the object the row uses.
    GamepadFillEditing& fills() { return element->context().fills; }
    // An undone step stays on the stack until another is pushed, so this number does not fall
    // after an undo.
    int steps() { return editor.undo.stack().count(); }
    // Returns a fill even where the button has none of its own, so it cannot tell a preset from a
    // custom fill. The row's note and its remove button do that.
    GamepadFillStyle jumpFill() { return fills().currentFill(kJumpFill, e().editingColorScheme()); }
    // The swatch toggles, so call this with the popover closed; on an open one the click would
    // close it and the check would fail. A failed QVERIFY leaves just this helper, and the calling
    // test runs on.
    void openElementPopover() {
        QTest::mouseClick(element->fields()->swatchButton(), Qt::LeftButton);
        QVERIFY(element->popover()->isVisible());
    }
};

// Makes a file of `size` bytes of 'x', which is no picture in any format. An empty path means that
// the file could not be opened or was not written in full.
QString writeFile(const QTemporaryDir& folder, const QString& name, qsizetype size) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, 'x')) != size)
        return {};
    // The QFile is closed as the function returns, which flushes its buffer, so the caller finds
    // the file at its full size.
    return path;
}

// Presses at `from`, moves in eight equal steps and releases at `to`. From x 12 to x 52 the moves
// come at 17, 22 and so on, and the eighth lands on 52 itself. Both points are in the widget's
// coordinates and may lie outside it, which the tests use to drag past an edge.
void drag(QWidget* widget, QPoint from, QPoint to) {
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        // Built by hand so that the move says the left button is held: a widget that looks at
        // buttons() would take a move without it for mere hovering.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        // Sent straight to the widget, so a point outside its rectangle still reaches it, as it
        // would while a real press holds the mouse.
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// What an area of a picture shows: the colour most of its pixels have (what the ink stands on), and the
// contrast of the pixel that stands out most from it (the ink).
struct InkOnGround {
    QRgb ground = 0;
    // 1 is the lowest contrast there is, a colour against itself, so an area of one colour reports
    // no ink.
    double contrast = 1;
};

// Counts how often each colour occurs, takes the most frequent as the ground, then looks for the
// colour furthest from it. The ground has to cover more pixels than any one ink colour. If two
// colours are equally frequent, the hash order decides between them.
InkOnGround inkOnGround(const QImage& picture, const QRect& area) {
    QHash<QRgb, int> counts;
    // Clipped because QImage::pixel is not valid outside the picture. An area wholly outside
    // leaves nothing to count, and the result keeps its defaults, ground 0 and contrast 1.
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // The alpha byte is set to opaque, so pixels that differ in alpha alone count as one
        // colour and the ground compares equal to a qRgb value.
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000];
    }
    InkOnGround found;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            found.ground = it.key();
        }
    }
    // One pixel is enough to set the contrast. The blended edges of a glyph lie between ink and
    // ground, so they do not pull down the value its solid core gives.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        found.contrast = std::max(found.contrast, contrastRatio(it.key(), found.ground));
    return found;
}

// The widgets of `root` that draw a glyph or an icon: labels and fields with text, and every button but
// the swatches, which show a fill or a colour.
std::vector<QWidget*> glyphWidgets(QWidget* root) {
    std::vector<QWidget*> found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Asked relative to the root, so the widgets on the tabs not shown are left out and have
        // no pixels of the shown tab measured in their place.
        if (!widget->isVisibleTo(root) || qobject_cast<GamepadFillSwatch*>(widget) ||
            qobject_cast<GamepadAccentPresetSwatch*>(widget))
            continue;
        const auto* label = qobject_cast<QLabel*>(widget);
        const auto* field = qobject_cast<QLineEdit*>(widget);
        // Labels and fields without text are skipped: they have no text to measure, and their bare
        // ground would fail a contrast check. Buttons are taken with or without text, since many
        // show just an icon.
        if ((label && !label->text().isEmpty()) || (field && !field->text().isEmpty()) ||
            qobject_cast<QAbstractButton*>(widget))
            found.push_back(widget);
    }
    return found;
}

// Names a widget in a failure message, as its class and a text in quotes. A label or a field gives
// its text; a button gives its accessible name first, as an icon button has no text, and its text
// if that name is empty.
QByteArray describeWidget(const QWidget* widget) {
    QString text = widget->accessibleName();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && text.isEmpty())
        text = button->text();
    else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        text = field->text();
    return QByteArray(widget->metaObject()->className()) + " \"" + text.toUtf8() + "\"";
}

// The popover at a device-pixel ratio: only what it paints itself, on magenta.
QImage renderedAt(QWidget* popover, double ratio) {
    // The size in pixels is the widget's size times the ratio: 300 by 200 at ratio 2 gives 600 by
    // 400. With the ratio set on the picture as well, the popover paints in its usual units and
    // fills it.
    QImage picture(popover->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(255, 0, 255));
    // DrawWindowBackground is left out of the flags, so where the popover and its children paint
    // nothing the magenta shows through and is easy to spot.
    popover->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

}  // namespace

// Holds no state: the fixtures are local to the tests, so each starts with a fresh document and
// undo history and can be run by itself. Qt Test calls the private slots in the order they are
// declared.
class FillWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the table for a test by its name plus _data, so the two have to be renamed
    // together.
    void popoverOpensOnTheFillsTabAndConvertsOnlyOnChoice_data();
    void popoverOpensOnTheFillsTabAndConvertsOnlyOnChoice();
    void imageImportThroughThePopover();
    void refreshingThePopoverNeverWrites();
    void outsidePressClosesExceptWhileChoosingAFile();
    void popoverPointsAtItsRow_data();
    void popoverPointsAtItsRow();
    void typingInTheRowWritesEachValueAndKeepsTheText();
    void colourDragsAreOneStepEach();
    void hueHandleStaysAtTheRightEnd();
    void planeArrowKeysMoveTheRing_data();
    void planeArrowKeysMoveTheRing();
    void planeKeyPressesAreOneStepEach();
    void thumbstickRowOnlyForJoysticks();
    void gradientAndTileTabsEdit();
    void sheetsInBothSchemes();
    void popoverInkStandsOutInBothSchemes_data();
    void popoverInkStandsOutInBothSchemes();
    void popoverFieldsRingTheirBoxFromTheKeyboard_data();
    void popoverFieldsRingTheirBoxFromTheKeyboard();
    void ringStandsApartFromAnAccentFace_data();
    void ringStandsApartFromAnAccentFace();
    void planeRingsOverAnyColour_data();
    void planeRingsOverAnyColour();
};

void FillWidgetsTest::popoverOpensOnTheFillsTabAndConvertsOnlyOnChoice_data() {
    QTest::addColumn<int>("kind");
    // -1 is no fill kind; the test reads it as a button without a fill, for which the solid tab is
    // expected.
    QTest::newRow("no fill") << -1;
    QTest::newRow("gradient") << int(GamepadFillStyle::Kind::gradient);
    QTest::newRow("tile") << int(GamepadFillStyle::Kind::tile);
    QTest::newRow("image") << int(GamepadFillStyle::Kind::image);
}

void FillWidgetsTest::popoverOpensOnTheFillsTabAndConvertsOnlyOnChoice() {
    QFETCH(int, kind);
    std::optional<GamepadFillStyle> fill;
    if (kind == int(GamepadFillStyle::Kind::gradient))
        fill = GamepadFillStyle(redToBlue());
    else if (kind == int(GamepadFillStyle::Kind::tile))
        fill = GamepadFillStyle(GamepadTileFill::fromBaseColor({0, 0.5, 0, 1}));
    else if (kind == int(GamepadFillStyle::Kind::image))
        fill = GamepadFillStyle(photo());
    RowsFixture rows(keypadWithJumpFill(fill));
    // Read before the popover opens, to show below that opening it leaves the fill as it was.
    const GamepadFillStyle before = rows.jumpFill();
    // A tab of another kind left active from an earlier opening must not convert the fill.
    rows.e().updateViewState(
        [](GamepadEditorViewState& state) { state.activeFillPopoverTab = GamepadFillPopoverTab::gradient; });
    rows.openElementPopover();
    // The kind is cast straight to a tab, so this holds as long as both enumerations give solid,
    // gradient, tile and image the same numbers.
    const GamepadFillPopoverTab expected =
        kind < 0 ? GamepadFillPopoverTab::solid : GamepadFillPopoverTab(kind);
    QCOMPARE(rows.element->popover()->shownTab(), expected);
    QVERIFY(rows.element->fields()->showsPopoverLook());
    QCOMPARE(rows.jumpFill(), before);
    QCOMPARE(rows.steps(), 0);

    // Choosing another tab converts the fill once.
    const GamepadFillPopoverTab other =
        expected == GamepadFillPopoverTab::tile ? GamepadFillPopoverTab::solid : GamepadFillPopoverTab::tile;
    // The tab chosen is of another kind than the fill: tile, or solid where the fill is a tile
    // already.
    QTest::mouseClick(rows.element->popover()->tabButton(other), Qt::LeftButton);
    QCOMPARE(GamepadFillEditing::tabForFill(rows.jumpFill()), other);
    // The second click is on the tab already shown. It has to write nothing, which is why the
    // count below is 1 after two clicks.
    QTest::mouseClick(rows.element->popover()->tabButton(other), Qt::LeftButton);
    QCOMPARE(rows.steps(), 1);
    QCOMPARE(rows.editor.undo.stack().text(0), QStringLiteral("Edit Keypad"));

    // The plus changes nothing; the cross closes without touching the fill.
    QTest::mouseClick(rows.element->popover()->addButton(), Qt::LeftButton);
    QVERIFY(rows.element->popover()->isVisible());
    QTest::mouseClick(rows.element->popover()->closeButton(), Qt::LeftButton);
    QVERIFY(!rows.element->popover()->isVisible());
    // The flag in the view state has to fall with the popover, or the editor would go on taking it
    // for open.
    QVERIFY(!rows.e().viewState().isFillColorPopoverPresented);
    QCOMPARE(rows.steps(), 1);
}

// The popover follows the active tab of the view state but only a tab choice converts the fill: a change
// of the view state by anything else (and every refresh after it) leaves the document and the undo history
// alone.
void FillWidgetsTest::refreshingThePopoverNeverWrites() {
    RowsFixture rows(keypadWithJumpFill(GamepadFillStyle::solid({1, 0, 0, 1})));
    rows.openElementPopover();
    const GamepadCustomization before = rows.e().customization();
    // Three of these tabs do not match the solid fill, which is where a refresh that converts
    // would show. Each pass compares with the same first document, so a change would not go unseen
    // by being undone in a later pass.
    for (GamepadFillPopoverTab tab : {GamepadFillPopoverTab::gradient, GamepadFillPopoverTab::tile,
                                      GamepadFillPopoverTab::image, GamepadFillPopoverTab::solid}) {
        rows.e().updateViewState([tab](GamepadEditorViewState& state) { state.activeFillPopoverTab = tab; });
        rows.element->popover()->refresh();
        QCOMPARE(rows.element->popover()->shownTab(), tab);
        QCOMPARE(rows.e().customization(), before);
        QCOMPARE(rows.steps(), 0);
    }
}

void FillWidgetsTest::imageImportThroughThePopover() {
    QTemporaryDir folder;
    RowsFixture rows(keypadWithJumpFill(GamepadFillStyle::solid({1, 0, 0, 1})));
    QString chosen;
    // Takes the place of the file dialog, which would wait for a user. `chosen` is captured by
    // reference, so setting it before a click decides what that click picks.
    rows.element->context().chooseImageFile = [&](QWidget*) { return chosen; };
    rows.openElementPopover();
    GamepadFillPopover* popover = rows.element->popover();
    QTest::mouseClick(popover->tabButton(GamepadFillPopoverTab::image), Qt::LeftButton);
    // Choosing the image tab on a solid fill leaves an image fill with no data yet; the upload
    // fills it in.
    QCOMPARE(rows.jumpFill(), GamepadFillStyle(GamepadImageFill{}));

    // A real picture: a file that does not decode is refused at import.
    chosen = folder.filePath(QStringLiteral("fixture.png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(chosen, "PNG"));
    QTest::mouseClick(popover->imageTab()->uploadButton(), Qt::LeftButton);
    QCOMPARE(rows.jumpFill().image()->fileName, std::optional(QStringLiteral("fixture.png")));
    QCOMPARE(rows.element->fields()->fillName(), QStringLiteral("fixture.png"));
    // The flag has to be down once the choice is over: while it is up, an outside press does not
    // close the popover.
    QVERIFY(!rows.e().viewState().isFillImageImporterPresented);

    // Refused files leave the fill and show why; a FIFO without a writer does not hang the window.
    chosen = writeFile(folder, QStringLiteral("huge.png"), GamepadImageFill::maximumDataSize + 1);
    // The file is one byte over the limit and no picture either. The message is the one about
    // size, so that is what the import reports first.
    QTest::mouseClick(popover->imageTab()->uploadButton(), Qt::LeftButton);
    QCOMPARE(popover->imageTab()->errorLabel()->text(), QStringLiteral("Choose an image under 2.5 MB."));
    QVERIFY(popover->imageTab()->errorLabel()->isVisible());
    chosen = folder.filePath(QStringLiteral("pipe"));
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. An import that simply opened the path would stop this test for good.
    QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
    QTest::mouseClick(popover->imageTab()->uploadButton(), Qt::LeftButton);
    // Only the start is compared, because a reason follows it.
    QVERIFY(popover->imageTab()->errorLabel()->text().startsWith(QStringLiteral("Could not import image: ")));
    // The earlier picture is still there after both refusals, so a failed import has not cleared
    // the fill.
    QCOMPARE(rows.jumpFill().image()->fileName, std::optional(QStringLiteral("fixture.png")));

    // Cancelling changes nothing; "Make an image" replaces the image and clears the error.
    chosen.clear();
    const int steps = rows.steps();
    QTest::mouseClick(popover->imageTab()->uploadButton(), Qt::LeftButton);
    QCOMPARE(rows.steps(), steps);
    QTest::mouseClick(popover->imageTab()->makeImageButton(), Qt::LeftButton);
    QCOMPARE(rows.jumpFill().image()->fileName, std::optional(QStringLiteral("Generated texture.png")));
    QVERIFY(!popover->imageTab()->errorLabel()->isVisible());

    // Reopening clears an old error.
    rows.element->context().fills.reportFillImageImportError(QStringLiteral("old"));
    // The error was put into the view state by hand just above. The popover is closed first
    // because openElementPopover needs it closed.
    QTest::mouseClick(popover->closeButton(), Qt::LeftButton);
    rows.openElementPopover();
    QVERIFY(!rows.e().viewState().fillImageImportError);
}

void FillWidgetsTest::outsidePressClosesExceptWhileChoosingAFile() {
    RowsFixture rows(keypadWithJumpFill(std::nullopt));
    rows.openElementPopover();
    // Sets the flag that is up while a file is being chosen, without opening a dialog. A real
    // dialog lies outside the popover, so a press in it would otherwise close the popover
    // underneath.
    rows.e().updateViewState(
        [](GamepadEditorViewState& state) { state.isFillImageImporterPresented = true; });
    QTest::mouseClick(rows.elsewhere, Qt::LeftButton);
    QVERIFY(rows.element->popover()->isVisible());
    rows.e().updateViewState(
        [](GamepadEditorViewState& state) { state.isFillImageImporterPresented = false; });
    // A press inside the popover keeps it.
    QTest::mouseClick(rows.element->popover()->solidTab()->hexField()->lineEdit(), Qt::LeftButton);
    QVERIFY(rows.element->popover()->isVisible());
    QTest::mouseClick(rows.elsewhere, Qt::LeftButton);
    QVERIFY(!rows.element->popover()->isVisible());
    QVERIFY(!rows.e().viewState().isFillColorPopoverPresented);
    // The swatch toggles it.
    rows.openElementPopover();
    // The swatch itself lies outside the popover. If its press closed the popover as an outside
    // press and the click then toggled it, the popover would be open again; it has to end up
    // closed.
    QTest::mouseClick(rows.element->fields()->swatchButton(), Qt::LeftButton);
    QVERIFY(!rows.element->popover()->isVisible());
}

void FillWidgetsTest::popoverPointsAtItsRow_data() {
    QTest::addColumn<int>("windowX");
    QTest::addColumn<bool>("leading");

    // The window starts at x 440, which leaves the popover space to its left. At x 0 there is
    // none, so it has to go to the right and its arrow has to change edges.
    QTest::newRow("room on the leading side") << 440 << true;
    QTest::newRow("at the screen's leading edge") << 0 << false;
}

// The popover opens beside its row, on the leading side where the screen has room, with its arrow at the
// row's middle; the arrow stays there when another tab changes the popover's height.
void FillWidgetsTest::popoverPointsAtItsRow() {
    QFETCH(int, windowX);
    QFETCH(bool, leading);

    RowsFixture rows(keypadWithJumpFill(std::nullopt));
    rows.window.move(windowX, 80);
    // The comparisons below are in screen coordinates, so the window has to be on the screen at
    // its place before the row is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&rows.window));
    rows.openElementPopover();
    GamepadFillPopover* popover = rows.element->popover();
    const QWidget* anchor = popover->anchor();
    // In screen coordinates, as the popover is a window of its own. Taken once, since the row does
    // not move when the tab changes.
    const QRect row(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const auto pointsAtRow = [&] {
        const QRect window = popover->frameGeometry();
        // The arrow sits on the side facing the row: a popover to the left of the row has it on
        // its right edge.
        QCOMPARE(popover->arrowEdge(), leading ? Qt::RightEdge : Qt::LeftEdge);
        if (leading)
            QVERIFY(window.right() < row.left());
        else
            QVERIFY(window.left() > row.right());
        const QPoint tip = popover->mapToGlobal(popover->arrowTip());
        // One pixel is allowed for rounding the middle of the row, and three below for the gap
        // between the tip and the row's edge.
        QVERIFY(std::abs(tip.y() - row.center().y()) <= 1);
        QVERIFY(std::abs(tip.x() - (leading ? row.left() : row.right())) <= 3);
    };
    pointsAtRow();
    const int height = popover->height();
    QTest::mouseClick(popover->tabButton(GamepadFillPopoverTab::gradient), Qt::LeftButton);
    // Without a change of height the second check would prove nothing about the arrow staying at
    // the row.
    QVERIFY(popover->height() != height);
    pointsAtRow();
}

void FillWidgetsTest::typingInTheRowWritesEachValueAndKeepsTheText() {
    RowsFixture rows(keypadWithJumpFill(std::nullopt));
    QCOMPARE(rows.element->note()->text(), QStringLiteral("Using the selected preset for the light palette"));
    QVERIFY(!rows.element->removeButton()->isEnabled());
    QLineEdit* hex = rows.element->fields()->hexEdit();
    hex->setFocus();
    hex->selectAll();
    QTest::keyClicks(hex, QStringLiteral("ff0000"));
    // Only the full six digits read as a colour: one write, and the typed text stays as typed.
    QCOMPARE(rows.steps(), 1);
    QCOMPARE(hex->text(), QStringLiteral("ff0000"));
    QCOMPARE(rows.jumpFill(), GamepadFillStyle::solid({1, 0, 0, 1}));
    QCOMPARE(rows.element->note()->text(), QStringLiteral("Custom light fill"));
    QVERIFY(rows.element->removeButton()->isEnabled());
    // While the field is being typed in, its text is left alone; Return ends the edit and puts it
    // in the usual upper case. That writes no value: the next count is 2, one for the colour and
    // one for the opacity.
    QTest::keyClick(hex, Qt::Key_Return);
    QCOMPARE(hex->text(), QStringLiteral("FF0000"));

    QLineEdit* opacity = rows.element->fields()->opacityEdit();
    opacity->setFocus();
    opacity->selectAll();
    // The "5" writes an opacity of 0.05. The "%" after it reads as the same value, so both keys
    // together make one step.
    QTest::keyClicks(opacity, QStringLiteral("5%"));
    QCOMPARE(rows.jumpFill().solidColor()->alpha, 0.05);
    QCOMPARE(rows.steps(), 2);

    // Hide, show, remove; the dark scheme keeps nothing of the light edits.
    QTest::mouseClick(rows.element->visibilityButton(), Qt::LeftButton);
    // The accessible name says what the next click will do, while the symbol shows the present
    // state, so after hiding they read "Show fill" and a struck-out eye.
    QCOMPARE(rows.element->visibilityButton()->accessibleName(), QStringLiteral("Show fill"));
    QCOMPARE(rows.element->visibilityButton()->symbol(), QStringLiteral("eye.slash"));
    QTest::mouseClick(rows.element->visibilityButton(), Qt::LeftButton);
    QCOMPARE(rows.element->visibilityButton()->accessibleName(), QStringLiteral("Hide fill"));
    QTest::mouseClick(rows.element->removeButton(), Qt::LeftButton);
    QCOMPARE(rows.element->note()->text(), QStringLiteral("Using the selected preset for the light palette"));
    // Two steps from typing, then one each for hide, show and remove, which makes five.
    QCOMPARE(rows.steps(), 5);

    rows.fills().selectEditingColorScheme(GamepadEditorColorScheme::dark);
    QCOMPARE(rows.element->note()->text(), QStringLiteral("Using the selected preset for the dark palette"));
}

void FillWidgetsTest::colourDragsAreOneStepEach() {
    RowsFixture rows(keypadWithJumpFill(GamepadFillStyle::solid({0.5, 0.5, 0.5, 1})));
    rows.openElementPopover();
    GamepadSolidFillTab* solid = rows.element->popover()->solidTab();
    GamepadColorPlane* plane = solid->plane();
    // Drag to the top-right corner and beyond: full saturation and brightness at the kept hue (red).
    drag(plane, QPoint(10, plane->height() - 10), QPoint(plane->width() + 40, -40));
    // The press and eight moves pass through several colours, yet they have to merge into a single
    // step.
    QCOMPARE(rows.steps(), 1);
    QCOMPARE(rows.jumpFill(), GamepadFillStyle::solid({1, 0, 0, 1}));

    // The hue slider on a grey moves only the kept hue.
    rows.fills().setColor({0.4, 0.4, 0.4, 1}, kJumpFill, ColorScheme::light);
    GamepadHueSlider* hue = solid->hueSlider();
    // The handle is 24 wide, so its centre travels from 12 to the width less 12, and the middle of
    // the slider is hue 0.5. The tolerance below takes up the rounding of an odd width.
    drag(hue, QPoint(12, 13), QPoint(hue->width() / 2, 13));
    QVERIFY(std::abs(rows.e().viewState().fillColorPickerHue - 0.5) < 0.03);
    // A grey has no hue, so the document cannot hold the new one. It is kept in the view state
    // until the colour has some saturation.
    QCOMPARE(rows.jumpFill(), GamepadFillStyle::solid({0.4, 0.4, 0.4, 1}));

    GamepadAlphaSlider* alpha = solid->alphaSlider();
    // Starts on the handle at full opacity and ends left of the slider, where the value has to
    // stop at 0.
    drag(alpha, QPoint(alpha->width() - 12, 13), QPoint(-30, 13));
    QCOMPARE(rows.jumpFill().solidColor()->alpha, 0.0);
    QCOMPARE(solid->opacityField()->lineEdit()->text(), QStringLiteral("0"));
    // Three steps: the plane drag, the setColor call and the opacity drag. The hue drag on the
    // grey wrote nothing and adds none.
    QCOMPARE(rows.steps(), 3);
    rows.editor.undo.stack().undo();
    QCOMPARE(rows.jumpFill(), GamepadFillStyle::solid({0.4, 0.4, 0.4, 1}));
}

// Red is both ends of the hue track. Taken from past the right end on a grey, the hue handle stays at the
// right end, also once the plane turns the grey into that red, and for a colour that has a hue of its own.
void FillWidgetsTest::hueHandleStaysAtTheRightEnd() {
    RowsFixture rows(keypadWithJumpFill(GamepadFillStyle::solid({0.4, 0.4, 0.4, 1})));
    rows.openElementPopover();
    GamepadSolidFillTab* solid = rows.element->popover()->solidTab();
    GamepadHueSlider* hue = solid->hueSlider();
    // The furthest right the handle's centre can get. At the other end it stands at 12, as the
    // last check shows.
    const double rightEnd = hue->width() - 12;  // the handle is 24 points wide
    const auto pastTheRightEnd = [hue] {
        drag(hue, QPoint(hue->width() / 2, 13), QPoint(hue->width() + 40, 13));
    };

    pastTheRightEnd();
    QCOMPARE(rows.jumpFill(), GamepadFillStyle::solid({0.4, 0.4, 0.4, 1}));
    QCOMPARE(hue->handleCenter().x(), rightEnd);
    GamepadColorPlane* plane = solid->plane();
    // Goes to full saturation and brightness, so the grey becomes pure red. Hue 0 and hue 1 give
    // the same red, so a handle placed from the colour alone would jump to the left end here.
    drag(plane, QPoint(5, plane->height() / 2), QPoint(plane->width() + 20, -20));
    QCOMPARE(rows.jumpFill(), GamepadFillStyle::solid({1, 0, 0, 1}));
    QCOMPARE(hue->handleCenter().x(), rightEnd);

    // Now the colour has a hue that can be read back from it. Dragged to the right end it becomes
    // a red again, and the handle still has to stay where it was left.
    rows.fills().setColor({0.2, 0.6, 0.9, 1}, kJumpFill, ColorScheme::light);
    pastTheRightEnd();
    QCOMPARE(hue->handleCenter().x(), rightEnd);
    drag(hue, QPoint(hue->width() / 2, 13), QPoint(-40, 13));
    QCOMPARE(hue->handleCenter().x(), 12.0);
}

void FillWidgetsTest::planeArrowKeysMoveTheRing_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("brightness");

    // From saturation 0.5 and brightness 0.6.
    QTest::newRow("right") << Qt::Key_Right << Qt::KeyboardModifiers() << 1 << 0.51 << 0.6;
    QTest::newRow("left") << Qt::Key_Left << Qt::KeyboardModifiers() << 1 << 0.49 << 0.6;
    QTest::newRow("up") << Qt::Key_Up << Qt::KeyboardModifiers() << 1 << 0.5 << 0.61;
    QTest::newRow("down") << Qt::Key_Down << Qt::KeyboardModifiers() << 1 << 0.5 << 0.59;
    // A plain press moves by 0.01 and one with Shift by 0.1, so two presses take the saturation
    // from 0.5 to 0.7.
    QTest::newRow("shift right") << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << 0.7
                                 << 0.6;
    // Six large steps up from 0.6 would reach 1.2; the ring stops at 1. In the row below, six to
    // the left from 0.5 would reach -0.1 and stop at 0.
    QTest::newRow("shift up past the edge")
        << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ShiftModifier) << 6 << 0.5 << 1.0;
    QTest::newRow("shift left past the edge")
        << Qt::Key_Left << Qt::KeyboardModifiers(Qt::ShiftModifier) << 6 << 0.0 << 0.6;
}

// With focus, each arrow key moves the ring a small step (Shift a large one) and clamps at the plane's
// edges; the hue and the opacity stay.
void FillWidgetsTest::planeArrowKeysMoveTheRing() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, presses);
    QFETCH(double, saturation);
    QFETCH(double, brightness);

    // Hue 0.6 and opacity 0.8 are neither zero nor full, so a key press that reset one of them
    // would show in the checks below.
    const GamepadRGBAColor start = colorFromHueSaturationBrightness(0.6, 0.5, 0.6, 0.8);
    RowsFixture rows(keypadWithJumpFill(GamepadFillStyle::solid(start)));
    rows.openElementPopover();
    GamepadColorPlane* plane = rows.element->popover()->solidTab()->plane();
    QCOMPARE(plane->focusPolicy(), Qt::StrongFocus);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(plane, key, modifiers);

    const GamepadRGBAColor color = *rows.jumpFill().solidColor();
    const HueSaturationBrightness hsb = hueSaturationBrightness(color);
    // The fill is stored as red, green and blue, so the value is worked out by converting there
    // and back; the tolerance covers the rounding of that.
    QVERIFY2(std::abs(hsb.saturation - saturation) < 1e-9, qPrintable(QString::number(hsb.saturation)));
    QVERIFY2(std::abs(hsb.brightness - brightness) < 1e-9, qPrintable(QString::number(hsb.brightness)));
    // At saturation 0 the colour is a grey, from which no hue can be read back, so the row that
    // ends there skips this check.
    if (saturation > 0)
        QVERIFY(std::abs(hsb.hue - 0.6) < 1e-9);
    QCOMPARE(color.alpha, 0.8);
}

// A press is one undo step under the write path's name; a held key's repeats join the step of its first
// press, as a drag does.
void FillWidgetsTest::planeKeyPressesAreOneStepEach() {
    RowsFixture rows(
        keypadWithJumpFill(GamepadFillStyle::solid(colorFromHueSaturationBrightness(0, 0.5, 0.5, 1))));
    rows.openElementPopover();
    GamepadColorPlane* plane = rows.element->popover()->solidTab()->plane();
    const int before = rows.steps();
    // Two separate presses, one right and one up, take both values from 0.5 to 0.51. This is the
    // state the undo at the end has to come back to.
    QTest::keyClick(plane, Qt::Key_Right);
    QTest::keyClick(plane, Qt::Key_Up);
    QCOMPARE(rows.steps(), before + 2);
    QCOMPARE(rows.editor.undo.stack().undoText(), QStringLiteral("Edit Keypad"));

    // Held: the first press, three repeats, the release.
    QTest::keyPress(plane, Qt::Key_Right);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an auto-repeat, which is what tells a held key from
        // a new press.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(plane, &repeat);
    }
    QTest::keyRelease(plane, Qt::Key_Right);
    QCOMPARE(rows.steps(), before + 3);
    // One press and three repeats are four steps of 0.01, from 0.51 to 0.55.
    QVERIFY(std::abs(hueSaturationBrightness(*rows.jumpFill().solidColor()).saturation - 0.55) < 1e-9);

    // A single undo takes back the whole hold, from 0.55 to 0.51, and leaves the two presses
    // before it.
    rows.editor.undo.stack().undo();
    const HueSaturationBrightness undone = hueSaturationBrightness(*rows.jumpFill().solidColor());
    QVERIFY(std::abs(undone.saturation - 0.51) < 1e-9);
    QVERIFY(std::abs(undone.brightness - 0.51) < 1e-9);
}

void FillWidgetsTest::thumbstickRowOnlyForJoysticks() {
    RowsFixture rows(keypadWithJumpFill(std::nullopt));
    QVERIFY(rows.element->thumbstickRow()->isHidden());
    const GamepadControlIdentity stick = GamepadControlIdentity::custom(kStick);
    // The selection changes while the rows are shown, so the row has to appear in answer to that
    // and not just when it is built.
    rows.e().setControlSelection({stick, {stick}, true});
    GamepadThumbstickColorRow* row = rows.element->thumbstickRow();
    QVERIFY(row->isVisible());
    QCOMPARE(row->note()->text(), QStringLiteral("Using automatic contrast for the light thumbstick"));
    QVERIFY(!row->removeButton()->isEnabled());

    QTest::mouseClick(row->fields()->swatchButton(), Qt::LeftButton);
    GamepadThumbstickColorPopover* popover = row->popover();
    QVERIFY(popover->isVisible());
    QCOMPARE(popover->automaticButton()->text(), QStringLiteral("Use Automatic Light Thumbstick"));
    QVERIFY(!popover->automaticButton()->isEnabled());
    // Runs along the top of the plane from low to high saturation, so it writes a colour that is
    // surely not the automatic one.
    drag(popover->plane(), QPoint(5, 5), QPoint(popover->plane()->width() - 5, 5));
    QCOMPARE(rows.steps(), 1);
    QVERIFY(popover->automaticButton()->isEnabled());
    QCOMPARE(row->note()->text(), QStringLiteral("Custom light thumbstick color"));
    // Going back to automatic removes the stored colour instead of writing one that looks the
    // same, as the last check shows. The popover stays open for another choice.
    QTest::mouseClick(popover->automaticButton(), Qt::LeftButton);
    QVERIFY(popover->isVisible());
    QVERIFY(!popover->automaticButton()->isEnabled());
    QVERIFY(!rows.fills().hasCustomKnobColor(stick, ColorScheme::light));
}

void FillWidgetsTest::gradientAndTileTabsEdit() {
    RowsFixture rows(keypadWithJumpFill(GamepadFillStyle(redToBlue())));
    rows.openElementPopover();
    GamepadGradientFillTab* gradient = rows.element->popover()->gradientTab();
    QCOMPARE(gradient->visibleStopCount(), 2);
    // A gradient keeps at least two stops, so removing is possible only from the third on.
    QVERIFY(!gradient->stopRows()[0].remove->isEnabled());
    QTest::mouseClick(gradient->addButton(), Qt::LeftButton);
    QCOMPARE(gradient->visibleStopCount(), 3);
    QVERIFY(gradient->stopRows()[0].remove->isEnabled());
    QLineEdit* offset = gradient->stopRows()[1].offset->lineEdit();
    offset->setFocus();
    offset->selectAll();
    QTest::keyClicks(offset, QStringLiteral("25"));
    QCOMPARE(rows.jumpFill().gradient()->stops[1].offset, 0.25);
    QTest::mouseClick(gradient->stopRows()[2].remove, Qt::LeftButton);
    QCOMPARE(gradient->visibleStopCount(), 2);
    // The row of a removed stop stays in the list and is hidden, so its index can still be used
    // here.
    QVERIFY(gradient->stopRows()[2].row->isHidden());
    // The angle's right end is stored as 0; the text shows what is stored, and the drag is one step.
    const int beforeAngle = rows.steps();
    dragSlider(gradient->angleRow()->slider(), {180, 270, 360});
    QCOMPARE(rows.jumpFill().gradient()->angleDegrees, 0.0);
    QCOMPARE(gradient->angleRow()->valueText(), QStringLiteral("0°"));
    QCOMPARE(rows.steps(), beforeAngle + 1);
    // Index 1 is the radial type, as the name shown in the row then confirms. A radial gradient
    // has no angle, so that row is disabled.
    gradient->typeMenu()->activated(1);
    QVERIFY(!gradient->angleRow()->isEnabled());
    QCOMPARE(rows.element->fields()->fillName(), QStringLiteral("Radial"));

    // Choosing the tab turns the gradient into a tile, which starts at scale 1 with the first
    // alignment cell current.
    QTest::mouseClick(rows.element->popover()->tabButton(GamepadFillPopoverTab::tile), Qt::LeftButton);
    GamepadTileFillTab* tile = rows.element->popover()->tileTab();
    QCOMPARE(tile->scaleRow()->valueText(), QStringLiteral("100%"));
    QVERIFY(tile->alignmentCells()[0]->isCurrent());
    const int steps = rows.steps();
    QTest::mouseClick(tile->alignmentCells()[4], Qt::LeftButton);
    QCOMPARE(rows.jumpFill().tile()->alignment, GamepadTileAlignment::center);
    QVERIFY(tile->alignmentCells()[4]->isCurrent() && !tile->alignmentCells()[0]->isCurrent());
    // A second click on the cell that is already current has to add no step, so the two clicks
    // count as one.
    QTest::mouseClick(tile->alignmentCells()[4], Qt::LeftButton);
    QCOMPARE(rows.steps(), steps + 1);
    // A slider drag is one step however many values it passes.
    dragSlider(tile->scaleRow()->slider(), {0.5, 1.5, 3, 4});
    QCOMPARE(rows.jumpFill().tile()->scale, 4.0);
    QCOMPARE(tile->scaleRow()->valueText(), QStringLiteral("400%"));
    QCOMPARE(rows.steps(), steps + 2);
    QCOMPARE(tile->defaultButton()->text(), QStringLiteral("Use Default Light Color"));
}

// Every editor in both schemes, written into the build folder to be looked at.
void FillWidgetsTest::sheetsInBothSchemes() {
    // The pictures are for a person to look at. Apart from the checks in the helpers, a scheme
    // fails only if its sheet cannot be saved.
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        std::vector<QImage> pictures;
        const std::vector<std::optional<GamepadFillStyle>> fills{
            std::nullopt, GamepadFillStyle(redToBlue()),
            GamepadFillStyle(GamepadTileFill::fromBaseColor({0.2, 0.5, 0.9, 1})), GamepadFillStyle(photo())};
        for (const auto& fill : fills) {
            RowsFixture rows(keypadWithJumpFill(fill), scheme);
            if (fill)
                rows.fills().generateTextureImage(kJumpFill, scheme);
            // Generating the texture has replaced the fill just above. The gradient and the tile
            // are put back; the image case keeps the texture, since the bytes of photo() would
            // draw no picture.
            if (fill && fill->kind() != GamepadFillStyle::Kind::image)
                rows.fills().setFill(*fill, kJumpFill, scheme);
            rows.openElementPopover();
            // Lets pending layout and paint events run, so the grabs below show the settled
            // widgets.
            QApplication::processEvents();
            if (!fill)
                pictures.push_back(rows.window.grab().toImage());
            pictures.push_back(rows.element->popover()->grab().toImage());
        }
        RowsFixture stick(keypadWithJumpFill(std::nullopt), scheme);
        const GamepadControlIdentity identity = GamepadControlIdentity::custom(kStick);
        stick.e().setControlSelection({identity, {identity}, true});
        // The thumbstick row has just appeared and needs more height than the fixture gave the
        // window.
        stick.window.adjustSize();
        QTest::mouseClick(stick.element->thumbstickRow()->fields()->swatchButton(), Qt::LeftButton);
        QApplication::processEvents();
        pictures.push_back(stick.window.grab().toImage());
        pictures.push_back(stick.element->thumbstickRow()->popover()->grab().toImage());

        int width = 0;
        int height = 0;
        for (const QImage& picture : pictures) {
            width += picture.width() + 16;
            height = std::max(height, picture.height());
        }
        // Each picture takes its width and a gap of 16, with one more gap in front: widths of 300
        // and 200 give 316 + 216 + 16 = 548, with the pictures at x 16 and 332. The 32 in height
        // is the same gap above and below.
        QImage sheet(width + 16, height + 32, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(isDark(scheme) ? QColor(40, 40, 40) : QColor(225, 225, 225));
        QPainter painter(&sheet);
        int x = 16;
        for (const QImage& picture : pictures) {
            painter.drawImage(x, 16, picture);
            x += picture.width() + 16;
        }
        // The painter has to finish before the image it paints on is saved.
        painter.end();
        const QString path = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(isDark(scheme) ? QStringLiteral("fill-editors-dark.png")
                                                          : QStringLiteral("fill-editors-light.png"));
        QVERIFY2(sheet.save(path), qPrintable(path));
    }
}

void FillWidgetsTest::popoverInkStandsOutInBothSchemes_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<GamepadFillPopoverTab>("tab");
    QTest::addColumn<QRgb>("surface");
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const QRgb surface = isDark(scheme) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (GamepadFillPopoverTab tab : {GamepadFillPopoverTab::solid, GamepadFillPopoverTab::gradient,
                                          GamepadFillPopoverTab::tile, GamepadFillPopoverTab::image}) {
            QTest::addRow("%s, %s", isDark(scheme) ? "dark" : "light", qPrintable(rawValue(tab)))
                << scheme << tab << surface;
        }
    }
}

// Every glyph and icon of every tab stands out from what is painted behind it, in both schemes, on the
// body the window paints in the surface colour. The pictures are written into the build folder to be
// looked at.
void FillWidgetsTest::popoverInkStandsOutInBothSchemes() {
    QFETCH(ColorScheme, scheme);
    QFETCH(GamepadFillPopoverTab, tab);
    QFETCH(QRgb, surface);
    // Indexed by the tab, so the order has to be that of GamepadFillPopoverTab. The popover opens
    // on the tab of its fill, and the comparison of the shown tab below fails if the orders
    // differ.
    const std::array<GamepadFillStyle, 4> fills{
        GamepadFillStyle::solid({0.2, 0.5, 0.9, 1}), GamepadFillStyle(redToBlue()),
        GamepadFillStyle(GamepadTileFill::fromBaseColor({0.2, 0.5, 0.9, 1})), GamepadFillStyle(photo())};
    RowsFixture rows(keypadWithJumpFill(fills[size_t(tab)]), scheme);
    rows.openElementPopover();
    GamepadFillPopover* popover = rows.element->popover();
    QCOMPARE(popover->shownTab(), tab);
    QApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath();
    // The first two places are filled now and the third stays open, so the same name serves for
    // the 1x and the 2x picture.
    const QString name =
        QStringLiteral("fill-popover-%1-%2@%3x.png")
            .arg(rawValue(tab), isDark(scheme) ? QStringLiteral("dark") : QStringLiteral("light"));
    // What the screen shows of the window; rendered again at 2x to be looked at.
    const QImage picture =
        popover->screen()->grabWindow(popover->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(picture.save(QDir(folder).filePath(name.arg(1))), qPrintable(name));
    QVERIFY(renderedAt(popover, 2).save(QDir(folder).filePath(name.arg(2))));

    // Widget positions are used directly as pixel positions in the picture, which is right at a
    // device-pixel ratio of 1.
    const QRect body(popover->body()->mapTo(popover, QPoint(0, 0)), popover->body()->size());
    // The colour most of the body shows has to be exactly the surface colour, so a body that is
    // not painted fails here before any glyph is judged.
    QCOMPARE(inkOnGround(picture, body).ground, surface);
    // Each glyph is measured within its own rectangle, so an icon on a coloured button is compared
    // with the button's face and not with the popover's body.
    for (const QWidget* glyph : glyphWidgets(popover)) {
        const InkOnGround ink =
            inkOnGround(picture, QRect(glyph->mapTo(popover, QPoint(0, 0)), glyph->size()));
        // Text reads as text must and icons stand out as controls must; the dimmed ink of what cannot be
        // used now, and the faint marks of the alignments not chosen, still show.
        const bool text = qobject_cast<const QLabel*>(glyph) || qobject_cast<const QLineEdit*>(glyph);
        const auto* cell = qobject_cast<const GamepadTileAlignmentCell*>(glyph);
        const bool dimmed = !glyph->isEnabled() || (cell && !cell->isCurrent());
        // Being dimmed is asked first, so a disabled label needs 1.6 and not the 4.5 of other
        // text. An enabled icon button needs 3.
        const double least = dimmed ? 1.6 : text ? 4.5 : 3.0;
        const QByteArray why = describeWidget(glyph) + ": contrast " + QByteArray::number(ink.contrast) +
                               " on #" + QByteArray::number(ink.ground & 0xffffff, 16);
        QVERIFY2(ink.contrast >= least, why.constData());
    }
}

void FillWidgetsTest::popoverFieldsRingTheirBoxFromTheKeyboard_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<GamepadFillPopoverTab>("tab");
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        for (GamepadFillPopoverTab tab : {GamepadFillPopoverTab::solid, GamepadFillPopoverTab::gradient}) {
            QTest::addRow("%s, %s", isDark(scheme) ? "dark" : "light", qPrintable(rawValue(tab)))
                << scheme << tab;
        }
    }
}

// Each colour value field of the popover (hex and opacity, and a gradient stop's), reached by the keyboard,
// shows the kit's ring around its whole box.
void FillWidgetsTest::popoverFieldsRingTheirBoxFromTheKeyboard() {
    QFETCH(ColorScheme, scheme);
    QFETCH(GamepadFillPopoverTab, tab);
    // The fill is chosen to suit the tab, so the popover opens on it without a click that would
    // convert the fill.
    RowsFixture rows(keypadWithJumpFill(tab == GamepadFillPopoverTab::gradient
                                            ? GamepadFillStyle(redToBlue())
                                            : GamepadFillStyle::solid({0.2, 0.5, 0.9, 1})),
                     scheme);
    rows.openElementPopover();
    GamepadFillPopover* popover = rows.element->popover();
    QCOMPARE(popover->shownTab(), tab);
    // A widget has the keyboard focus only in the active window, so hasFocus below would stay
    // false without this.
    popover->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(popover));
    QList<GamepadColorValueField*> fields;
    // The fields of the other tabs are children of the popover too, but hidden, and a hidden field
    // cannot take the focus.
    for (GamepadColorValueField* field : popover->findChildren<GamepadColorValueField*>()) {
        if (field->isVisibleTo(popover))
            fields << field;
    }
    // Guards the loop below, which would pass without checking anything if no field were found.
    QVERIFY(fields.size() >= 2);
    for (GamepadColorValueField* field : fields) {
        const auto look = [field] { return field->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage unfocused = look();
        // The reason says the focus came from the Tab key. A plain setFocus gives another reason,
        // for which a ring meant for keyboard users need not show.
        field->lineEdit()->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([field] { return field->lineEdit()->hasFocus(); }));
        // Tab selects the text; the selection is no ring.
        field->lineEdit()->deselect();
        // missingRing gets the focused and the unfocused look and describes what is wrong; an
        // empty text means the ring is there.
        const QString problem = missingRing(look(), unfocused, field->devicePixelRatioF());
        QVERIFY2(problem.isEmpty(), qPrintable(field->lineEdit()->accessibleName() + u": " + problem));
        field->lineEdit()->clearFocus();
    }
}

void FillWidgetsTest::ringStandsApartFromAnAccentFace_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::newRow("light") << ColorScheme::light;
    QTest::newRow("dark") << ColorScheme::dark;
}

// The ring is drawn in the accent colour: around a swatch filled with that very colour only the line of
// background just inside it tells the focused swatch from the others.
void FillWidgetsTest::ringStandsApartFromAnAccentFace() {
    QFETCH(ColorScheme, scheme);
    const QColor accent = Geist::color(Geist::ColorToken::blue700, scheme);
    // Fills the swatch with the ring's own colour, the hardest case: the ring cannot be told from
    // the face by its colour.
    RowsFixture rows(
        keypadWithJumpFill(GamepadFillStyle::solid({accent.redF(), accent.greenF(), accent.blueF(), 1})),
        scheme);
    QVERIFY(QTest::qWaitForWindowActive(&rows.window));
    // Parks the focus in the line edit first, so the swatch does not have it in the picture taken
    // as unfocused.
    rows.elsewhere->setFocus(Qt::TabFocusReason);
    GamepadFillSwatch* swatch = rows.element->fields()->swatchButton();
    const auto look = [swatch] { return swatch->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage unfocused = look();
    swatch->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([swatch] { return swatch->hasFocus(); }));
    const QString problem = missingRing(look(), unfocused, swatch->devicePixelRatioF());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void FillWidgetsTest::planeRingsOverAnyColour_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<GamepadRGBAColor>("color");
    // What the plane shows at its edges: white, the hue at full strength, a bright and a dark mid tone of
    // it, and black, each against the ring's accent and its background line.
    const std::pair<const char*, GamepadRGBAColor> colors[] = {{"white", {1, 1, 1, 1}},
                                                               {"red", {1, 0, 0, 1}},
                                                               {"light red", {1, 0.5, 0.5, 1}},
                                                               {"dark grey", {0.3, 0.3, 0.3, 1}},
                                                               {"accent blue", {0, 0.45, 0.95, 1}},
                                                               {"black", {0, 0, 0, 1}}};
    // Six colours in two schemes make twelve rows. The scheme matters because the ring's accent
    // and its background line change with it, while the plane's colours do not.
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        for (const auto& [name, color] : colors)
            QTest::addRow("%s, %s", isDark(scheme) ? "dark" : "light", name) << scheme << color;
    }
}

// The colour plane reached by the keyboard shows the kit's ring, standing out at 3:1 from what it covers
// whatever colour the plane shows.
void FillWidgetsTest::planeRingsOverAnyColour() {
    QFETCH(ColorScheme, scheme);
    QFETCH(GamepadRGBAColor, color);
    RowsFixture rows(keypadWithJumpFill(GamepadFillStyle::solid(color)), scheme);
    rows.openElementPopover();
    GamepadFillPopover* popover = rows.element->popover();
    popover->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(popover));
    GamepadColorPlane* plane = popover->solidTab()->plane();
    // Grabs the plane's area from the popover and not the plane alone, so anything the popover
    // paints over that area is in the picture as well.
    const auto look = [&] {
        return popover->grab(QRect(plane->mapTo(popover, QPoint(0, 0)), plane->size()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Taken before the focus moves, with the same colour on the plane, so the ring is what sets
    // the two pictures apart.
    const QImage unfocused = look();
    plane->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([plane] { return plane->hasFocus(); }));
    const QString problem = missingRing(look(), unfocused, plane->devicePixelRatioF());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// Widgets need a QApplication, which this macro creates before it runs the tests. The include
// after it brings in the meta-object code for FillWidgetsTest, needed here because a class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(FillWidgetsTest)
#include "tst_GamepadFillWidgets.moc"
