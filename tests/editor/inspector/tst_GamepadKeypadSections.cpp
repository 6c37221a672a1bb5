/*
 * Qt Test cases that put one inspector section in a window over a fresh editor and read the
 * outcome back from the editor, the undo stack and the section's own widgets. Edits enter through
 * the widgets as clicks and keys, while undo, preference changes and newly published documents
 * enter from the editor's side, so both directions of the link are covered. Cases whose section
 * needs only the editor and the colour schemes share SectionWindow; the attached application case
 * builds its own window because its section also takes a commands object. Nothing is carried from
 * one case to the next, but the steps inside a case build on each other and must keep their order.
 */
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "../EditorTestSupport.h"
#include "InspectorTestSupport.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "designer/GamepadGridSnapping.h"
#include "editor/GamepadAttachedApplicationCommands.h"
#include "editor/GamepadEditorDesignerPort.h"
#include "editor/fills/GamepadBackgroundFillRow.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/inspector/GamepadAppearanceSection.h"
#include "editor/inspector/GamepadApplicationChooser.h"
#include "editor/inspector/GamepadAttachedApplicationSection.h"
#include "editor/inspector/GamepadComponentEditingHint.h"
#include "editor/inspector/GamepadDeviceBackgroundSection.h"
#include "editor/inspector/GamepadDeviceCanvasSection.h"
#include "editor/inspector/GamepadDevicePresetMenuButton.h"
#include "editor/inspector/GamepadEditorGridSection.h"
#include "editor/inspector/GamepadKeypadIdentitySection.h"
#include "editor/views/GamepadInspectorMetricField.h"
#include "editor/views/GamepadMakeDefaultButton.h"
#include "editor/views/GamepadMetricTextField.h"
#include "platform/FakeApplicationWorkspace.h"
#include "support/ReadableTexts.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

// One section in an active window over a real editor, its document and its undo stack.
template <class Section>
struct SectionWindow {
    // Members are destroyed in reverse order, so the window and the section inside it go first,
    // while the editor and the scheme source the section refers to are still alive. Keep the
    // window declared after both.
    EditorFixture f;
    ManualColorSchemeSource schemes;
    QWidget window;
    // Owned by the window once the layout has taken it in, so it is never deleted here.
    Section* section = nullptr;

    // Extra constructor arguments are taken by reference and passed on, so a caller must pass
    // named objects that outlive this window.
    template <class... Extra>
    explicit SectionWindow(Extra&... extra) {
        section = new Section(*f.editor, schemes, extra...);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(section);
        // The stretch takes the spare height, which keeps the section at the top instead of
        // spreading it over the window.
        layout->addStretch(1);
    }
    // The result has to be checked by the caller, since typing and focus checks depend on an
    // active window.
    bool show() { return showActive(window, {340, 520}); }
    QStringList undoNames() const {
        QStringList names;
        // The count covers undone steps too, so names stay in the list after an undo until a new
        // step replaces them.
        for (int index = 0; index < f.undo.stack().count(); ++index)
            names << f.undo.stack().text(index);
        return names;
    }
};

// The rectangle's centre is used as a position inside the control, so the click lands on the
// segment whatever its width.
void clickSegment(GeistSegmentedControl* control, int index) {
    QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(index).center());
}

// Types into a metric field as a user would: focus, select all, the keys one by one.
void typeInto(GamepadMetricTextField* field, const QString& text) {
    // The focus wait expands to a plain return on failure, which is why this helper has to return
    // void.
    field->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(field->hasFocus());
    // With the old text selected, the first key replaces it; without this, typing 2 into a field
    // showing 16 would add to the 16.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Stands in for the file manager: it opens nothing and keeps the requested paths in call order, so
// a case can compare both the path and the number of requests.
struct RecordingRevealer final : FileManagerRevealer {
    QStringList revealed;
    Result<void> reveal(const QString& path) override {
        revealed << path;
        return {};
    }
};

}  // namespace

