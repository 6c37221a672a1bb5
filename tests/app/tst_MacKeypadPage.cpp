/*
 * Runs the keypad page against a listening helper server and a scripted phone, and checks both
 * what the phone receives and what the page shows. Each test builds its own PageSession, whose
 * start must succeed before the editor or the page is used. Edits go through the editor's setups,
 * the server sends them on, and the tests poll the phone's received messages until the expected
 * one is there. Other tests resize the page or select a control and look at the widgets, and two
 * of them also save pictures of it.
 */
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

#include "app/MacKeypadPage.h"
#include "design/ColorSchemeSource.h"
#include "design/widgets/GeistLineEdit.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorUndoStack.h"
#include "editor/canvas/GamepadLayersList.h"
#include "editor/elements/GamepadElementIdentitySection.h"
#include "editor/fills/GamepadElementFillRow.h"
#include "editor/inspector/GamepadInspectorAccordion.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/inspector/GamepadInspectorSection.h"
#include "editor/outputs/MacGamepadOutputModeInspector.h"
#include "editor/outputs/MacGamepadSelectedKeyBindingInspector.h"
#include "editor/views/GamepadCompactSetupsPanel.h"
#include "editor/views/GamepadCustomizationEditorView.h"
#include "editor/views/GamepadSetupNameField.h"
#include "editor/views/GamepadSetupsSidebar.h"
#include "profiles/GamepadConfigurationProfilePayloads.h"
#include "protocol/coding/EnumCoding.h"
#include "support/HelperUnderTest.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::test;

namespace {

// The real server on loopback with a paired phone, and the Keypad page over it.
struct PageSession {
    // The order of these members matters: they are destroyed from last to first, so the page goes
    // before the phone, the undo stack, the schemes and the helper that it was built on.
    Helper helper;
    ManualColorSchemeSource schemes;
    // Mutable because keepFirstSetupOnly is const and still has to clear the history.
    mutable GamepadEditorUndoStack undo;
    std::unique_ptr<ScriptedPhone> phone;
    std::unique_ptr<MacKeypadPage> page;

    // Each test passes a different port base, so the sessions in this program do not ask for the
    // same one.
    explicit PageSession(quint16 portBase) : helper(portBase) {}

    // The order is fixed: the server must listen before its port can be given to the phone, and
    // the phone is paired before the page is made. On false the page is still null, so editor()
    // must not be called.
    bool start() {
        if (!helper.startListening())
            return false;
        phone = std::make_unique<ScriptedPhone>(helper.server->port());
        if (!pairWithCode(helper, *phone))
            return false;
        page = std::make_unique<MacKeypadPage>(*helper.server, schemes, helper.defaults, undo);
        return true;
    }
    // Dereferences the page, so it is valid only after start has returned true.
    GamepadCustomizationEditor& editor() const { return page->editor(); }
    // Leaves the first setup of the starter list only, so messages stay small.
    void keepFirstSetupOnly() const {
        // The ids are collected first and deleted in one call, because deleting inside the loop
        // would shift the indexes it walks over. The loop starts at 1 to spare the first setup.
        GamepadEditorSetups::ProfileIDSet others;
        for (std::size_t i = 1; i < editor().setups().profiles().size(); ++i)
            others.insert(editor().setups().profiles()[i].id);
        editor().setups().deleteProfiles(others);
        // Without this the deletion above would remain as an undo step beneath those the test
        // makes.
        undo.stack().clear();
    }
    // The setups message the phone receives after `skip` earlier ones.
    std::optional<std::vector<GamepadConfigurationProfile>> nextSetups(qsizetype skip) const {
        // The skip count works as an index from zero: with three messages received, a skip of 2
        // gives the third. A timeout, a message without setups and a payload that does not decode
        // all come back as nullopt, so callers cannot tell them apart.
        const std::optional<ControllerMessage> sent =
            phone->waitFor(ControllerMessageType::gamepadProfiles, skip);
        if (!sent || !sent->gamepadProfiles)
            return std::nullopt;
        const Result<std::vector<GamepadConfigurationProfile>> decoded =
            GamepadConfigurationProfilePayloads::decode(*sent->gamepadProfiles);
        if (!decoded)
            return std::nullopt;
        return *decoded;
    }
};

// The widget in light above dark, written beside the test for a person to look at.
bool writeSheet(QWidget& widget, ManualColorSchemeSource& schemes, const QString& name) {
    QImage sheet;
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        schemes.setColorScheme(scheme);
        // Settled as a person sees it: a section just opened lays out its rows over more than one pass.
        for (int pass = 0; pass < 3; ++pass) {
            // Layout requests are delivered first, then the other pending events, which may post
            // new layout requests for the next pass.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        const QImage shot = widget.grab().toImage();
        // The sheet is made from the first shot, at twice its height: for a shot 820 high, light
        // is drawn at 0 and dark at 820. The widget must therefore keep its size between the two
        // grabs.
        if (sheet.isNull()) {
            sheet = QImage(shot.width(), shot.height() * 2, QImage::Format_ARGB32);
            sheet.fill(Qt::white);
        }
        // The painter is a temporary that ends with this statement, so none is active on the sheet
        // when it is saved.
        QPainter(&sheet).drawImage(0, scheme == ColorScheme::light ? 0 : shot.height(), shot);
    }
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png"));
    qInfo("%s", qPrintable(path));
    return sheet.save(path);
}

// Keeps the order of the setups, so comparing two of these lists checks the order as well as the
// names.
QStringList names(const std::vector<GamepadConfigurationProfile>& profiles) {
    QStringList result;
    for (const GamepadConfigurationProfile& profile : profiles)
        result << profile.name;
    return result;
}

}  // namespace

