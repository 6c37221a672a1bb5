#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "MainWindowSession.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadColorText.h"
#include "editor/GamepadFillEditing.h"
#include "editor/HueSaturationBrightness.h"
#include "editor/fills/GamepadBackgroundFillRow.h"
#include "editor/fills/GamepadColorFieldsRow.h"
#include "editor/fills/GamepadColorPlane.h"
#include "editor/fills/GamepadColorValueField.h"
#include "editor/fills/GamepadElementFillRow.h"
#include "editor/fills/GamepadFillPopover.h"
#include "editor/fills/GamepadFillSwatch.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/fills/GamepadGradientFillTab.h"
#include "editor/fills/GamepadImageFillTab.h"
#include "editor/fills/GamepadSolidFillTab.h"
#include "editor/fills/GamepadThumbstickColorPopover.h"
#include "editor/fills/GamepadThumbstickColorRow.h"
#include "editor/inspector/GamepadDeviceBackgroundSection.h"
#include "editor/inspector/GamepadInspectorAccordion.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/inspector/GamepadInspectorSection.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

using S = GamepadInspectorAccordionSection;
using Session = MainWindowSession;

const GamepadControlIdentity kJump = GamepadControlIdentity::builtin(GameButton::jump);
const QUuid kStick = QUuid::fromString(u"00000000-0000-4000-8000-0000000000a1");

// The inspector column on screen (the other layout's one is hidden).
GamepadInspectorColumn* shownInspector(Session& s) {
    for (GamepadInspectorColumn* column : s.keypadPage().findChildren<GamepadInspectorColumn*>()) {
        if (column->isVisible())
            return column;
    }
    return nullptr;
}

// Opens a section of the inspector on screen with a click on its header and waits until it has opened;
// its content, scrolled into view.
QWidget* openSection(Session& s, S kind) {
    GamepadInspectorColumn* column = shownInspector(s);
    if (!column)
        return nullptr;
    GamepadInspectorSection* section = column->shownAccordion()->section(kind);
    if (!section || !section->isVisible())
        return nullptr;
    Session::scrollIntoView(section->headerButton());
    if (!section->isOpen())
        Session::click(section->headerButton());
    if (!QTest::qWaitFor([section] { return section->revealedFraction() == 1.0; }, AppFixture::kWaitMs))
        return nullptr;
    AppFixture::settleLayouts();
    if (QWidget* content = section->content())
        Session::scrollIntoView(content);
    return section->content();
}

// The popovers on screen.
QList<GamepadPopoverWindow*> shownPopovers() {
    QList<GamepadPopoverWindow*> popovers;
    for (QWidget* window : Session::visibleWindows()) {
        if (auto* popover = qobject_cast<GamepadPopoverWindow*>(window))
            popovers << popover;
    }
    return popovers;
}

// The part of `widget` that shows inside its popover's body (popover coordinates).
QRect shownPart(QWidget* widget, GamepadPopoverWindow* popover) {
    const QRect body = popover->contentsRect();
    return QRect(widget->mapTo(popover, QPoint(0, 0)), widget->size()).intersected(body);
}

// Whether all of `widget` shows inside its popover's body.
bool showsWhole(QWidget* widget, GamepadPopoverWindow* popover) {
    return widget->isVisible() && shownPart(widget, popover).size() == widget->size();
}

// Clicks into a text field, selects what it holds and types `text`, key by key.
void typeInto(QLineEdit* field, const QString& text) {
    Session::click(field);
    Session::pressKey(field, Qt::Key_A, Qt::ControlModifier);
    Session::typeText(field, text);
}

// Presses the colour plane at the top-right corner of the part a person sees.
void pressVisibleTopRight(GamepadColorPlane* plane, GamepadPopoverWindow* popover) {
    const QRect shown = shownPart(plane, popover).translated(-plane->mapTo(popover, QPoint(0, 0)));
    Session::drag(plane, shown.center(), QPoint(shown.right(), shown.top()));
}

// The whole screen as it stands, written beside the test for a person to look at.
bool writeScreen(const QString& name) {
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png"));
    qInfo("%s", qPrintable(path));
    return QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}

GamepadRGBAColor jumpColor(Session& s) {
    return GamepadFillEditing(s.editor()).solidFillColor(kJump, s.editor().editingColorScheme());
}