// The keypad-level sections, each driven as a user drives it: the values written to the document, the
// undo steps named, and the texts shown afterwards.
class tst_GamepadKeypadSections : public QObject {
    Q_OBJECT

private slots:
    // Two pickers that look alike but differ in effect: the saved mode is part of the
    // customization and can be undone, while the view mode leaves the customization equal and adds
    // no undo step.
    void appearance() {
        SectionWindow<GamepadAppearanceSection> w;
        QVERIFY(w.show());
        QCOMPARE(w.section->savedModeHelp(), QStringLiteral("Match the current device appearance."));
        // In this picker segment 0 follows the device and segment 2 is dark.
        clickSegment(w.section->savedModePicker(), 2);
        QCOMPARE(w.f.editor->customization().colorSchemePreference, GamepadColorSchemePreference::dark);
        QCOMPARE(w.section->savedModeHelp(), QStringLiteral("Always render the keypad in dark mode."));
        QCOMPARE(w.undoNames(), QStringList{QStringLiteral("Edit Keypad")});
        // The chosen segment slides into place; the one chosen already chooses nothing.
        QCOMPARE(w.section->savedModePicker()->selectionMotion()->state(), QAbstractAnimation::Running);
        // Clicking the segment that is already chosen must not push a second step, or one undo
        // would appear to do nothing.
        clickSegment(w.section->savedModePicker(), 2);
        QCOMPARE(w.undoNames().size(), 1);

        // Under the editor's Reduce Motion the selection moves at once.
        w.f.editor->setAccessibilityReduceMotion(true);
        // Taken just before the click, so the later comparison covers the whole customization and
        // not just the colour scheme field.
        const GamepadCustomization before = w.f.editor->customization();
        clickSegment(w.section->viewModePicker(), 1);
        QCOMPARE(w.section->viewModePicker()->currentIndex(), 1);
        QCOMPARE(w.section->viewModePicker()->selectionMotion()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(w.section->viewModeHelp(),
                 QStringLiteral("The canvas is viewing light mode and editing the light color palette."));
        QCOMPARE(w.f.editor->customization(), before);
        QCOMPARE(w.undoNames().size(), 1);

        // The saved mode is the only step on the stack, so one undo returns that picker to segment
        // 0 even though the view mode was changed after it.
        w.f.undo.stack().undo();
        QCOMPARE(w.section->savedModePicker()->currentIndex(), 0);
        QCOMPARE(w.section->savedModeHelp(), QStringLiteral("Match the current device appearance."));
    }

    // Toggles and the size field write the design metadata; the size is clamped and shown as stored.
    void editorGrid() {
        SectionWindow<GamepadEditorGridSection> w;
        QVERIFY(w.show());
        // The starting state matters for the clicks below: the grid is off and object snapping on,
        // so each click flips its toggle to the opposite value.
        QVERIFY(!w.section->showGrid()->isChecked());
        QVERIFY(w.section->snapToObjects()->isChecked());
        QCOMPARE(w.section->gridSize()->draftText(), QStringLiteral("16"));
        QTest::mouseClick(w.section->showGrid(), Qt::LeftButton);
        QVERIFY(designerGridSettings(w.f.editor->customization()).showsGrid);
        QTest::mouseClick(w.section->snapToObjects(), Qt::LeftButton);
        QVERIFY(!designerGridSettings(w.f.editor->customization()).snapToObjects);

        // 2 is below the smallest size the document accepts, so 4.0 is stored at once while the
        // field goes on showing the 2.
        typeInto(w.section->gridSize()->textField(), QStringLiteral("2"));
        QCOMPARE(designerGridSettings(w.f.editor->customization()).gridSize, 4.0);
        QCOMPARE(w.section->gridSize()->draftText(), QStringLiteral("2"));  // kept while typing
        // Return swaps the draft for the stored size, 2 becoming 4. It adds no step of its own:
        // the three names are the grid toggle, the snapping toggle and the typed size.
        QTest::keyClick(w.section->gridSize()->textField(), Qt::Key_Return);
        QCOMPARE(w.section->gridSize()->draftText(), QStringLiteral("4"));
        QCOMPARE(w.undoNames(), QStringList(3, QStringLiteral("Edit Keypad")));

        // The first undo takes back the size and the second the snapping toggle, so the toggle is
        // checked again while the focused field is not rewritten.
        w.f.undo.stack().undo();
        w.f.undo.stack().undo();
        QVERIFY(w.section->snapToObjects()->isChecked());
        QCOMPARE(w.section->gridSize()->draftText(), QStringLiteral("4"));  // still focused: left as it is
    }

    // Every keystroke of a size applies a custom frame when it makes one; the longer side becomes the
    // width in landscape. The typed text stays while the field is focused.
    void deviceCanvasSize() {
        SectionWindow<GamepadDeviceCanvasSection> w;
        QVERIFY(w.show());
        QCOMPARE(w.section->presetMenuButton()->text(), QStringLiteral("iPhone 17 Pro Landscape"));
        // Reads the frame from the document at each call, so the sizes compared are what was
        // stored and not what the fields show.
        const auto canvas = [&w] { return currentDeviceFrame(w.f.editor->customization()).canvasSize(); };
        QCOMPARE(canvas(), QSizeF(874, 402));

        GamepadMetricTextField* height = w.section->heightField()->textField();
        height->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(height->hasFocus());
        QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
        // Each entry is a key and the canvas expected after it. A height of 1 leaves the canvas
        // alone, 10 and 100 are both stored as 240, and 1000 exceeds the width of 874, so the two
        // sides trade places and give 1000 by 874.
        const std::vector<std::pair<QString, QSizeF>> keystrokes{
            {QStringLiteral("1"), QSizeF(874, 402)},
            {QStringLiteral("0"), QSizeF(874, 240)},
            {QStringLiteral("0"), QSizeF(874, 240)},
            {QStringLiteral("0"), QSizeF(1000, 874)},
        };
        // Collects the raw keys; comparing it after each one shows that neither the raise to 240
        // nor the swap of sides rewrites the field in the middle of typing.
        QString typed;
        for (const auto& [key, size] : keystrokes) {
            QTest::keyClicks(height, key);
            typed += key;
            QCOMPARE(canvas(), size);
            QCOMPARE(height->text(), typed);
        }
        QVERIFY(height->hasFocus());
        // Return brings the field in line with the document. The 1000 typed as a height has become
        // the width, so the height field now reads 874.
        QTest::keyClick(height, Qt::Key_Return);
        QCOMPARE(height->text(), QStringLiteral("874"));
        QCOMPARE(w.section->widthField()->draftText(), QStringLiteral("1000"));
        QCOMPARE(w.section->presetMenuButton()->text(), QStringLiteral("Custom 1000×874 Landscape"));

        // A custom canvas keeps its sides when turned.
        clickSegment(w.section->orientationPicker(), 1);
        // Turning to portrait swaps 1000 by 874 into 874 by 1000, with both lengths unchanged.
        QCOMPARE(canvas(), QSizeF(874, 1000));
        QCOMPARE(w.section->orientationPicker()->currentIndex(), 1);
    }

    // The preset menu lists the catalogue with the current frame ticked, and applies what is chosen.
    void devicePresetMenu() {
        SectionWindow<GamepadDeviceCanvasSection> w;
        QVERIFY(w.show());
        GamepadDevicePresetMenuButton* row = w.section->presetMenuButton();
        QCOMPARE(row->height(), 40);
        QCOMPARE(row->width(), w.section->width());
        QCOMPARE(row->accessibleName(), QStringLiteral("Device preset"));
        QCOMPARE(row->symbol(), QStringLiteral("iphone.landscape"));
        // The height is what the layout needs at a width of 340, so the window fits the section
        // with no spare space or clipping.
        w.window.resize(340, w.window.layout()->totalHeightForWidth(340));
        QVERIFY(writeBothSchemes(w.window, w.schemes, QStringLiteral("keypad-device-canvas-section.png")));
        // The click has to return while the menu is still open, so the menu must not block in an
        // event loop of its own. It is closed again before the actions are triggered directly.
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_VERIFY(row->menu()->isVisible());
        QVERIFY(!row->menu()->actions().isEmpty());
        row->menu()->close();

        QMenu* menu = w.section->presetMenu();
        QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.back()->text(), QStringLiteral("Use Current Size as Custom"));
        QMenu* first = nullptr;
        // Takes the first entry that has a submenu and skips plain entries and separators, so the
        // case doesn't depend on which device comes first in the catalogue.
        for (QAction* action : actions) {
            if (action->menu()) {
                first = action->menu();
                break;
            }
        }
        QVERIFY(first);
        QCOMPARE(first->actions().size(), 2);
        QCOMPARE(first->actions().at(1)->text(), QStringLiteral("Portrait"));
        first->actions().at(1)->trigger();
        // Kept as a copy for the last comparison, because the next action replaces the frame in
        // the document.
        const GamepadEditorDeviceFrame frame = currentDeviceFrame(w.f.editor->customization());
        QCOMPARE(frame.orientation, GamepadEditorDeviceOrientation::portrait);
        QCOMPARE(frame.spec.displayName, first->title());
        QCOMPARE(row->symbol(), QStringLiteral("iphone"));
        QCOMPARE(row->text(), first->title() + QStringLiteral(" Portrait"));

        // The menu is asked for again after the frame has changed, so the last action comes from
        // the menu for the new frame. That action gives the frame a custom id and leaves its
        // canvas size as it was.
        menu = w.section->presetMenu();
        menu->actions().back()->trigger();
        QVERIFY(currentDeviceFrame(w.f.editor->customization()).spec.id.startsWith(QLatin1String("custom-")));
        QCOMPARE(currentDeviceFrame(w.f.editor->customization()).canvasSize(), frame.canvasSize());
    }

