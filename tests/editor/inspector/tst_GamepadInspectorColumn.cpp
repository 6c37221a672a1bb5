#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "../EditorTestSupport.h"
#include "InspectorTestSupport.h"
#include "editor/GamepadCanvasCommands.h"
#include "editor/GamepadEditorAnimation.h"
#include "editor/inspector/GamepadInspectorAccordion.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/inspector/GamepadInspectorHeader.h"
#include "editor/inspector/GamepadKeypadSections.h"
#include "platform/FakeApplicationWorkspace.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

using S = GamepadInspectorAccordionSection;

struct ColumnFixture {
    EditorFixture f;
    ManualColorSchemeSource schemes;
    GamepadInspectorColumn column{*f.editor, schemes, GamepadInspectorColumn::Form::wide};

    GamepadInspectorSection* keypad(S section) const { return column.keypadAccordion()->section(section); }
    GamepadInspectorSection* element(S section) const { return column.elementAccordion()->section(section); }
    void select(GameButton button) {
        f.editor->setControlSelection({builtin(button), {builtin(button)}, true});
    }
};

}  // namespace

// The inspector column: which accordion it shows, its header, the shared open sections and the
// sections' contents made once, when first opened.
class tst_GamepadInspectorColumn : public QObject {
    Q_OBJECT

private slots:
    void accordionFollowsTheSelectionAndKeepsOpenSections() {
        ColumnFixture c;
        QCOMPARE(c.column.shownAccordion(), c.column.keypadAccordion());
        QCOMPARE(c.column.header()->scopeText(), QStringLiteral("Keypad-level properties"));
        QCOMPARE(c.column.header()->contextText(), QStringLiteral("Keypad: A"));
        QCOMPARE(c.column.header()->badgeSymbol(), QStringLiteral("iphone"));
        QCOMPARE(c.column.header()->zoomText(), QStringLiteral("100%"));
        // Without the host's output view the keypad accordion begins with Keypad, no divider above it.
        const std::vector<S> keypadSections{S::keypadIdentity,   S::keypadApplication, S::keypadDevice,
                                            S::keypadAppearance, S::keypadBackground,  S::keypadEditor,
                                            S::keypadComponents};
        QCOMPARE(c.column.keypadAccordion()->shownSections(), keypadSections);
        QCOMPARE(c.column.keypadAccordion()->shownDividerCount(), 6);
        QCOMPARE(c.column.elementAccordion()->shownSections().front(), S::selectedElementIdentity);

        int outputsMade = 0;
        c.column.setSectionContent(S::output, [&outputsMade] {
            ++outputsMade;
            return new QWidget;
        });
        QCOMPARE(c.column.keypadAccordion()->shownSections().front(), S::output);
        QCOMPARE(c.column.keypadAccordion()->shownDividerCount(), 7);
        QCOMPARE(outputsMade, 0);  // closed sections make nothing

        QAbstractButton* outputHeader = c.keypad(S::output)->headerButton();
        QCOMPARE(outputHeader->accessibleName(), QStringLiteral("Expand Output inspector section"));
        QTest::mouseClick(outputHeader, Qt::LeftButton);
        QVERIFY(c.keypad(S::output)->isOpen());
        QCOMPARE(outputsMade, 1);
        QCOMPARE(outputHeader->accessibleName(), QStringLiteral("Collapse Output inspector section"));
        QCOMPARE(outputHeader->toolTip(), QStringLiteral("Hide Output options"));
        QVERIFY(!c.keypad(S::keypadIdentity)->isOpen());

        // Output is one section for both accordions: it stays open across the switch. Only the accordion
        // shown holds content.
        c.select(GameButton::jump);
        QCOMPARE(c.column.shownAccordion(), c.column.elementAccordion());
        QVERIFY(c.element(S::output)->isOpen());
        QCOMPARE(outputsMade, 2);
        QVERIFY(!c.keypad(S::output)->content());
        QCOMPARE(c.column.header()->scopeText(), QStringLiteral("Selected element properties"));
        QCOMPARE(c.column.header()->contextText(), QStringLiteral("Action 1"));
        QCOMPARE(c.column.header()->badgeSymbol(), QStringLiteral("scope"));
        QCOMPARE(c.element(S::selectedElementIdentity)->subtitle(), QStringLiteral("Action 1"));

        QTest::mouseClick(c.element(S::selectedElementFill)->headerButton(), Qt::LeftButton);
        c.select(GameButton::pause);
        QCOMPARE(c.element(S::selectedElementIdentity)->subtitle(), QStringLiteral("Pause"));
        c.f.editor->clearControlSelection();
        QCOMPARE(c.column.shownAccordion(), c.column.keypadAccordion());
        QVERIFY(c.keypad(S::output)->content());
        QVERIFY(!c.element(S::output)->content());
        c.select(GameButton::dash);
        QVERIFY(c.element(S::selectedElementFill)->isOpen());
        QCOMPARE(outputsMade, 4);
        QCOMPARE(c.f.editor->viewState().expandedInspectorSections,
                 (std::set<S>{S::output, S::selectedElementFill}));

        QTest::mouseClick(c.element(S::output)->headerButton(), Qt::LeftButton);
        QVERIFY(!c.keypad(S::output)->isOpen());
        QVERIFY(c.element(S::output)->body()->isHidden());
    }

