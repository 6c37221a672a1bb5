#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>
#include <memory>

#include "design/ColorSchemeSource.h"
#include "design/Geist.h"
#include "editor/EditorTestSupport.h"
#include "editor/GamepadElementCornerCommands.h"
#include "editor/SchemePictureSupport.h"
#include "editor/SliderTestSupport.h"
#include "editor/views/GamepadSlider.h"
#include "editor/views/GamepadSliderRow.h"
#include "support/ContrastRatio.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

const GamepadControlIdentity kJump = GamepadControlIdentity::builtin(GameButton::jump);

QString percentText(double value) {
    return QString::number(std::llround(value * 100)) + QLatin1Char('%');
}

// Whether pixels changed by a contrast of 3:1 or more (what the web's accessibility guidelines ask of a
// focus indicator) close a ring around `centre`: every direction, in steps of 5 degrees, meets one between
// `inner` and `outer` pixels out, inside the picture.
bool ringedAround(const QImage& focused, const QImage& unfocused, QPointF centre, qreal inner, qreal outer) {
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const qreal angle = qDegreesToRadians(qreal(degrees));
        bool met = false;
        for (qreal out = inner; out <= outer && !met; out += 0.5) {
            const QPoint at = (centre + QPointF(std::cos(angle), std::sin(angle)) * out).toPoint();
            if (!focused.rect().contains(at))
                return false;
            met = focused.pixel(at) != unfocused.pixel(at) &&
                  contrastRatio(focused.pixel(at), unfocused.pixel(at)) >= 3.0;
        }
        if (!met)
            return false;
    }
    return true;
}

// The jump button's shadow strength (stored within 0...2) behind a row whose slider reaches 0...4, so a
// drag can go past what the document keeps. Every write the row makes is kept.
struct SliderWindow {
    ManualColorSchemeSource schemes;
    EditorFixture f;
    GamepadElementCornerCommands shadow{*f.editor};
    QList<double> writes;
    QWidget window;
    std::unique_ptr<GamepadSliderRow> row;

    explicit SliderWindow(double stored = 1) {
        GamepadCustomization document = f.editor->customization();
        GamepadButtonCustomization layout = document.layout(GameButton::jump);
        layout.shadowStrength = stored;
        document.setLayout(layout, GameButton::jump);
        f.editor->applyCustomizationChange(document);
        f.undo.stack().clear();
        row = std::make_unique<GamepadSliderRow>(
            *f.editor, schemes, GamepadSliderRow::Look::inspector, QStringLiteral("Shadow"), 0, 4,
            GamepadMetricBinding{[this] { return shadow.shadowStrength(kJump); },
                                 [this](double value) {
                                     writes.append(value);
                                     shadow.setShadowStrength(kJump, value);
                                 }},
            &percentText);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(row.get());
        window.resize(300, 60);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }

    GamepadSlider* slider() const { return row->slider(); }
    double stored() const { return shadow.shadowStrength(kJump); }
    int steps() const { return f.undo.stack().count(); }
};

}  // namespace

// The one slider row of the inspector, the output editors and the fill tabs over a real editor and its
// undo history: what a drag, a click and a key write, how many steps they leave, and what the row shows.
class tst_GamepadSliderRow : public QObject {
    Q_OBJECT

private slots:
    // Reached by the keyboard, the slider shows a ring around its knob, whole at either end of the track,
    // in light and in dark; a click that gives it the focus shows none.
    void theKeyboardFocusRingsTheKnob() {
        SliderWindow w;
        GamepadSlider* slider = w.slider();
        const qreal scale = slider->devicePixelRatioF();
        const auto look = [slider] { return slider->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        w.window.setAutoFillBackground(true);
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            w.schemes.setColorScheme(scheme);
            // On the inspector's background, as the slider shows in the window.
            QPalette background = w.window.palette();
            background.setColor(QPalette::Window, Geist::color(Geist::ColorToken::background100, scheme));
            w.window.setPalette(background);
            for (const double value : {0.0, 1.0, 4.0}) {
                slider->setValue(value);
                slider->clearFocus();
                const QImage unfocused = look();
                slider->setFocus(Qt::TabFocusReason);
                QVERIFY(slider->hasFocus());
                // The knob is 14 points across; its ring lies within 3 points around it.
                QVERIFY2(ringedAround(look(), unfocused, QPointF(slider->pointOf(value)) * scale, 7 * scale,
                                      10 * scale),
                         qPrintable(QStringLiteral("at %1").arg(value)));
                slider->clearFocus();
                slider->setFocus(Qt::MouseFocusReason);
                QVERIFY(slider->hasFocus());
                QCOMPARE(look(), unfocused);
            }
        }
    }