    // One hide/show and one reset button, beside the colour fields; each press one "Edit Keypad" step.
    void deviceBackground() {
        SectionWindow<GamepadDeviceBackgroundSection> w;
        QVERIFY(w.show());
        // Gathers the symbols of the buttons not hidden within the section. Sorting makes the
        // comparison independent of the order in which child widgets are found.
        const auto symbols = [&w] {
            QStringList shown;
            for (GamepadFillSymbolButton* button : w.section->findChildren<GamepadFillSymbolButton*>()) {
                if (button->isVisibleTo(w.section))
                    shown << button->symbol();
            }
            shown.sort();
            return shown;
        };
        QCOMPARE(symbols(), (QStringList{QStringLiteral("eye"), QStringLiteral("minus")}));
        w.window.resize(340, w.window.layout()->totalHeightForWidth(340));
        QVERIFY(
            writeBothSchemes(w.window, w.schemes, QStringLiteral("keypad-device-background-section.png")));
        GamepadFillSymbolButton* visibility = w.section->fillRow()->visibilityButton();
        GamepadFillSymbolButton* reset = w.section->fillRow()->removeButton();
        QCOMPARE(w.section->caption(), QStringLiteral("Using the default light background"));
        // With the default background there is nothing to reset, so the button is disabled and
        // drawn in the paler token.
        QVERIFY(!reset->isEnabled());
        QCOMPARE(reset->currentColorToken(), Geist::ColorToken::gray700);
        QCOMPARE(reset->accessibleName(), QStringLiteral("Reset custom background"));
        QCOMPARE(visibility->accessibleName(), QStringLiteral("Hide background"));
        QCOMPARE(visibility->toolTip(), QStringLiteral("Hide background"));

        // Hiding the default background already counts as customizing it: the caption changes to
        // custom and the reset button becomes available.
        QTest::mouseClick(visibility, Qt::LeftButton);
        QCOMPARE(w.section->caption(), QStringLiteral("Custom light background"));
        QCOMPARE(visibility->symbol(), QStringLiteral("eye.slash"));
        QCOMPARE(visibility->accessibleName(), QStringLiteral("Show background"));
        QCOMPARE(visibility->toolTip(), QStringLiteral("Show background"));
        QVERIFY(reset->isEnabled());
        QCOMPARE(reset->currentColorToken(), Geist::ColorToken::gray1000);

        // The section follows the palette being edited.
        w.f.editor->preferences().setEditingColorSchemeRawValue(QStringLiteral("dark")).ok();
        // The preference is written directly, so the case raises the signal itself. The checks
        // follow without a wait, which means the section must refresh during the emit. Dark still
        // shows its default because only the light background was changed.
        emit w.f.editor->environmentChanged();
        QCOMPARE(w.section->caption(), QStringLiteral("Using the default dark background"));
        QCOMPARE(visibility->symbol(), QStringLiteral("eye"));
        QVERIFY(!reset->isEnabled());
        w.f.editor->preferences().setEditingColorSchemeRawValue(QStringLiteral("light")).ok();
        emit w.f.editor->environmentChanged();

        // The palette is light again by now, so the reset acts on the background hidden earlier.
        // Hiding and resetting are the two steps; switching palettes added none.
        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(w.section->caption(), QStringLiteral("Using the default light background"));
        QCOMPARE(w.undoNames(), QStringList(2, QStringLiteral("Edit Keypad")));
        // Undoing the reset brings back the custom background in its hidden state, not just the
        // caption.
        w.f.undo.stack().undo();
        QCOMPARE(w.section->caption(), QStringLiteral("Custom light background"));
        QCOMPARE(visibility->symbol(), QStringLiteral("eye.slash"));
    }

