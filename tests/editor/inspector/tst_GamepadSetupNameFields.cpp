/*
 * Builds the whole editor view with a setups list and two inspector columns, then follows a
 * setup's name between the list's field and the inspector's. Text typed in one field appears in
 * the other as a draft, while the profile and the host's commits change only on Return or when
 * focus leaves. EditorWindow finds the fields according to the layout in use, so a case calls show
 * first and asks for the fields afterwards.
 */
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "../EditorTestSupport.h"
#include "InspectorTestSupport.h"
#include "design/widgets/GeistLineEdit.h"
#include "editor/inspector/GamepadInspectorAccordion.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/inspector/GamepadInspectorSection.h"
#include "editor/inspector/GamepadKeypadIdentitySection.h"
#include "editor/inspector/GamepadKeypadSections.h"
#include "editor/views/GamepadCompactSetupsPanel.h"
#include "editor/views/GamepadCustomizationEditorView.h"
#include "editor/views/GamepadSetupNameField.h"
#include "editor/views/GamepadSetupsSidebar.h"
#include "platform/FakeApplicationWorkspace.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

using S = GamepadInspectorAccordionSection;

// The editor's frame with its setups list and both inspectors, the Keypad section open, and a field
// outside the editor to click away to.
struct EditorWindow {
    // The objects the widgets refer to are declared before the window, so they outlive it when the
    // members are destroyed in reverse order.
    EditorFixture f;
    ManualColorSchemeSource schemes;
    FakeApplicationWorkspace workspace;
    RevealNothing revealer;
    QWidget window;
    GamepadCustomizationEditorView* view;
    // Index 0 is the wide column and index 1 the compact one; inspectorField relies on this order.
    GamepadInspectorColumn* inspectors[2];
    QLineEdit* elsewhere;

    // The view is built from the editor and the schemes, which works because both are declared,
    // and so initialized, before it.
    EditorWindow() : view(new GamepadCustomizationEditorView(*f.editor, schemes)), elsewhere(new QLineEdit) {
        for (const auto form : {GamepadInspectorColumn::Form::wide, GamepadInspectorColumn::Form::compact}) {
            auto* inspector = new GamepadInspectorColumn(*f.editor, schemes, form);
            installKeypadSections(*inspector, *f.editor, schemes, {workspace, revealer, f.clock});
            inspectors[form == GamepadInspectorColumn::Form::wide ? 0 : 1] = inspector;
        }
        view->setInspectorColumn(inspectors[0]);
        view->setInspectorPanelContent(inspectors[1]);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view, 1);
        layout->addWidget(elsewhere);
        // Opens the section that holds the name field; the cases wait for that field to become
        // visible.
        f.editor->updateViewState(
            [](GamepadEditorViewState& state) { state.expandedInspectorSections = {S::keypadIdentity}; });
    }
    // Succeeds only if the size also produced the wanted layout: 1280 by 820 must be wide and 760
    // by 1100 must not.
    bool show(bool wide) {
        return showActive(window, wide ? QSize(1280, 820) : QSize(760, 1100)) && view->isWideLayout() == wide;
    }
    GeistLineEdit* listField() const {
        return (view->isWideLayout() ? view->setupsSidebar()->nameField() : view->compactPanel()->nameField())
            ->lineEdit();
    }
    // Gives null when the section's content isn't the identity section, so callers test the
    // pointer before using it.
    GeistLineEdit* inspectorField() const {
        auto* section = qobject_cast<GamepadKeypadIdentitySection*>(inspectors[view->isWideLayout() ? 0 : 1]
                                                                        ->keypadAccordion()
                                                                        ->section(S::keypadIdentity)
                                                                        ->content());
        return section ? section->nameField()->lineEdit() : nullptr;
    }
};

// The cursor is placed after focus has arrived, so it overrides any cursor position or selection
// that gaining focus caused.
void focusAt(QLineEdit* field, int cursor) {
    field->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(field->hasFocus());
    field->setCursorPosition(cursor);
}

}  // namespace

