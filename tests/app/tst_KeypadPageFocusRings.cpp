#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <cmath>

#include "MainWindowSession.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadToolbarButton.h"
#include "support/FocusRingPixels.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace Qt::StringLiterals;

namespace {

// Where a stop's ring may show, in its window: the stop with 4 points around it and its parent, which
// draws the frame of some controls (a text field's box).
QRect ringArea(const QWidget* stop) {
    const QWidget* window = stop->window();
    QRect area = QRect(stop->mapTo(window, QPoint(0, 0)), stop->size()).adjusted(-4, -4, 4, 4);
    if (const QWidget* parent = stop->parentWidget(); parent && !parent->isWindow())
        area |= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return area & window->rect();
}

QImage look(QWidget* window, const QRect& area) {
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The focused looks side by side, for a person to look at.
void writeSheet(const std::vector<QImage>& shots, const QString& name) {
    constexpr int cell = 320;
    constexpr int columns = 6;
    const int rows = int((shots.size() + columns - 1) / columns);
    QImage sheet(columns * cell, std::max(rows, 1) * cell, QImage::Format_RGB32);
    sheet.fill(Qt::gray);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const QImage shot =
            shots[i].width() > cell - 8 || shots[i].height() > cell - 8
                ? shots[i].scaled(cell - 8, cell - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : shots[i];
        painter.drawImage(int(i % columns) * cell + 4, int(i / columns) * cell + 4, shot);
    }
    painter.end();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name + u".png"_s);
    QVERIFY2(sheet.save(path), qPrintable(path));
    qInfo("%s", qPrintable(path));
}

// A person at the keyboard in the main window: Tab goes round every stop of the window once, from the
// Setup Guide button back to it, and each stop shows a ring while it has the focus.
class FocusWalk {
public:
    explicit FocusWalk(MainWindowSession& session) : m_session(session) {}

    QWidget* guide() const {
        MacContentView& window = m_session.window();
        return window.toolbar()->widgetForAction(window.setupGuideAction());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        MainWindowSession::pressKey(&m_session.window(), key, modifiers);
    }

    bool tabToGuide() const {
        return m_session.pressUntil([this] { return QApplication::focusWidget() == guide(); });
    }

    // Tab round the window from the Setup Guide back to it, running `atStop` at each stop it reaches.
    template <class AtStop>
    bool round(const AtStop& atStop) {
        if (!tabToGuide())
            return false;
        for (int presses = 0; presses < 400; ++presses) {
            press(Qt::Key_Tab);
            QWidget* stop = QApplication::focusWidget();
            if (stop == guide())
                return true;
            atStop(stop);
        }
        return false;
    }

    // One round that compares each stop's look while it has the focus with its look once the focus is
    // taken away (and then given back). Returns the stops that show no ring; the focused looks go to
    // `shots`, the stops' names to `visited`.
    QStringList checkRound(std::vector<QImage>& shots, QStringList& visited) {
        MacContentView& window = m_session.window();
        const qreal scale = window.devicePixelRatioF();
        QStringList failures;
        if (!tabToGuide())
            return {u"the Setup Guide was never reached"_s};
        for (int presses = 0; presses < 400; ++presses) {
            QWidget* stop = QApplication::focusWidget();
            if (!stop)
                return failures << u"the focus went nowhere"_s;
            visited << MainWindowSession::describe(stop);
            const QRect area = ringArea(stop);
            // Tab selects a field's text; the selection is no ring, so it must not stand in for one.
            if (auto* field = qobject_cast<QLineEdit*>(stop))
                field->deselect();
            const QImage focused = look(&window, area);
            stop->clearFocus();
            const QImage unfocused = look(&window, area);
            stop->setFocus(Qt::TabFocusReason);
            if (const QString problem = missingRing(focused, unfocused, scale); !problem.isEmpty())
                failures << MainWindowSession::describe(stop) + u": "_s + problem;
            shots.push_back(focused);
            press(Qt::Key_Tab);
            if (QApplication::focusWidget() == guide())
                return failures;
        }
        return failures << u"the focus never came back to the Setup Guide"_s;
    }

private:
    MainWindowSession& m_session;
};

bool containsClass(const QStringList& visited, const QString& className) {
    return std::any_of(visited.begin(), visited.end(), [&](const QString& stop) {
        return stop == className || stop.startsWith(className + u' ');
    });
}

}  // namespace