    // Choose through the chooser, then launch and remove, from the section's buttons.
    void attachedApplication() {
        // The workspace, the revealer and the editor are declared before the commands object that
        // refers to them, and the window comes last so that its section is destroyed first.
        FakeApplicationWorkspace workspace;
        const DesktopApplication editor{QStringLiteral("org.example.Editor.desktop"),
                                        QStringLiteral("/usr/share/applications/org.example.Editor.desktop"),
                                        QStringLiteral("Text Editor")};
        workspace.addApplication({QStringLiteral("org.example.Calculator.desktop"),
                                  QStringLiteral("/usr/share/applications/org.example.Calculator.desktop"),
                                  QStringLiteral("Calculator")});
        workspace.addApplication(editor);
        RecordingRevealer revealer;
        EditorFixture f;
        ManualColorSchemeSource schemes;
        GamepadAttachedApplicationCommands appCommands(*f.editor, workspace, revealer, f.clock);
        QWidget window;
        auto* section = new GamepadAttachedApplicationSection(*f.editor, schemes, appCommands);
        (new QVBoxLayout(&window))->addWidget(section);
        QVERIFY(showActive(window, {340, 400}));
        // Asks whether the card itself was hidden, which does not depend on the state of its
        // parents.
        QVERIFY(section->card()->isHidden());
        QCOMPARE(textsNamingMac(readableTexts(*section)), QStringList());
        QCOMPARE(section->chooseButton()->text(), QStringLiteral("Choose Application…"));
        QVERIFY(section->launchButton()->isHidden());

        QTest::mouseClick(section->chooseButton(), Qt::LeftButton);
        auto* chooser = section->findChild<GamepadApplicationChooser*>();
        QVERIFY(chooser);
        QCOMPARE(textsNamingMac(readableTexts(*chooser)), QStringList());
        QCOMPARE(chooser->list()->count(), 2);
        // Lower-case text finds "Text Editor" and makes it the chosen application without a click
        // in the list, so the attach button can be pressed straight away.
        QTest::keyClicks(chooser->filterField(), QStringLiteral("edit"));
        QCOMPARE(chooser->chosenApplication(), std::optional<DesktopApplication>(editor));
        QTest::mouseClick(chooser->attachButton(), Qt::LeftButton);

        QVERIFY(!section->card()->isHidden());
        QCOMPARE(section->nameText(), QStringLiteral("Text Editor"));
        QCOMPARE(section->detailText(), QStringLiteral("org.example.Editor.desktop"));
        QVERIFY(section->showsPlaceholderIcon());
        QCOMPARE(section->chooseButton()->text(), QStringLiteral("Change…"));
        QCOMPARE(section->statusText(), QStringLiteral("Attached Text Editor."));

        QTest::mouseClick(section->launchButton(), Qt::LeftButton);
        // Waits for the launch itself first; the status text is then polled, since it may reach
        // the section only through the event loop.
        appCommands.waitForLaunches();
        QTRY_COMPARE(section->statusText(), QStringLiteral("Launched Text Editor."));
        QTest::mouseClick(section->revealButton(), Qt::LeftButton);
        // Comparing the whole list also proves that the reveal was requested just once, with the
        // desktop file's path and not its id.
        QCOMPARE(revealer.revealed, QStringList{editor.filePath});

        // Narrow, the four buttons stack.
        window.resize(200, 400);
        QTRY_VERIFY(!section->buttonsInOneRow());

        QTest::mouseClick(section->removeButton(), Qt::LeftButton);
        QVERIFY(section->card()->isHidden());
        QCOMPARE(section->statusText(), QStringLiteral("Removed Text Editor."));
        QCOMPARE(section->chooseButton()->text(), QStringLiteral("Choose Application…"));

        // A cancelled chooser changes nothing.
        QTest::mouseClick(section->chooseButton(), Qt::LeftButton);
        // Looked up again instead of reusing the earlier pointer, since the second click may have
        // made a new chooser.
        chooser = section->findChild<GamepadApplicationChooser*>();
        QVERIFY(chooser);
        chooser->reject();
        QCOMPARE(section->statusText(), QStringLiteral("Removed Text Editor."));
        // The launch target was cleared by the removal above, and rejecting the chooser must leave
        // it empty.
        QVERIFY(!f.editor->setups().selectedProfile()->launchTarget);
    }