    // Subtitles follow the setup, the frame and the components; a hidden control that stays selected
    // leaves the keypad accordion on screen.
    void keypadHeadersFollowTheDocument() {
        ColumnFixture c;
        QCOMPARE(c.keypad(S::keypadIdentity)->subtitle(), QStringLiteral("A"));
        QCOMPARE(c.keypad(S::keypadApplication)->subtitle(), QStringLiteral("None"));
        QCOMPARE(c.keypad(S::keypadComponents)->title(), QStringLiteral("Component editing"));

        GamepadCustomization unknownFrame = c.f.host.document;
        unknownFrame.deviceCanvas.frameID = QStringLiteral("no-such-phone");
        c.f.host.publishDocument(unknownFrame);
        QCOMPARE(c.keypad(S::keypadDevice)->subtitle(), QStringLiteral("iPhone 17 Pro Landscape"));

        c.select(GameButton::jump);
        c.f.host.publishDocument(GamepadCustomization::makeDefaultKeypad());
        c.f.editor->setControlSelection({builtin(GameButton::jump), {builtin(GameButton::jump)}, true});
        QCOMPARE(c.column.shownAccordion(), c.column.keypadAccordion());
        QCOMPARE(c.keypad(S::keypadComponents)->title(), QStringLiteral("Blank setup"));
        QCOMPARE(c.column.header()->badgeSymbol(), QStringLiteral("iphone"));
    }

    void sectionsOpenAndCloseSmoothlyOnScreen_data() {
        QTest::addColumn<bool>("reduceMotion");
        QTest::newRow("motion") << false;
        QTest::newRow("reduce motion") << true;
    }