class tst_MacKeypadPage : public QObject {
    Q_OBJECT

private slots:
    // Every template makes a setup the phone receives, made active there with its layout.
    void eachTemplateReachesThePhone() {
        PageSession s(48411);
        QVERIFY(s.start());
        s.keepFirstSetupOnly();
        for (const GamepadControllerTemplate controllerTemplate : allCases<GamepadControllerTemplate>()) {
            // Counted before the setup is added, so that the search below skips layouts sent for
            // earlier templates.
            const qsizetype layouts = s.phone->count(ControllerMessageType::gamepadCustomization);
            s.editor().setups().addProfileFromTemplate(controllerTemplate);
            // A copy rather than a reference, since it is used across the waits below, while
            // events are running.
            const GamepadConfigurationProfile created = s.editor().setups().profiles().back();
            QCOMPARE(created.name, templateTitle(controllerTemplate));
            // The setup as the phone received it: the phone's copy carries the shortcut texts as labels.
            std::optional<GamepadConfigurationProfile> received;
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             const qsizetype count = s.phone->count(ControllerMessageType::gamepadProfiles);
                             // Looks only at the latest message, the one at index count - 1. It
                             // may still be an older one, so the id of its last setup has to match
                             // before it is taken.
                             const auto latest = count > 0 ? s.nextSetups(count - 1) : std::nullopt;
                             if (latest && !latest->empty() && latest->back().id == created.id)
                                 received = latest->back();
                             return received.has_value();
                         },
                         ScriptedPhone::kWaitMs),
                     qPrintable(rawValue(controllerTemplate)));
            // The server's active setup must be the new one, although nothing here selected it
            // explicitly.
            QCOMPARE(s.helper.server->activeGamepadProfileID(), created.id);
            // The layout to expect comes from the received setup and not from the created one,
            // whose labels would not match. The orientation is the one the editor has selected.
            const GamepadCustomization shown =
                received->customizationForOrientation(s.editor().setups().selectedProfileOrientation());
            QVERIFY(QTest::qWaitFor(
                [&] {
                    const qsizetype count = s.phone->count(ControllerMessageType::gamepadCustomization);
                    // More than one layout may have arrived since the count was taken, so each of
                    // them is tried and one match is enough. An index below the count names a
                    // message that is already there.
                    for (qsizetype i = layouts; i < count; ++i) {
                        const auto sent = s.phone->waitFor(ControllerMessageType::gamepadCustomization, i);
                        if (sent && sent->gamepadCustomization &&
                            sent->gamepadCustomization->document().hasSameContent(shown))
                            return true;
                    }
                    return false;
                },
                ScriptedPhone::kWaitMs));
        }
    }

    // Create, rename, reorder, duplicate, delete and undo: the phone sees each step.
    void setupManagementReachesThePhone() {
        PageSession s(48431);
        QVERIFY(s.start());
        s.keepFirstSetupOnly();
        auto& editor = s.editor();
        // The phone's latest setups message names these setups, in this order (waiting for it).
        const auto expectSetups = [&](const QStringList& expected) {
            // The count is read again on every poll, so an outdated message only delays the match.
            // The whole list is compared, so a setup too many fails as surely as a wrong order.
            return QTest::qWaitFor(
                [&] {
                    const qsizetype count = s.phone->count(ControllerMessageType::gamepadProfiles);
                    const auto latest = count > 0 ? s.nextSetups(count - 1) : std::nullopt;
                    return latest && names(*latest) == expected;
                },
                ScriptedPhone::kWaitMs);
        };
        const QStringList starter = names(editor.setups().profiles().toVector());

        editor.setups().addNewProfile();
        // Only one setup was kept, so the new one is the second and is named "Setup 2".
        const QString created = QStringLiteral("Setup %1").arg(starter.size() + 1);
        QVERIFY(expectSetups(starter + QStringList{created}));

        editor.setups().setSelectedProfileNameDraft(QStringLiteral("Racing"));
        // The draft alone is not the rename; the commit is what the next check waits for.
        editor.setups().commitProfileNameDraft();
        QVERIFY(expectSetups(starter + QStringList{QStringLiteral("Racing")}));

        // Dragging the last setup onto the first puts it in front: the starter followed by Racing
        // becomes Racing followed by the starter.
        editor.setups().beginProfileDrag(GamepadConfigurationProfile(editor.setups().profiles().back()));
        QVERIFY(editor.setups().performProfileDrop(editor.setups().profiles().front().id));
        QVERIFY(expectSetups(QStringList{QStringLiteral("Racing")} + starter));

        // The copy goes to the end of the list and not next to its original, which stands first.
        editor.setups().duplicateProfiles({editor.setups().profiles().front().id});
        QVERIFY(expectSetups(QStringList{QStringLiteral("Racing")} + starter +
                             QStringList{QStringLiteral("Racing Copy")}));

        editor.setups().deleteProfiles({editor.setups().profiles().front().id});
        QVERIFY(expectSetups(starter + QStringList{QStringLiteral("Racing Copy")}));
        // The text shows that the deletion is the newest step, so the single undo below reverts
        // just that.
        QCOMPARE(s.undo.stack().undoText(), QStringLiteral("Delete Setup"));
        s.undo.stack().undo();
        // Undo must bring Racing back to the front, where it was, and not append it, and the phone
        // must hear of it as of any other edit.
        QVERIFY(expectSetups(QStringList{QStringLiteral("Racing")} + starter +
                             QStringList{QStringLiteral("Racing Copy")}));
        // Finally the server and the editor must agree, not only the phone's latest message.
        QCOMPARE(names(s.helper.server->gamepadProfiles().toVector()),
                 names(editor.setups().profiles().toVector()));
    }

    // One Layers list serves both layouts: it moves into the compact panel when the page turns narrow and
    // back into the open setup row when it turns wide again.
    void oneLayersListFollowsTheLayout() {
        PageSession s(48461);
        QVERIFY(s.start());
        MacKeypadPage& page = *s.page;
        GamepadCustomizationEditorView& view = page.editorView();
        page.resize(1280, 820);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.findChildren<GamepadLayersList*>().size(), 1);
        // This pointer is kept through both resizes, so the later checks prove that the same
        // widget moved and was not replaced by a new one.
        QWidget* layers = view.layersSection();
        QVERIFY(layers);
        QVERIFY(view.setupsSidebar()->isAncestorOf(layers));

        page.resize(760, 1100);
        // The switch may come only after events have run, so the test retries rather than checking
        // at once.
        QTRY_VERIFY(!view.isWideLayout());
        QVERIFY(view.compactPanel()->isAncestorOf(layers));
        QVERIFY(layers->isVisibleTo(view.compactPanel()));

        page.resize(1280, 820);
        QTRY_VERIFY(view.isWideLayout());
        QVERIFY(view.setupsSidebar()->isAncestorOf(layers));
        // Still exactly one list after going narrow and back, so neither switch left a second one
        // behind.
        QCOMPARE(page.findChildren<GamepadLayersList*>().size(), 1);
    }

    // Selecting a control shows its sections in the inspector, each made when first opened: the Element
    // section carries this computer's shortcut editor for the button, Fill the control's fill row, and the
    // Output section the output mode.
    void inspectorShowsTheSelectedElement() {
        PageSession s(48481);
        QVERIFY(s.start());
        MacKeypadPage& page = *s.page;
        page.resize(1280, 1400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* column = page.editorView().inspectorSidebar()->findChild<GamepadInspectorColumn*>();
        QVERIFY(column);
        // With nothing selected the element sections are explicitly hidden.
        QVERIFY(column->elementAccordion()->isHidden());

        const auto jump = GamepadControlIdentity::builtin(GameButton::jump);
        // The selection names the jump button both as the single control and as the only member of
        // the set.
        s.editor().setControlSelection(GamepadControlSelection{jump, {jump}, true});
        QTRY_VERIFY(!column->elementAccordion()->isHidden());
        using S = GamepadInspectorAccordionSection;
        for (const S kind : {S::output, S::selectedElementIdentity, S::selectedElementFill}) {
            GamepadInspectorSection* section = column->elementAccordion()->section(kind);
            QVERIFY(section && section->isVisibleTo(column));
            // Only a closed section is clicked; one that is already open has to stay open for the
            // checks below.
            if (!section->isOpen())
                QTest::mouseClick(section->headerButton(), Qt::LeftButton);
            QTRY_VERIFY(section->content());
            // Open all the way for the picture, without waiting for the opening.
            section->revealMotion()->setCurrentTime(section->revealMotion()->duration());
            QCOMPARE(section->revealedFraction(), 1.0);
        }
        const auto content = [&](S kind) { return column->elementAccordion()->section(kind)->content(); };
        // The casts give null for a widget of another type, so each check covers both the presence
        // and the kind of content.
        QVERIFY(qobject_cast<MacGamepadOutputModeInspector*>(content(S::output)));
        QVERIFY(qobject_cast<GamepadElementFillRow*>(content(S::selectedElementFill)));
        auto* identity = qobject_cast<GamepadElementIdentitySection*>(content(S::selectedElementIdentity));
        QVERIFY(identity);
        // The shortcut editor is looked up inside the slot of the identity section, so one placed
        // elsewhere on the page would not count.
        auto* shortcut = identity->keyBindingSlot()->findChild<MacGamepadSelectedKeyBindingInspector*>();
        QVERIFY(shortcut);
        QCOMPARE(shortcut->button(), GameButton::jump);
        QVERIFY(writeSheet(page, s.schemes, QStringLiteral("keypad-page-element")));
    }

    // The page in both layouts and both schemes, written beside the test for a person to look at.
    void writesThePage_data() {
        QTest::addColumn<QSize>("size");
        // The row names double as the names of the picture files, so renaming a row renames its
        // picture.
        QTest::newRow("keypad-page-wide") << QSize(1280, 820);
        QTest::newRow("keypad-page-narrow") << QSize(760, 1100);
    }
    void writesThePage() {
        QFETCH(QSize, size);
        PageSession s(48451);
        QVERIFY(s.start());
        s.keepFirstSetupOnly();
        auto& editor = s.editor();
        editor.setups().addProfileFromTemplate(GamepadControllerTemplate::snes);
        editor.setups().addProfileFromTemplate(GamepadControllerTemplate::arcadeStick);
        // The list now holds the first setup, SNES and the arcade stick, so index 1 is the SNES
        // one.
        editor.setups().toggleProfileSelection(editor.setups().profiles().at(1).id);
        // The draft is not committed, so the picture shows the page with a name still being
        // edited.
        editor.setups().setSelectedProfileNameDraft(QStringLiteral("Arcade Stick"));
        s.page->resize(size);
        s.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.page.get()));
        // The page is wide from 900 on: 1280 must give the wide layout and 760 the narrow one.
        QCOMPARE(s.page->editorView().isWideLayout(), size.width() >= 900);

        QVERIFY(writeSheet(*s.page, s.schemes, QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(tst_MacKeypadPage)
#include "tst_MacKeypadPage.moc"