// A file chosen through the file dialog the way a person does: in its folder, its name typed, then Return
// (again while a completion list takes the first). Counts the windows on screen
// while the dialog is up; a dialog that will not close is cancelled, so the test fails instead of waiting
// for ever.
struct FileDialogDriver {
    QString path;
    qsizetype windowsWhileOpen = -1;
    int returns = 0;
    QPointer<QFileDialog> answering;
    QObject lifetime;  // ends the checks still pending when the driver goes

    void arm() {
        QTimer::singleShot(100, &lifetime, [this] { answer(); });
    }
    void answer() {
        QFileDialog* dialog = nullptr;
        for (QWidget* window : Session::visibleWindows()) {
            if (auto* found = qobject_cast<QFileDialog*>(window))
                dialog = found;
        }
        // A driver answers one dialog only: a later dialog is another driver's.
        if (returns > 0 && dialog != answering)
            return;
        auto* field = dialog ? qobject_cast<QLineEdit*>(dialog->focusWidget()) : nullptr;
        if (!field) {
            if (returns == 0 || dialog)
                arm();
            return;
        }
        if (returns == 0) {
            answering = dialog;
            windowsWhileOpen = Session::visibleWindowCount();
            // The folder as a click in its side bar would open it.
            dialog->setDirectory(QFileInfo(path).absolutePath());
            Session::typeText(dialog, QFileInfo(path).fileName());
        }
        if (++returns > 6) {
            dialog->reject();
            return;
        }
        Session::pressKey(dialog, Qt::Key_Return);
        arm();
    }
};

}  // namespace

