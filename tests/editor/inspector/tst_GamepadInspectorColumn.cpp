#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "../EditorTestSupport.h"
#include "InspectorTestSupport.h"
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

        // Output is one section for both accordions: it stays open across the switch.
        c.select(GameButton::jump);
        QCOMPARE(c.column.shownAccordion(), c.column.elementAccordion());
        QVERIFY(c.element(S::output)->isOpen());
        QCOMPARE(outputsMade, 2);
        QCOMPARE(c.column.header()->scopeText(), QStringLiteral("Selected element properties"));
        QCOMPARE(c.column.header()->contextText(), QStringLiteral("Action 1"));
        QCOMPARE(c.column.header()->badgeSymbol(), QStringLiteral("scope"));
        QCOMPARE(c.element(S::selectedElementIdentity)->subtitle(), QStringLiteral("Action 1"));

        QTest::mouseClick(c.element(S::selectedElementFill)->headerButton(), Qt::LeftButton);
        c.select(GameButton::pause);
        QCOMPARE(c.element(S::selectedElementIdentity)->subtitle(), QStringLiteral("Pause"));
        c.f.editor->clearControlSelection();
        QCOMPARE(c.column.shownAccordion(), c.column.keypadAccordion());
        c.select(GameButton::dash);
        QVERIFY(c.element(S::selectedElementFill)->isOpen());
        QCOMPARE(outputsMade, 2);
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
