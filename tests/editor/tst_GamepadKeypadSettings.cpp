/*
 * Checks the wording an inspector panel shows and the keypad-wide settings it writes. The text
 * tests call plain functions and compare strings, two of them from data tables. The others build a
 * fresh EditorFixture, write through a command function or GamepadFillEditing, and read the result
 * back from the editor's customization. The fixture's undo stack is the second witness: its count
 * and step text show whether a write was recorded, and undo shows what it replaced. Steps within
 * one test build on each other, so the expected counts and values depend on the order of the
 * calls.
 */
#include <QSignalSpy>
#include <QTest>

#include "EditorTestSupport.h"
#include "designer/GamepadGridSnapping.h"
#include "editor/GamepadFillEditing.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/GamepadKeypadSettingsCommands.h"
#include "model/render/GamepadKeypadAppearance.h"

using namespace tavelo;
using namespace tavelo::test;

// The enum columns of viewModeHelp carry both types through Qt's meta-type system, which
// QTest::addColumn and QFETCH use to store and look up values.
Q_DECLARE_METATYPE(tavelo::GamepadEditorColorScheme)
Q_DECLARE_METATYPE(tavelo::ColorScheme)

// The inspector's texts and the keypad-level settings it writes, against a real editor and undo stack.
class tst_GamepadKeypadSettings : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs this with zoomText by the _data suffix and runs zoomText once per row. The
    // column names and types must match the QFETCH lines there.
    void zoomText_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("text");
        // The stored factor is clamped before it is turned into a percentage, so 0.25 becomes 0.5
        // and reads 50%, just as 3.0 becomes 2.25 below.
        QTest::newRow("below the range") << 0.25 << "50%";
        QTest::newRow("at the bottom") << 0.5 << "50%";
        QTest::newRow("one") << 1.0 << "100%";
        QTest::newRow("between") << 1.2 << "120%";
        // Both 1.125 and 112.5 are exact in binary, so this is a true tie; rounding half to even
        // would give 112%.
        QTest::newRow("half rounds away") << 1.125 << "113%";
        QTest::newRow("above the range") << 3.0 << "225%";
        // NaN compares false with both ends of a range, so a plain clamp can let it through. The
        // expected text is the neutral 100%, not one of the limits.
        QTest::newRow("not a number, as the canvas reads it") << std::nan("") << "100%";
    }
    void zoomText() {
        QFETCH(double, stored);
        QFETCH(QString, text);
        QCOMPARE(canvasZoomPercentText(stored), text);
    }

    void sectionHeaderTexts() {
        // Label and help name what a click will do, while the value names the present state, so a
        // closed section says "Expand" and "Collapsed" together.
        const GamepadInspectorSectionHeaderTexts closed =
            inspectorSectionHeaderTexts(QStringLiteral("Fill"), false);
        QCOMPARE(closed.accessibilityLabel, QStringLiteral("Expand Fill inspector section"));
        QCOMPARE(closed.accessibilityValue, QStringLiteral("Collapsed"));
        QCOMPARE(closed.help, QStringLiteral("Show Fill options"));
        // The ampersand has to come through as typed, neither doubled nor dropped as a menu
        // mnemonic would be.
        const GamepadInspectorSectionHeaderTexts open =
            inspectorSectionHeaderTexts(QStringLiteral("Layer & Arrangement"), true);
        QCOMPARE(open.accessibilityLabel, QStringLiteral("Collapse Layer & Arrangement inspector section"));
        QCOMPARE(open.accessibilityValue, QStringLiteral("Expanded"));
        QCOMPARE(open.help, QStringLiteral("Hide Layer & Arrangement options"));
    }

    void viewModeHelp_data() {
        QTest::addColumn<GamepadEditorColorScheme>("selection");
        QTest::addColumn<ColorScheme>("edited");
        QTest::addColumn<QString>("text");
        // The selection "system" names no palette, so the text needs the resolved scheme as a
        // second argument; this is the row where the two words differ.
        QTest::newRow("system on a dark desktop")
            << GamepadEditorColorScheme::system << ColorScheme::dark
            << "The canvas is viewing system mode and editing the dark color palette.";
        QTest::newRow("light") << GamepadEditorColorScheme::light << ColorScheme::light
                               << "The canvas is viewing light mode and editing the light color palette.";
        QTest::newRow("dark") << GamepadEditorColorScheme::dark << ColorScheme::dark
                              << "The canvas is viewing dark mode and editing the dark color palette.";
    }
    void viewModeHelp() {
        QFETCH(GamepadEditorColorScheme, selection);
        QFETCH(ColorScheme, edited);
        QFETCH(QString, text);
        QCOMPARE(viewModeHelpText(selection, edited), text);
    }

    // The badge names the setup, the one selected element or the number of selected components.
    void contextTexts() {
        EditorFixture f;
        QCOMPARE(inspectorContextText(*f.editor), QStringLiteral("Keypad: A"));
        QCOMPARE(inspectorScopeText(f.editor->hasSelectedElement()),
                 QStringLiteral("Keypad-level properties"));
        f.editor->setControlSelection({builtin(GameButton::pause), {builtin(GameButton::pause)}, true});
        QCOMPARE(inspectorContextText(*f.editor), QStringLiteral("Pause"));
        f.editor->setControlSelection(
            {builtin(GameButton::jump),
             {builtin(GameButton::jump), builtin(GameButton::dash), builtin(GameButton::up)},
             true});
        // The primary is one of the three counted here, not an extra one.
        QCOMPARE(inspectorContextText(*f.editor), QStringLiteral("3 components selected"));
        // A selection that has lost its primary shows the keypad again.
        f.editor->setControlSelection({builtin(GameButton::jump), {builtin(GameButton::dash)}, true});
        QCOMPARE(inspectorContextText(*f.editor), QStringLiteral("Keypad: A"));
    }

    // Each grid write starts from the default metadata, clamps the size and is one "Edit Keypad" step.
    void gridSettings() {
        EditorFixture f;
        // Starting without metadata makes the first grid write prove that it creates the metadata
        // itself.
        QVERIFY(!f.editor->customization().designMetadata);
        changeEditorGridSettings(*f.editor, [](GamepadEditorGridSettings& grid) { grid.showsGrid = true; });
        QVERIFY(f.editor->customization().designMetadata);
        // Built from the defaults with one field changed, so the comparison also fails if the
        // write disturbs another grid setting.
        GamepadEditorGridSettings expected;
        expected.showsGrid = true;
        QCOMPARE(designerGridSettings(f.editor->customization()), expected);
        QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Edit Keypad"));

        // The stored size is held to 4 to 128: 2 rises to 4, 500 drops to 128 and 24 stays. NaN
        // lands on the lower limit here, unlike the canvas zoom, which reads it as 1.
        for (const auto& [typed, stored] :
             {std::pair{2.0, 4.0}, {500.0, 128.0}, {std::nan(""), 4.0}, {24.0, 24.0}}) {
            changeEditorGridSettings(*f.editor,
                                     [typed](GamepadEditorGridSettings& grid) { grid.gridSize = typed; });
            QCOMPARE(designerGridSettings(f.editor->customization()).gridSize, stored);
        }
        const int steps = f.undo.stack().count();
        // The last write took the size from 4, stored for NaN, to 24, so a single undo takes back
        // just that write.
        f.undo.stack().undo();
        QCOMPARE(designerGridSettings(f.editor->customization()).gridSize, 4.0);
        // QUndoStack::count() includes undone commands that can still be redone, so undo moves the
        // index and leaves the count alone.
        QCOMPARE(steps, f.undo.stack().count());
    }

    // Saved Mode is a document step; View Mode is a preference without one.
    void colorSchemes() {
        EditorFixture f;
        setSavedColorScheme(*f.editor, GamepadColorSchemePreference::dark);
        QCOMPARE(f.editor->customization().colorSchemePreference, GamepadColorSchemePreference::dark);
        QCOMPARE(f.undo.stack().count(), 1);
        QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Edit Keypad"));
        f.undo.stack().undo();
        QCOMPARE(f.editor->customization().colorSchemePreference, GamepadColorSchemePreference::system);

        // Held as a copy, so the later comparison is against the document as it stood before the
        // view mode changed.
        const GamepadCustomization before = f.editor->customization();
        // A spy counts the signals sent after it is connected, so it has to exist before the
        // selection changes.
        QSignalSpy environment(f.editor.get(), &GamepadCustomizationEditor::environmentChanged);
        setEditingColorSchemeSelection(*f.editor, GamepadEditorColorScheme::dark);
        QCOMPARE(environment.count(), 1);
        QCOMPARE(f.editor->preferences().editingColorSchemeRawValue(), QStringLiteral("dark"));
        QCOMPARE(f.editor->editingColorScheme(), ColorScheme::dark);
        QCOMPARE(f.editor->customization(), before);
        // The command counted is the undone Saved Mode step, which stays on the stack for redo;
        // that is why this is 1 and not 0.
        QCOMPARE(f.undo.stack().count(), 1);
    }

    // Hiding keeps the colours, showing makes the fill opaque, resetting one scheme leaves the other one
    // showing what it showed.
    void deviceBackground() {
        EditorFixture f;
        GamepadFillEditing fills(*f.editor);
        const GamepadFillEditorTarget background = GamepadFillEditorTarget::background();
        using GamepadKeypadAppearance::backgroundColor;
        using GamepadKeypadAppearance::hasCustomBackground;
        QVERIFY(!hasCustomBackground(f.editor->customization(), ColorScheme::light));
        QCOMPARE(backgroundColor(f.editor->customization(), ColorScheme::light).alpha, 1.0);

        // No light fill is stored yet, so hiding has to write one to hold alpha 0. Its red stays
        // 1.0, which lets the next toggle bring the colour back by raising alpha alone, and the
        // dark scheme still counts as not customised.
        fills.toggleFillVisibility(background, ColorScheme::light);
        QVERIFY(hasCustomBackground(f.editor->customization(), ColorScheme::light));
        const GamepadRGBAColor hidden = backgroundColor(f.editor->customization(), ColorScheme::light);
        QCOMPARE(hidden.red, 1.0);
        QCOMPARE(hidden.alpha, 0.0);
        QVERIFY(!hasCustomBackground(f.editor->customization(), ColorScheme::dark));
        fills.toggleFillVisibility(background, ColorScheme::light);
        QCOMPARE(backgroundColor(f.editor->customization(), ColorScheme::light).alpha, 1.0);
        QCOMPARE(f.undo.stack().count(), 2);

        GamepadCustomization shared = f.editor->customization();
        // With the light fill gone and no dark one set, both schemes fall back to the shared fill
        // and show its blue of 0.6.
        shared.backgroundLightFillStyle.reset();
        shared.backgroundFillStyle = GamepadFillStyle::solid(GamepadRGBAColor{0.2, 0.4, 0.6, 1});
        f.editor->applyCustomizationChange(shared);
        // Clearing dark must also remove the shared fill, or dark would go on showing it. Light
        // relied on that same fill, so its colour has to be kept for light alone: blue is still
        // 0.6 there afterwards.
        fills.clearFill(background, ColorScheme::dark);
        const GamepadCustomization& reset = f.editor->customization();
        QVERIFY(!reset.backgroundFillStyle);
        QVERIFY(!reset.backgroundDarkFillStyle);
        QVERIFY(!hasCustomBackground(reset, ColorScheme::dark));
        QCOMPARE(backgroundColor(reset, ColorScheme::light).blue, 0.6);
        QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Edit Keypad"));
        // One undo brings the shared fill back for dark, so clearing one scheme and preserving the
        // other are a single step.
        f.undo.stack().undo();
        QCOMPARE(backgroundColor(f.editor->customization(), ColorScheme::dark).blue, 0.6);
    }
};

// The class with Q_OBJECT lives in this .cpp, so its moc output is included by hand, after the
// class is complete.
QTEST_MAIN(tst_GamepadKeypadSettings)
#include "tst_GamepadKeypadSettings.moc"