class tst_KeypadPageFills : public QObject {
    Q_OBJECT

private slots:
    // The element's fill popover is one window that takes every click: each tab, typing in its fields,
    // a drag on the plane, an image import with its error. Before, the hidden compact inspector opened a
    // second popover and a click in either closed both.
    void elementFillPopoverIsOneWindowThatTakesEveryClick() {
        Session s(48731);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        QVERIFY(s.selectControl(kJump));
        auto* row = qobject_cast<GamepadElementFillRow*>(openSection(s, S::selectedElementFill));
        QVERIFY(row);
        QCOMPARE(Session::visibleWindowCount(), 1);

        Session::click(row->fields()->swatchButton());
        QCOMPARE(Session::visibleWindowCount(), 2);
        QCOMPARE(shownPopovers().size(), 1);
        auto* popover = qobject_cast<GamepadFillPopover*>(shownPopovers().front());
        QVERIFY(popover);
        QCOMPARE(popover->shownTab(), GamepadFillPopoverTab::solid);

        for (const GamepadFillPopoverTab tab : {GamepadFillPopoverTab::gradient, GamepadFillPopoverTab::tile,
                                                GamepadFillPopoverTab::image, GamepadFillPopoverTab::solid}) {
            Session::click(popover->tabButton(tab));
            QVERIFY(popover->isVisible());
            QCOMPARE(popover->shownTab(), tab);
            QCOMPARE(Session::visibleWindowCount(), 2);
        }

        // Typed values: a colour, then an opacity; text that is no number changes nothing.
        GamepadSolidFillTab* solid = popover->solidTab();
        typeInto(solid->hexField()->lineEdit(), QStringLiteral("FF8000"));
        QCOMPARE(GamepadColorText::hexText(jumpColor(s)), QStringLiteral("FF8000"));
        typeInto(solid->opacityField()->lineEdit(), QStringLiteral("50"));
        QCOMPARE(jumpColor(s).alpha, 0.5);
        typeInto(solid->opacityField()->lineEdit(), QStringLiteral("inf"));
        QCOMPARE(jumpColor(s).alpha, 0.5);
        typeInto(solid->opacityField()->lineEdit(), QStringLiteral("0x40"));
        QCOMPARE(jumpColor(s).alpha, 0.0);  // the "0" typed on the way, nothing after it
        typeInto(solid->opacityField()->lineEdit(), QStringLiteral("100"));
        QCOMPARE(jumpColor(s).alpha, 1.0);
        QVERIFY(popover->isVisible());
        QCOMPARE(Session::visibleWindowCount(), 2);

        // Closed and opened again, everything fits its window and the plane's corner is the pure hue.
        Session::click(popover->closeButton());
        QCOMPARE(Session::visibleWindowCount(), 1);
        Session::click(row->fields()->swatchButton());
        QCOMPARE(shownPopovers(), QList<GamepadPopoverWindow*>{popover});
        QVERIFY(writeScreen(QStringLiteral("keypad-page-fill-popover")));
        QVERIFY(showsWhole(solid->plane(), popover));
        QVERIFY(showsWhole(solid->opacityField(), popover));
        QVERIFY(showsWhole(solid->hexField(), popover));
        pressVisibleTopRight(solid->plane(), popover);
        const HueSaturationBrightness corner = hueSaturationBrightness(jumpColor(s));
        QVERIFY2(corner.saturation > 0.99 && corner.brightness > 0.99,
                 qPrintable(GamepadColorText::hexText(jumpColor(s))));
        QCOMPARE(GamepadColorText::hexText(jumpColor(s)).left(4), QStringLiteral("FF80"));

        // An oversized image: the error shows in the Image tab, and the header's plus leaves it there.
        QTemporaryDir folder;
        FileDialogDriver chooser;
        chooser.path = folder.filePath(QStringLiteral("large.png"));
        {
            QFile large(chooser.path);
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(3 * 1024 * 1024));
        }
        Session::click(popover->tabButton(GamepadFillPopoverTab::image));
        GamepadImageFillTab* image = popover->imageTab();
        QVERIFY(showsWhole(image->uploadButton(), popover));
        chooser.arm();
        Session::click(image->uploadButton());
        QCOMPARE(chooser.windowsWhileOpen, 3);
        QTRY_COMPARE(image->errorLabel()->text(), QStringLiteral("Choose an image under 2.5 MB."));
        QVERIFY(writeScreen(QStringLiteral("keypad-page-fill-import-error")));
        QVERIFY(showsWhole(image->errorLabel(), popover));
        QCOMPARE(Session::visibleWindowCount(), 2);
        Session::click(popover->addButton());
        QCOMPARE(popover->shownTab(), GamepadFillPopoverTab::image);
        QVERIFY(image->errorLabel()->isVisible());
        QCOMPARE(image->errorLabel()->text(), QStringLiteral("Choose an image under 2.5 MB."));
        QCOMPARE(Session::visibleWindowCount(), 2);
    }

    // The fill popover takes the keys as it opens: Escape closes it at once, each time. Its height follows
    // its content: a stop added and removed again, an import error shown and cleared leave it as high as
    // a popover opened afresh on the same content, and a two-line error lies clear of the preview.
    void fillPopoverFollowsItsContentAndTakesTheKeys() {
        Session s(48771);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        QVERIFY(s.selectControl(kJump));
        auto* row = qobject_cast<GamepadElementFillRow*>(openSection(s, S::selectedElementFill));
        QVERIFY(row);
        GamepadFillPopover* popover = nullptr;
        const auto open = [&] {
            Session::click(row->fields()->swatchButton());
            const QList<GamepadPopoverWindow*> shown = shownPopovers();
            popover = shown.size() == 1 ? qobject_cast<GamepadFillPopover*>(shown.front()) : nullptr;
            return popover && QTest::qWaitForWindowActive(popover);
        };
        // Escape as the platform delivers it: to the window that has the keyboard.
        const auto pressEscape = [] { QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape); };
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY(open());
            QCOMPARE(QGuiApplication::focusWindow(), popover->windowHandle());
            pressEscape();
            QVERIFY(!popover->isVisible());
            QCOMPARE(Session::visibleWindowCount(), 1);
        }
        // As high as the same content opened afresh.
        const auto heightAfterReopening = [&] {
            Session::click(popover->closeButton());
            return open() ? popover->height() : -1;
        };

        QVERIFY(open());
        Session::click(popover->tabButton(GamepadFillPopoverTab::gradient));
        GamepadGradientFillTab* gradient = popover->gradientTab();
        AppFixture::settleLayouts();
        const int twoStops = popover->height();
        QCOMPARE(heightAfterReopening(), twoStops);
        Session::click(gradient->addButton());
        QCOMPARE(gradient->visibleStopCount(), 3);
        QTRY_COMPARE_GT(popover->height(), twoStops);
        QCOMPARE(heightAfterReopening(), popover->height());
        Session::click(gradient->stopRows().at(2).remove);
        QCOMPARE(gradient->visibleStopCount(), 2);
        QTRY_COMPARE(popover->height(), twoStops);

        // A file that is no image: refused with its reason on the red line, below the preview.
        QTemporaryDir folder;
        FileDialogDriver chooser;
        chooser.path = folder.filePath(QStringLiteral("notes.png"));
        {
            QFile notes(chooser.path);
            QVERIFY(notes.open(QIODevice::WriteOnly));
            QVERIFY(notes.write("Shopping list: milk, eggs.\n") > 0);
        }
        Session::click(popover->tabButton(GamepadFillPopoverTab::image));
        GamepadImageFillTab* image = popover->imageTab();
        AppFixture::settleLayouts();
        const int withoutError = popover->height();
        chooser.arm();
        Session::click(image->uploadButton());
        GeistLabel* error = image->errorLabel();
        QTRY_VERIFY(error->isVisible());
        QVERIFY2(error->text().startsWith(QStringLiteral("Could not import image: ")),
                 qPrintable(error->text()));
        QCOMPARE_GE(error->linesForWidth(error->contentsRect().width()).lines.size(), 2);
        QTRY_VERIFY(showsWhole(error, popover));
        QVERIFY(writeScreen(QStringLiteral("keypad-page-fill-two-line-error")));
        QCOMPARE_GE(error->height(), error->heightForWidth(error->width()));
        for (QWidget* sibling : error->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != error && sibling->isVisible())
                QVERIFY2(!sibling->geometry().intersects(error->geometry()),
                         sibling->metaObject()->className());
        }
        const GamepadFillEditorTarget jumpFill = GamepadFillEditorTarget::element(kJump);
        QVERIFY(
            !GamepadFillEditing(s.editor()).currentImageFill(jumpFill, s.editor().editingColorScheme()).data);
        QCOMPARE_GT(popover->height(), withoutError);

        // A picture clears the error: the popover shrinks back.
        FileDialogDriver pictureChooser;
        pictureChooser.path = folder.filePath(QStringLiteral("picture.png"));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(pictureChooser.path));
        pictureChooser.arm();
        Session::click(image->uploadButton());
        QTRY_VERIFY(!error->isVisible());
        QVERIFY(
            GamepadFillEditing(s.editor()).currentImageFill(jumpFill, s.editor().editingColorScheme()).data);
        AppFixture::settleLayouts();
        const int withPicture = popover->height();
        QCOMPARE(heightAfterReopening(), withPicture);
    }

    // In the narrow layout the compact inspector owns the rows: its popover is the only one, and a click
    // in it keeps it open.
    void narrowLayoutOpensOnePopover() {
        Session s(48761);
        QVERIFY(s.start());
        s.window().resize(MacContentView::minimumWindowSize);
        QVERIFY(s.openKeypadPage());
        QTRY_VERIFY(!s.keypadPage().editorView().isWideLayout());
        Session::scrollIntoView(&s.canvas());
        QVERIFY(s.selectControl(kJump));
        auto* row = qobject_cast<GamepadElementFillRow*>(openSection(s, S::selectedElementFill));
        QVERIFY(row);
        Session::click(row->fields()->swatchButton());
        QCOMPARE(Session::visibleWindowCount(), 2);
        QCOMPARE(shownPopovers().size(), 1);
        auto* popover = qobject_cast<GamepadFillPopover*>(shownPopovers().front());
        QVERIFY(popover);
        QCOMPARE(popover->anchor()->window(), &s.window());
        Session::click(popover->tabButton(GamepadFillPopoverTab::tile));
        QCOMPARE(popover->shownTab(), GamepadFillPopoverTab::tile);
        QCOMPARE(Session::visibleWindowCount(), 2);
    }

    // The keypad's background popover: one window; its tabs and the gradient's stop fields take typing,
    // and a stop offset that is no number changes nothing.
    void backgroundPopoverIsOneWindow() {
        Session s(48741);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        auto* section = qobject_cast<GamepadDeviceBackgroundSection*>(openSection(s, S::keypadBackground));
        QVERIFY(section);
        GamepadBackgroundFillRow* row = section->fillRow();
        Session::click(row->fields()->swatchButton());
        QCOMPARE(Session::visibleWindowCount(), 2);
        QCOMPARE(shownPopovers().size(), 1);
        auto* popover = qobject_cast<GamepadFillPopover*>(shownPopovers().front());
        QVERIFY(popover && popover->target().isBackground());

        Session::click(popover->tabButton(GamepadFillPopoverTab::gradient));
        QCOMPARE(popover->shownTab(), GamepadFillPopoverTab::gradient);
        GamepadGradientFillTab* gradient = popover->gradientTab();
        const GamepadFillEditorTarget background = GamepadFillEditorTarget::background();
        const auto stops = [&] {
            return GamepadFillEditing(s.editor())
                .currentGradient(background, s.editor().editingColorScheme())
                .stops;
        };
        QCOMPARE(stops().size(), std::size_t(2));
        QLineEdit* offset = gradient->stopRows().at(1).offset->lineEdit();
        QVERIFY(showsWhole(gradient->stopRows().at(1).opacity, popover));
        typeInto(offset, QStringLiteral("75"));
        QCOMPARE(stops().at(1).offset, 0.75);
        typeInto(offset, QStringLiteral("inf"));
        QCOMPARE(stops().at(1).offset, 0.75);
        QLineEdit* opacity = gradient->stopRows().at(1).opacity->lineEdit();
        typeInto(opacity, QStringLiteral("40"));
        QCOMPARE(stops().at(1).color.alpha, 0.4);
        typeInto(opacity, QStringLiteral("0x40"));
        QCOMPARE(stops().at(1).color.alpha, 0.0);  // the "0" typed on the way, nothing after it
        QVERIFY(popover->isVisible());
        QCOMPARE(Session::visibleWindowCount(), 2);

        Session::click(popover->tabButton(GamepadFillPopoverTab::solid));
        QCOMPARE(popover->shownTab(), GamepadFillPopoverTab::solid);
        QCOMPARE(Session::visibleWindowCount(), 2);
    }

    // A new joystick's knob reads on its face: the accent's strong colour over no fill, kept when the
    // eye hides and shows it. Its popover is one window that takes typing and a drag.
    void thumbstickColourAndPopover() {
        Session s(48751);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        GamepadCustomization document = s.editor().customization();
        document.addJoystick(kStick);
        QCOMPARE(document.customButtons.back().id, kStick);
        document.customButtons.back().layout.accentStyle = GamepadAccentStyle::blue;
        s.editor().placeNewCustomControl(kStick, document);
        s.editor().applyCustomizationChange(document);
        AppFixture::settleLayouts();
        const GamepadControlIdentity stick = GamepadControlIdentity::custom(kStick);
        QVERIFY(s.selectControl(stick));
        auto* fill = qobject_cast<GamepadElementFillRow*>(openSection(s, S::selectedElementFill));
        QVERIFY(fill);
        GamepadThumbstickColorRow* row = fill->thumbstickRow();
        QVERIFY(row->isVisible());
        Session::scrollIntoView(row);
        const QLineEdit* hex = row->fields()->hexEdit();
        QCOMPARE(hex->text(), QStringLiteral("005FF2"));
        Session::click(row->visibilityButton());
        Session::click(row->visibilityButton());
        QCOMPARE(hex->text(), QStringLiteral("005FF2"));
        QCOMPARE(row->fields()->opacityEdit()->text(), QStringLiteral("100"));

        Session::click(row->fields()->swatchButton());
        QCOMPARE(Session::visibleWindowCount(), 2);
        QCOMPARE(shownPopovers().size(), 1);
        auto* popover = qobject_cast<GamepadThumbstickColorPopover*>(shownPopovers().front());
        QVERIFY(popover);
        const auto knob = [&] {
            return GamepadFillEditing(s.editor()).thumbstickColor(stick, s.editor().editingColorScheme());
        };
        typeInto(popover->hexField()->lineEdit(), QStringLiteral("FF8000"));
        QCOMPARE(GamepadColorText::hexText(knob()), QStringLiteral("FF8000"));
        typeInto(popover->opacityField()->lineEdit(), QStringLiteral("inf"));
        QCOMPARE(knob().alpha, 1.0);
        QVERIFY(showsWhole(popover->plane(), popover));
        Session::drag(popover->plane(), popover->plane()->rect().center(), QPoint(0, 0));
        QCOMPARE(GamepadColorText::hexText(knob()), QStringLiteral("FFFFFF"));
        QVERIFY(popover->isVisible());
        QCOMPARE(Session::visibleWindowCount(), 2);
        Session::click(popover->automaticButton());
        QCOMPARE(GamepadColorText::hexText(knob()), QStringLiteral("005FF2"));
        QCOMPARE(Session::visibleWindowCount(), 2);
    }
};

QTEST_MAIN(tst_KeypadPageFills)
#include "tst_KeypadPageFills.moc"