    // The default setup's button says so and is disabled; another setup can be made the default.
    void keypadIdentity() {
        // The window is never shown in this case: the button's text and enabled state don't need
        // it, and the click is sent straight to the widget.
        SectionWindow<GamepadKeypadIdentitySection> w;
        QCOMPARE(w.section->makeDefaultButton()->text(), QStringLiteral("Default Setup"));
        QVERIFY(!w.section->makeDefaultButton()->isEnabled());
        // Profile 1 is not the default at this point, so selecting it enables the button. Pressing
        // it moves the default to that profile and disables the button again.
        w.f.editor->setups().selectProfile(w.f.profile(1), true, {});
        QCOMPARE(w.section->makeDefaultButton()->text(), QStringLiteral("Make Default"));
        QTest::mouseClick(w.section->makeDefaultButton(), Qt::LeftButton);
        QCOMPARE(w.f.editor->setups().defaultProfileID(), w.f.id(1));
        QVERIFY(!w.section->makeDefaultButton()->isEnabled());
        QVERIFY(w.section->nameField());
    }

    // The hint depends on the document: publishing the default keypad through the host changes its
    // text with no call to the hint itself.
    void componentHint() {
        SectionWindow<GamepadComponentEditingHint> w;
        QVERIFY(w.section->text().startsWith(QStringLiteral("Select a component")));
        w.f.host.publishDocument(GamepadCustomization::makeDefaultKeypad());
        QVERIFY(w.section->text().startsWith(QStringLiteral("Draw a shape on the canvas")));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(tst_GamepadKeypadSections)
#include "tst_GamepadKeypadSections.moc"