    // Every value a drag passes is in the document at once (the canvas and the phone follow it); the
    // whole drag is one step, undone in one go, and its end asks for the writes to be made durable.
    void aDragWritesAsItGoesAndIsOneStep() {
        SliderWindow w;
        GamepadSlider* slider = w.slider();
        QTest::mousePress(slider, Qt::LeftButton, {}, slider->pointOf(0.5));
        QCOMPARE(w.stored(), slider->value());
        for (const double value : {1.0, 1.5, 2.0}) {
            QTest::mouseMove(slider, slider->pointOf(value));
            QCOMPARE(w.stored(), slider->value());
        }
        QVERIFY(w.f.editor->isInContinuousEdit());
        QCOMPARE(w.f.host.gestureEnds, 0);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->pointOf(2.0));
        QCOMPARE(w.writes.size(), 4);
        QCOMPARE(w.stored(), 2.0);
        QCOMPARE(w.steps(), 1);
        QCOMPARE(w.f.undo.stack().undoText(), QStringLiteral("Edit Keypad"));
        QCOMPARE(w.f.host.gestureEnds, 1);
        QVERIFY(!w.f.editor->isInContinuousEdit());

        w.f.undo.stack().undo();
        QCOMPARE(w.stored(), 1.0);
        w.row->refresh();
        QCOMPARE(w.row->valueText(), QStringLiteral("100%"));
        QCOMPARE(slider->value(), 1.0);