// The setup name shown in the setups list and in the inspector: one draft, one focused field, one commit.
class tst_GamepadSetupNameFields : public QObject {
    Q_OBJECT

private slots:
    // A rename focuses the setups list's field in either layout while the inspector's can be seen too, and
    // the inspector's when the list's cannot.
    void renameFocusesOneVisibleField_data() {
        QTest::addColumn<bool>("wide");
        QTest::newRow("wide") << true;
        QTest::newRow("narrow") << false;
    }
    void renameFocusesOneVisibleField() {
        QFETCH(bool, wide);
        EditorWindow w;
        QVERIFY(w.show(wide));
        QTRY_VERIFY(w.inspectorField() && w.inspectorField()->isVisible());
        QVERIFY(w.listField()->isVisible());

        // Both fields are visible here, so this call shows which one is preferred. The name
        // arrives fully selected, and typing would replace it.
        w.f.editor->setups().renameSelectedProfile();
        QTRY_VERIFY(w.listField()->hasFocus());
        QCOMPARE(w.listField()->selectedText(), QStringLiteral("A"));
        QVERIFY(!w.inspectorField()->hasFocus());

        // Focus is moved away before the list is hidden, so the second rename has to bring it to
        // the inspector by itself.
        focusAt(w.elsewhere, 0);
        (wide ? static_cast<QWidget*>(w.view->setupsSidebar()) : w.view->compactPanel())->hide();
        w.f.editor->setups().renameSelectedProfile();
        QTRY_VERIFY(w.inspectorField()->hasFocus());
        QCOMPARE(w.inspectorField()->selectedText(), QStringLiteral("A"));
        // Two renames without any typing must leave the stored name alone.
        QCOMPARE(w.f.editor->setups().profiles().front().name, QStringLiteral("A"));
    }

    // What is typed in one field shows in the other while the typing field keeps its focus and cursor;
    // Return commits once, and leaving the field after it commits nothing more.
    void typingShowsEverywhereAndCommitsOnce() {
        EditorWindow w;
        QVERIFY(w.show(true));
        QTRY_VERIFY(w.inspectorField() && w.inspectorField()->isVisible());
        GeistLineEdit* inspector = w.inspectorField();
        GeistLineEdit* list = w.listField();
        // Later checks count from here, so commits made during setup don't matter.
        const std::size_t commits = w.f.host.commits.size();

        focusAt(inspector, 1);
        QTest::keyClicks(inspector, QStringLiteral("x"));
        QCOMPARE(inspector->text(), QStringLiteral("Ax"));
        // Typing in the middle exposes a field that is rewritten by its own draft: "yz" at
        // position 1 of "Ax" gives "Ayzx" with the cursor at 3, whereas setting the text again
        // would send it to the end, at 4.
        inspector->setCursorPosition(1);
        QTest::keyClicks(inspector, QStringLiteral("yz"));
        QCOMPARE(inspector->text(), QStringLiteral("Ayzx"));
        QCOMPARE(inspector->cursorPosition(), 3);
        QVERIFY(inspector->hasFocus());
        QCOMPARE(list->text(), QStringLiteral("Ayzx"));
        // The shared draft has not reached the profile or the host yet.
        QCOMPARE(w.f.editor->setups().profiles().front().name, QStringLiteral("A"));
        QCOMPARE(w.f.host.commits.size(), commits);

        QTest::keyClick(inspector, Qt::Key_Return);
        QCOMPARE(w.f.editor->setups().profiles().front().name, QStringLiteral("Ayzx"));
        QCOMPARE(w.f.host.commits.size(), commits + 1);
        // Leaving the field after Return finds nothing new to commit, so the count stays at one
        // more than the start.
        focusAt(w.elsewhere, 0);
        QCOMPARE(w.f.host.commits.size(), commits + 1);

        // Typed in the list's field, then straight into the inspector's: the move commits once.
        focusAt(list, 4);
        QTest::keyClicks(list, QStringLiteral("!"));
        QCOMPARE(inspector->text(), QStringLiteral("Ayzx!"));
        QCOMPARE(list->cursorPosition(), 5);
        // Focus passes directly from one name field to the other. Leaving the list commits "Ayzx!"
        // once, and the inspector keeps its cursor at 2 although its text was updated by the
        // draft.
        focusAt(inspector, 2);
        QCOMPARE(w.f.editor->setups().profiles().front().name, QStringLiteral("Ayzx!"));
        QCOMPARE(w.f.host.commits.size(), commits + 2);
        QCOMPARE(inspector->cursorPosition(), 2);
        focusAt(w.elsewhere, 0);
        QCOMPARE(w.f.host.commits.size(), commits + 2);
    }
};

QTEST_MAIN(tst_GamepadSetupNameFields)
#include "tst_GamepadSetupNameFields.moc"