class KeypadPageFocusRingsTest : public QObject {
    Q_OBJECT

private slots:
    // Every Tab stop of the window shows where the focus is, in light and in dark: on Home, and on the
    // Keypad page with a control's Output, Element, Fill, Position and Layout sections open. Reached as a
    // person does, with key events alone: Tab to the sidebar, Down to the page, Return on the sections'
    // headers.
    void everyStopShowsARing() {
        MainWindowSession session(49781);
        QVERIFY(session.start());
        MacContentView& window = session.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        FocusWalk walk(session);

        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            session.fixture().schemes.setColorScheme(scheme);
            QCoreApplication::processEvents();
            const QString schemeName = scheme == ColorScheme::light ? u"light"_s : u"dark"_s;

            QVERIFY(session.showSectionByKeys(MacSidebarSection::home));
            std::vector<QImage> homeShots;
            QStringList homeStops;
            const QStringList homeFailures = walk.checkRound(homeShots, homeStops);
            writeSheet(homeShots, u"focus-rings-home-"_s + schemeName);
            QVERIFY2(homeFailures.isEmpty(), qPrintable(homeFailures.join(u"\n"_s)));
            QVERIFY2(containsClass(homeStops, u"tavelo::HomeDashboardPage"_s),
                     qPrintable(homeStops.join(u", "_s)));

            // The Keypad page: a first round selects the canvas's controls one by one, leaving the last
            // one selected, and opens its sections on the way.
            QVERIFY(session.showSectionByKeys(MacSidebarSection::gamepad));
            QTRY_VERIFY(session.keypadPage().isVisible());
            AppFixture::settleLayouts();
            const QStringList sections{u"Output"_s, u"Element"_s, u"Fill"_s, u"Position"_s, u"Layout"_s};
            QStringList opened;
            QVERIFY(walk.round([&](QWidget* stop) {
                for (const QString& section : sections) {
                    if (stop->accessibleName() == u"Collapse "_s + section + u" inspector section"_s)
                        opened << section;
                    if (stop->accessibleName() != u"Expand "_s + section + u" inspector section"_s)
                        continue;
                    walk.press(Qt::Key_Return);
                    opened << section;
                    QWidget* header = stop;
                    while (header && !qobject_cast<GamepadInspectorSection*>(header))
                        header = header->parentWidget();
                    QVERIFY(header);
                    QTRY_COMPARE(static_cast<GamepadInspectorSection*>(header)->revealedFraction(), 1.0);
                    AppFixture::settleLayouts();
                }
            }));
            QCOMPARE(opened, sections);
            QVERIFY(session.editor().isControlSelectionActive());

            std::vector<QImage> keypadShots;
            QStringList keypadStops;
            const QStringList keypadFailures = walk.checkRound(keypadShots, keypadStops);
            writeSheet(keypadShots, u"focus-rings-keypad-"_s + schemeName);
            QVERIFY2(keypadFailures.isEmpty(), qPrintable(keypadFailures.join(u"\n"_s)));
            // The kinds of stop that once showed nothing were all among them.
            for (const QString& kind :
                 {u"QToolButton"_s, u"tavelo::MacSidebarList"_s, u"tavelo::GamepadToolbarButton"_s,
                  u"tavelo::GeistSegmentedControl"_s, u"tavelo::GeistMenuPicker"_s,
                  u"tavelo::MacKeyBindingRecorderField"_s, u"tavelo::GeistCheckboxToggle"_s,
                  u"tavelo::GamepadFillSwatch"_s, u"tavelo::GamepadFillSymbolButton"_s,
                  u"tavelo::GeistLineEdit"_s, u"tavelo::GamepadLayerSelectButton"_s,
                  u"tavelo::GamepadMetricTextField"_s})
                QVERIFY2(containsClass(keypadStops, kind),
                         qPrintable(kind + u" was not reached: "_s + keypadStops.join(u", "_s)));
            const auto* toolbar =
                session.keypadPage().editorView().canvasColumn()->findChild<GamepadCanvasToolbar*>();
            QVERIFY(toolbar && toolbar->selectButton()->isActive());
        }
    }
};

QTEST_MAIN(KeypadPageFocusRingsTest)
#include "tst_KeypadPageFocusRings.moc"