    // On screen a section's body opens from the top down and closes again over a short ease-in-out, made
    // when the opening starts and never squeezed; the animation's time is set here, so nothing waits. With
    // Reduce Motion it opens and closes at once.
    void sectionsOpenAndCloseSmoothlyOnScreen() {
        QFETCH(bool, reduceMotion);
        ColumnFixture c;
        c.f.editor->setAccessibilityReduceMotion(reduceMotion);
        QWidget* made = nullptr;
        QPointer<QLineEdit> field;
        c.column.setSectionContent(S::keypadEditor, [&made, &field] {
            made = new QWidget;
            made->setFixedHeight(200);
            field = new QLineEdit(made);
            return made;
        });
        c.column.resize(340, 900);
        c.column.show();
        QVERIFY(QTest::qWaitForWindowActive(&c.column));
        GamepadInspectorSection& section = *c.keypad(S::keypadEditor);
        // Whether Tab, pressed from the section's header round the whole window, reaches the field.
        const auto tabReachesField = [&section, &field] {
            section.headerButton()->setFocus(Qt::TabFocusReason);
            for (int presses = 0; presses < 100; ++presses) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (QApplication::focusWidget() == field)
                    return true;
                if (QApplication::focusWidget() == section.headerButton())
                    break;
            }
            return false;
        };
        QVariantAnimation& motion = *section.revealMotion();
        const int fullHeight = 200 + 16;  // the content and the body's bottom padding
        const auto bodyHeightNow = [&section] {
            // Each layer of layouts up to the scroll area asks the next one in turn.
            for (int pass = 0; pass < 8; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return section.body()->isVisible() ? section.body()->height() : 0;
        };

        QTest::mouseClick(section.headerButton(), Qt::LeftButton);
        QVERIFY(section.isOpen());
        QVERIFY(made);
        if (reduceMotion) {
            QCOMPARE(motion.state(), QAbstractAnimation::Stopped);
            QCOMPARE(bodyHeightNow(), fullHeight);
            QTest::mouseClick(section.headerButton(), Qt::LeftButton);
            QCOMPARE(motion.state(), QAbstractAnimation::Stopped);
            QVERIFY(section.body()->isHidden());
            return;
        }
        QCOMPARE(motion.state(), QAbstractAnimation::Running);
        QCOMPARE(bodyHeightNow(), 0);
        QVERIFY(tabReachesField());  // an opening section's fields are reached at once
        motion.setCurrentTime(80);   // halfway through the ease-in-out is half its way
        QCOMPARE(section.revealedFraction(), 0.5);
        QCOMPARE(bodyHeightNow(), fullHeight / 2);
        QCOMPARE(made->height(), 200);
        QVERIFY(made->isVisible());
        QVERIFY(writeBothSchemes(c.column, c.schemes, QStringLiteral("inspector-section-opening.png")));
        motion.setCurrentTime(motion.duration());
        QCOMPARE(motion.state(), QAbstractAnimation::Stopped);
        QCOMPARE(section.revealedFraction(), 1.0);
        QCOMPARE(bodyHeightNow(), fullHeight);
        QVERIFY(!made->graphicsEffect());  // no longer drawn through the fade

        QTest::mouseClick(section.headerButton(), Qt::LeftButton);
        QVERIFY(!section.isOpen());
        motion.setCurrentTime(40);  // a quarter of the time: the slow start has closed little of it
        const double closing = 1 - GamepadEditorAnimation::easeInOutProgress(0.25);
        QCOMPARE(section.revealedFraction(), closing);
        QCOMPARE(bodyHeightNow(), int(std::lround(fullHeight * closing)));
        // Still drawn while it closes, but its fields have left the Tab order.
        QVERIFY(field->isVisible());
        QVERIFY(!tabReachesField());
        // Opened again on the way: it turns back from where it stands.
        QTest::mouseClick(section.headerButton(), Qt::LeftButton);
        QCOMPARE(section.revealedFraction(), closing);
        QVERIFY(tabReachesField());
        motion.setCurrentTime(motion.duration());
        QCOMPARE(bodyHeightNow(), fullHeight);
        QTest::mouseClick(section.headerButton(), Qt::LeftButton);
        QCOMPARE(made, section.content());  // kept while the body closes
        motion.setCurrentTime(motion.duration());
        QVERIFY(section.body()->isHidden());
        QCOMPARE(section.content(), nullptr);  // closed, the section holds nothing

        // Output, open in the keypad accordion, shows open at once when the element accordion takes over,
        // as tall as its wrapped text needs at the column's width.
        c.column.setSectionContent(S::output, [] {
            auto* wrapped =
                new QLabel(QStringLiteral("Send this keypad as keyboard shortcuts. ").repeated(12));
            wrapped->setWordWrap(true);
            return wrapped;
        });
        QTest::mouseClick(c.keypad(S::output)->headerButton(), Qt::LeftButton);
        QCOMPARE(c.keypad(S::output)->revealMotion()->state(), QAbstractAnimation::Running);
        c.select(GameButton::jump);
        QVERIFY(c.element(S::output)->content());
        QCOMPARE(c.element(S::output)->revealMotion()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(c.element(S::output)->revealedFraction(), 1.0);
        QWidget* output = c.element(S::output)->content();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(output->height() > 100);
        QCOMPARE(output->height(), output->heightForWidth(output->width()));
        QCOMPARE(c.element(S::output)->body()->height(), output->height() + 16);
    }

    // A closed section, and an open one whose inspector has left the screen (the other layout's), keeps no
    // content: nothing of it hears the editor's changes any more. Back in view, open, it makes it again.
    void sectionsOutOfViewStopRefreshing() {
        EditorFixture f;
        ManualColorSchemeSource schemes;
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* column = new GamepadInspectorColumn(*f.editor, schemes, GamepadInspectorColumn::Form::wide);
        layout->addWidget(column);
        int refreshes = 0;
        QPointer<QWidget> made;
        column->setSectionContent(S::keypadEditor, [&] {
            auto* content = new QWidget;
            connect(f.editor.get(), &GamepadCustomizationEditor::customizationChanged, content,
                    [&refreshes] { ++refreshes; });
            made = content;
            return content;
        });
        page.resize(340, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const auto changeDocument = [&f] {
            const bool pink = f.editor->customization().accentStyle == GamepadAccentStyle::pink;
            f.editor->setCustomizationValue(&GamepadCustomization::accentStyle,
                                            pink ? GamepadAccentStyle::green : GamepadAccentStyle::pink);
        };
        GamepadInspectorSection& section = *column->keypadAccordion()->section(S::keypadEditor);

        QTest::mouseClick(section.headerButton(), Qt::LeftButton);
        QVERIFY(made);
        changeDocument();
        QCOMPARE(refreshes, 1);
        QTest::mouseClick(section.headerButton(), Qt::LeftButton);
        section.revealMotion()->setCurrentTime(section.revealMotion()->duration());
        changeDocument();
        QCOMPARE(refreshes, 1);
        QTRY_VERIFY(!made);

        QTest::mouseClick(section.headerButton(), Qt::LeftButton);
        QVERIFY(made);
        column->hide();
        QCOMPARE(section.content(), nullptr);
        changeDocument();
        QCOMPARE(refreshes, 1);
        QTRY_VERIFY(!made);
        column->show();
        QVERIFY(made);
        QCOMPARE(section.content(), made.data());
        changeDocument();
        QCOMPARE(refreshes, 2);
    }

    // The zoom text follows every step of a pinch (and so of Ctrl+wheel and Ctrl+plus/minus, which zoom in
    // single steps), not only its end.
    void headerZoomFollowsEachStepOfAZoom() {
        ColumnFixture c;
        GamepadCanvasCommands commands(*c.f.editor);
        const QList<QWidget*> widgets = c.column.header()->findChildren<QWidget*>();
        commands.canvasZoomPinchChanged(1.2);
        QCOMPARE(c.column.header()->zoomText(), QStringLiteral("120%"));
        commands.canvasZoomPinchChanged(1.5);
        QCOMPARE(c.column.header()->zoomText(), QStringLiteral("150%"));
        commands.canvasZoomPinchChanged(4);
        QCOMPARE(c.column.header()->zoomText(), QStringLiteral("225%"));
        commands.canvasZoomPinchEnded();
        QCOMPARE(c.column.header()->zoomText(), QStringLiteral("225%"));
        QCOMPARE(c.column.header()->findChildren<QWidget*>(), widgets);
    }

    // A zoom another process stored shows with the header's next refresh, which any change of the keypad
    // brings: each step of a drag here.
    void headerZoomTakesAZoomStoredElsewhere() {
        ColumnFixture c;
        const auto moveJump = [&c](double x) {
            c.f.editor->applyCustomizationChange(
                withCenter(c.f.editor->customization(), GameButton::jump, x, 0.4));
        };
        moveJump(0.3);
        QCOMPARE(c.column.header()->zoomText(), QStringLiteral("100%"));
        QVERIFY(UserDefaults(c.f.folder.path())
                    .setDouble(QString(GamepadEditorPreferences::canvasZoomKey), 1.75));
        moveJump(0.35);
        QCOMPARE(c.column.header()->zoomText(), QStringLiteral("175%"));
    }

    // The column with every keypad section open, in both schemes, as the keypad page shows it.
    void writesTheKeypadInspector() {
        ColumnFixture c;
        FakeApplicationWorkspace workspace;
        RevealNothing revealer;
        installKeypadSections(c.column, *c.f.editor, c.schemes, {workspace, revealer, c.f.clock});
        c.f.editor->updateViewState([](GamepadEditorViewState& state) {
            state.expandedInspectorSections = {S::keypadIdentity,   S::keypadApplication, S::keypadDevice,
                                               S::keypadAppearance, S::keypadBackground,  S::keypadEditor,
                                               S::keypadComponents};
        });
        for (const S section : c.column.keypadAccordion()->shownSections())
            QVERIFY(c.keypad(section)->content());
        auto* scrollContent = c.column.scrollArea()->widget();
        c.column.resize(340, 900);
        c.column.show();
        QCoreApplication::processEvents();
        // The whole accordion, not only what fits the window.
        scrollContent->resize(340, scrollContent->sizeHint().height());
        QVERIFY(writeBothSchemes(*scrollContent, c.schemes, QStringLiteral("inspector-keypad-sections.png")));
        QVERIFY(writeBothSchemes(c.column, c.schemes, QStringLiteral("inspector-column.png")));
    }
};

QTEST_MAIN(tst_GamepadInspectorColumn)
#include "tst_GamepadInspectorColumn.moc"