        // The next drag is a step of its own.
        dragSlider(slider, {0.25, 0.0});
        QCOMPARE(w.stored(), 0.0);
        QCOMPARE(w.steps(), 1);
        QCOMPARE(w.f.undo.stack().index(), 1);
    }

    // The text shows the value as stored: past the document's maximum the knob follows the pointer while
    // the drag lasts and then comes back to what was kept.
    void theTextShowsTheStoredValue() {
        SliderWindow w;
        QCOMPARE(w.row->valueText(), QStringLiteral("100%"));
        GamepadSlider* slider = w.slider();
        QTest::mousePress(slider, Qt::LeftButton, {}, slider->pointOf(1));
        QTest::mouseMove(slider, slider->pointOf(4));
        QCOMPARE(w.writes.last(), 4.0);
        QCOMPARE(w.stored(), 2.0);
        QCOMPARE(w.row->valueText(), QStringLiteral("200%"));
        QCOMPARE(slider->value(), 4.0);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->pointOf(4));
        QCOMPARE(slider->value(), 2.0);

        // A change from elsewhere (the canvas, an undo) shows once the owner refreshes.
        w.shadow.setShadowStrength(kJump, 0.125);
        w.row->refresh();
        QCOMPARE(w.row->valueText(), QStringLiteral("13%"));
        QCOMPARE(slider->value(), 0.125);
    }

    // Keys step the focused slider; each key is a step of its own.
    void keysStepTheValue_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("stored");
        QTest::newRow("right: 1% of the range") << int(Qt::Key_Right) << 1.04;
        QTest::newRow("up") << int(Qt::Key_Up) << 1.04;
        QTest::newRow("left") << int(Qt::Key_Left) << 0.96;
        QTest::newRow("down") << int(Qt::Key_Down) << 0.96;
        QTest::newRow("page up: 10%") << int(Qt::Key_PageUp) << 1.4;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0.6;
        QTest::newRow("home") << int(Qt::Key_Home) << 0.0;
        QTest::newRow("end: clamped by the document") << int(Qt::Key_End) << 2.0;
    }
    void keysStepTheValue() {
        QFETCH(int, key);
        QFETCH(double, stored);
        SliderWindow w;
        w.slider()->setFocus();
        QTest::keyClick(w.slider(), Qt::Key(key));
        QCOMPARE(w.stored(), stored);
        QCOMPARE(w.row->valueText(), percentText(stored));
        QCOMPARE(w.steps(), 1);
        QTest::keyClick(w.slider(), Qt::Key(key));
        QCOMPARE(w.steps(), key == Qt::Key_Home || key == Qt::Key_End ? 1 : 2);
        QCOMPARE(w.f.host.gestureEnds, 0);
    }

    // A screen reader finds the slider by the row's title with its value in its range; a value it sets
    // is the user's own change: written, one step, shown in the row's text.
    void aScreenReaderReadsAndSetsTheValue() {
        SliderWindow w;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.slider());
        QCOMPARE(iface->role(), QAccessible::Slider);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Shadow"));
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), 1.0);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 4.0);
        value->setCurrentValue(1.5);
        QCOMPARE(w.stored(), 1.5);
        QCOMPARE(w.steps(), 1);
        QCOMPARE(w.row->valueText(), percentText(1.5));
        QCOMPARE(value->currentValue().toDouble(), 1.5);
    }

    // What changes nothing records nothing: a press on the knob, a key at the end of the range, and a drag
    // past what the document keeps (it writes, but the document stays as it was).
    void movesThatChangeNothingRecordNothing() {
        SliderWindow w(2);
        GamepadSlider* slider = w.slider();
        dragSlider(slider, {2});
        w.slider()->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(w.steps(), 1);
        w.f.undo.stack().clear();
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(w.steps(), 1);
        const int ends = w.f.host.gestureEnds;
        dragSlider(slider, {3, 4});
        QCOMPARE(w.stored(), 2.0);
        QCOMPARE(w.steps(), 1);
        QCOMPARE(w.f.host.gestureEnds, ends);
        QVERIFY(!w.writes.isEmpty());
    }

    // A drag cut short (the slider hidden or disabled, the row deleted) ends the grouping, so the next
    // change is its own step again.
    void aDragCutShortEndsItsStep_data() {
        QTest::addColumn<QString>("cut");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("disabled") << "disabled";
        QTest::newRow("deleted") << "deleted";
    }
    void aDragCutShortEndsItsStep() {
        QFETCH(QString, cut);
        SliderWindow w;
        GamepadSlider* slider = w.slider();
        QTest::mousePress(slider, Qt::LeftButton, {}, slider->pointOf(0.5));
        QTest::mouseMove(slider, slider->pointOf(0.25));
        if (cut == QLatin1String("hidden"))
            w.row->hide();
        else if (cut == QLatin1String("disabled"))
            w.row->setEnabled(false);
        else
            w.row.reset();
        QVERIFY(!w.f.editor->isInContinuousEdit());
        QCOMPARE(w.f.host.gestureEnds, 1);
        QCOMPARE(w.steps(), 1);
        w.shadow.setShadowStrength(kJump, 1.5);
        QCOMPARE(w.steps(), 2);
    }

    // The three looks in both schemes, written into the build folder to be looked at.
    void writesTheLooksInBothSchemes() {
        ManualColorSchemeSource schemes;
        EditorFixture f;
        double shadow = 0.45;
        double angle = 135;
        QWidget sheet;
        auto* layout = new QVBoxLayout(&sheet);
        layout->setSpacing(12);
        const GamepadMetricBinding shadowBinding{[&] { return shadow; }, [&](double v) { shadow = v; }};
        const GamepadMetricBinding angleBinding{[&] { return angle; }, [&](double v) { angle = v; }};
        auto* power = new GamepadSliderRow(*f.editor, schemes, GamepadSliderRow::Look::inspector,
                                           QStringLiteral("Power"), 0, 1, shadowBinding, &percentText);
        auto* sensitivity =
            new GamepadSliderRow(*f.editor, schemes, GamepadSliderRow::Look::inspector,
                                 QStringLiteral("Sensitivity"), 0, 1, shadowBinding, &percentText);
        const int titleWidth = std::max(power->titleWidthHint(), sensitivity->titleWidthHint());
        power->setTitleWidth(titleWidth);
        sensitivity->setTitleWidth(titleWidth);
        layout->addWidget(power);
        layout->addWidget(sensitivity);
        layout->addWidget(new GamepadSliderRow(*f.editor, schemes, GamepadSliderRow::Look::fill,
                                               QStringLiteral("Spacing X"), 0, 1, shadowBinding,
                                               &percentText));
        layout->addWidget(new GamepadSliderRow(
            *f.editor, schemes, GamepadSliderRow::Look::stacked, QStringLiteral("Angle"), 0, 360,
            angleBinding, [](double degrees) { return QStringLiteral("%1°").arg(std::llround(degrees)); }));
        auto* disabled = new GamepadSliderRow(*f.editor, schemes, GamepadSliderRow::Look::inspector,
                                              QStringLiteral("Off"), 0, 1, shadowBinding, &percentText);
        disabled->setEnabled(false);
        layout->addWidget(disabled);
        sheet.resize(320, sheet.sizeHint().height());
        sheet.layout()->activate();
        QVERIFY(writeBothSchemes(sheet, schemes, QStringLiteral("slider-rows.png")));
        // Rows lined up in one editor start their sliders at one edge.
        QCOMPARE(power->slider()->x(), sensitivity->slider()->x());
    }
};

QTEST_MAIN(tst_GamepadSliderRow)
#include "tst_GamepadSliderRow.moc"
