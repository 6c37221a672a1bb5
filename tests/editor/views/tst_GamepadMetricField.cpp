#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "design/ColorSchemeSource.h"
#include "design/Geist.h"
#include "editor/SchemePictureSupport.h"
#include "editor/views/GamepadInspectorMetricField.h"
#include "editor/views/GamepadMetricBox.h"
#include "editor/views/GamepadMetricField.h"
#include "editor/views/GamepadMetricTextField.h"
#include "support/FocusRingPixels.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

// The number a field edits, stored as its creator would: clamped into 0...500. Every write the field
// makes is kept, before the clamp.
struct StoredNumber {
    double value = 12.6;
    QList<double> writes;

    GamepadMetricBinding binding() {
        return {[this] { return value; },
                [this](double typed) {
                    writes.append(typed);
                    value = std::clamp(typed, 0.0, 500.0);
                }};
    }
};

enum class FieldKind { rounded, inspector };

// A window holding one field and a plain line edit that can take the focus away from it.
struct FieldWindow {
    ManualColorSchemeSource schemes;
    StoredNumber number;
    QWidget window;
    QWidget* field = nullptr;
    GamepadMetricTextField* text = nullptr;
    QLineEdit* elsewhere = new QLineEdit;

    explicit FieldWindow(FieldKind kind) {
        auto* layout = new QVBoxLayout(&window);
        if (kind == FieldKind::rounded) {
            auto* rounded = new GamepadMetricField(schemes, QStringLiteral("Width"), QStringLiteral("pt"),
                                                   number.binding());
            text = rounded->textField();
            field = rounded;
        } else {
            auto* inspector = new GamepadInspectorMetricField(schemes, QStringLiteral("X"),
                                                              QStringLiteral("pt"), 2, number.binding());
            text = inspector->textField();
            field = inspector;
        }
        layout->addWidget(field);
        layout->addWidget(elsewhere);
        window.resize(260, 140);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
        elsewhere->setFocus();
    }

    bool focusField() {
        text->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([this] { return text->hasFocus(); });
    }
    bool leaveField() {
        elsewhere->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([this] { return !text->hasFocus(); });
    }
    // Selects everything and deletes it, as a user would before typing a new number.
    void clearByHand() {
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Backspace);
    }
};

}  // namespace

Q_DECLARE_METATYPE(FieldKind)
Q_DECLARE_METATYPE(tavelo::ColorScheme)

// The two number fields of the inspector: what typing writes, when the text is rewritten, and their look.
class tst_GamepadMetricField : public QObject {
    Q_OBJECT

private slots:
    // Each keystroke that leaves a number writes it at once; other texts write nothing. Return shows the
    // stored value, formatted as the field formats it; an edit that ends on a text that is no number puts
    // back the value from before it, even where its first characters were one.
    void typingWritesEachNumberAndReturnShowsTheStoredValue_data() {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<double>>("writes");
        QTest::addColumn<QString>("shownAfterReturn");
        const auto rounded = FieldKind::rounded;
        const auto inspector = FieldKind::inspector;
        using L = QList<double>;
        QTest::newRow("digits") << rounded << "12" << L{1, 12} << "12";
        QTest::newRow("fraction rounds when shown") << rounded << "12.4" << L{1, 12, 12, 12.4} << "12";
        QTest::newRow("comma is dropped") << rounded << "1,5" << L{1, 1, 15} << "15";
        QTest::newRow("cleared") << rounded << "" << L{} << "13";
        QTest::newRow("lone minus") << rounded << "-" << L{} << "13";
        QTest::newRow("letters") << rounded << "abc" << L{} << "13";
        QTest::newRow("nan") << rounded << "nan" << L{} << "13";
        QTest::newRow("inf") << rounded << "inf" << L{} << "13";
        QTest::newRow("hex float") << rounded << "0x1p3" << L{0} << "13";
        QTest::newRow("unit is not read") << rounded << "24pt" << L{2, 24} << "13";
        QTest::newRow("exponent, clamped by the binding") << rounded << "1e3" << L{1, 1000} << "500";
        QTest::newRow("inspector: unit with blank") << inspector << "24 pt" << L{2, 24, 24, 24} << "24";
        QTest::newRow("inspector: px") << inspector << "24px" << L{2, 24, 24} << "24";
        QTest::newRow("inspector: fraction digits")
            << inspector << "10.125" << L{1, 10, 10, 10.1, 10.12, 10.125} << "10.13";
        QTest::newRow("inspector: two points") << inspector << "1.2.3" << L{1, 1, 1.2} << "12.6";
        QTest::newRow("inspector: thousands mark") << inspector << "1'234.5" << L{1} << "12.6";
        QTest::newRow("inspector: letters after a number") << inspector << "5x" << L{5} << "12.6";
        QTest::newRow("inspector: nan") << inspector << "nan" << L{} << "12.6";
    }
    void typingWritesEachNumberAndReturnShowsTheStoredValue() {
        QFETCH(FieldKind, kind);
        QFETCH(QString, typed);
        QFETCH(QList<double>, writes);
        QFETCH(QString, shownAfterReturn);
        FieldWindow w(kind);
        QVERIFY(w.focusField());
        QVERIFY(w.number.writes.isEmpty());
        w.clearByHand();
        QTest::keyClicks(w.text, typed);
        QCOMPARE(w.number.writes, writes);
        QCOMPARE(w.text->text(), typed);
        QTest::keyClick(w.text, Qt::Key_Return);
        QCOMPARE(w.text->text(), shownAfterReturn);
        QVERIFY(w.text->hasFocus());
    }

    // Outside changes show only while the user is not typing; focusing shows the value without writing
    // it (a rounded text must not round the value); leaving the field commits what it holds.
    void outsideChangesWaitWhileTheFieldIsFocused() {
        FieldWindow w(FieldKind::rounded);
        QCOMPARE(w.text->text(), QStringLiteral("13"));
        w.number.value = 40.2;
        w.text->refreshFromValue();
        QCOMPARE(w.text->text(), QStringLiteral("40"));

        // Passing through the field writes nothing, though it shows the value rounded.
        QVERIFY(w.focusField());
        QVERIFY(w.leaveField());
        QVERIFY(w.focusField());
        QTest::keyClick(w.text, Qt::Key_Return);
        QVERIFY(w.number.writes.isEmpty());
        QCOMPARE(w.number.value, 40.2);
        w.clearByHand();
        QTest::keyClicks(w.text, QStringLiteral("7"));
        w.number.value = 99;  // an undo or a canvas drag meanwhile
        w.text->refreshFromValue();
        QCOMPARE(w.text->text(), QStringLiteral("7"));

        QTest::keyClicks(w.text, QStringLiteral("x"));
        QVERIFY(w.leaveField());
        QCOMPARE(w.text->text(), QStringLiteral("99"));
        QCOMPARE(w.number.writes, (QList<double>{7}));

        w.number.value = 3;
        w.text->refreshFromValue();
        QCOMPARE(w.text->text(), QStringLiteral("3"));
    }

    // A field too narrow for its number shows where the number begins while it rests ("141.2", never
    // "41.2"); while typed in it follows the cursor as any line edit does.
    void aNarrowFieldAtRestShowsTheStartOfItsText_data() {
        QTest::addColumn<FieldKind>("kind");
        QTest::newRow("rounded") << FieldKind::rounded;
        QTest::newRow("inspector") << FieldKind::inspector;
    }
    void aNarrowFieldAtRestShowsTheStartOfItsText() {
        QFETCH(FieldKind, kind);
        FieldWindow w(kind);
        w.text->setFixedWidth(w.text->fontMetrics().horizontalAdvance(QStringLiteral("14")));
        auto cursorX = [&w] { return w.text->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(); };
        auto showsStart = [&w, cursorX] {
            (void)w.text->grab();  // the line edit scrolls to its cursor when it paints
            return w.text->cursorPosition() == 0 && cursorX() < w.text->width() / 2;
        };
        w.number.value = 141.2;
        w.text->refreshFromValue();
        QVERIFY(showsStart());

        QVERIFY(w.focusField());
        w.clearByHand();
        QTest::keyClicks(w.text, QStringLiteral("1412"));
        QCOMPARE(w.text->cursorPosition(), 4);
        QVERIFY(w.leaveField());
        QCOMPARE(w.text->text(), QStringLiteral("500"));
        QVERIFY(showsStart());
    }

    void arrowKeysStepTheValue_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 13.6 << "13.6";
        QTest::newRow("down") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << 11.6 << "11.6";
        QTest::newRow("shift up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 22.6
                                  << "22.6";
        QTest::newRow("shift down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2.6
                                    << "2.6";
    }
    void arrowKeysStepTheValue() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        FieldWindow w(FieldKind::inspector);
        QVERIFY(w.focusField());
        QTest::keyClick(w.text, Qt::Key(key), modifiers);
        QCOMPARE(w.number.value, stored);
        QCOMPARE(w.text->text(), shown);
    }

    // Reached by the keyboard, a field shows the kit's ring around its whole box, in light and in dark.
    void theKeyboardFocusRingsTheBox_data() {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<ColorScheme>("scheme");
        for (const FieldKind kind : {FieldKind::rounded, FieldKind::inspector}) {
            for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
                QTest::addRow("%s, %s", kind == FieldKind::rounded ? "rounded" : "inspector",
                              scheme == ColorScheme::light ? "light" : "dark")
                    << kind << scheme;
        }
    }
    void theKeyboardFocusRingsTheBox() {
        QFETCH(FieldKind, kind);
        QFETCH(ColorScheme, scheme);
        FieldWindow w(kind);
        w.schemes.setColorScheme(scheme);
        QWidget* box = w.field->findChild<GamepadMetricBox*>();
        QVERIFY(box);
        const auto look = [box] { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage unfocused = look();
        w.text->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([&w] { return w.text->hasFocus(); }));
        // Tab selects the text; the selection is no ring, so it must not stand in for one.
        w.text->deselect();
        const QString problem = missingRing(look(), unfocused, box->devicePixelRatioF());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The inspector field's border: blue and 1.25 wide while typed in, grey and 1 wide otherwise.
    void inspectorBorderFollowsTheFocus() {
        FieldWindow w(FieldKind::inspector);
        auto* field = static_cast<GamepadInspectorMetricField*>(w.field);
        QCOMPARE(field->box()->border(), Geist::color(Geist::ColorToken::grayAlpha300, ColorScheme::light));
        QCOMPARE(field->box()->borderWidth(), 1.0);
        QVERIFY(w.focusField());
        QCOMPARE(field->box()->border(), Geist::color(Geist::ColorToken::blue700, ColorScheme::light));
        QCOMPARE(field->box()->borderWidth(), 1.25);
        w.schemes.setColorScheme(ColorScheme::dark);
        QCOMPARE(field->box()->border(), Geist::color(Geist::ColorToken::blue700, ColorScheme::dark));
        QCOMPARE(field->box()->fill(), Geist::color(Geist::ColorToken::gray100, ColorScheme::dark));
        QVERIFY(w.leaveField());
        QCOMPARE(field->box()->border(), Geist::color(Geist::ColorToken::grayAlpha300, ColorScheme::dark));
        QCOMPARE(field->box()->borderWidth(), 1.0);
        QCOMPARE(w.text->accessibleName(), QStringLiteral("X"));
    }

    void writesTheFieldsInBothSchemes() {
        ManualColorSchemeSource schemes;
        StoredNumber width;
        StoredNumber x;
        x.value = 10.125;
        QWidget sheet;
        auto* layout = new QVBoxLayout(&sheet);
        layout->addWidget(new GamepadMetricField(schemes, QStringLiteral("Canvas Width"),
                                                 QStringLiteral("pt"), width.binding()));
        layout->addWidget(new GamepadInspectorMetricField(schemes, QStringLiteral("X"), QStringLiteral("pt"),
                                                          2, x.binding()));
        layout->addWidget(new GamepadInspectorMetricField(schemes, QStringLiteral("Rotation"), std::nullopt,
                                                          0, x.binding()));
        sheet.resize(280, sheet.sizeHint().height());
        sheet.layout()->activate();
        QVERIFY(writeBothSchemes(sheet, schemes, QStringLiteral("metric-fields.png")));
    }
};

QTEST_MAIN(tst_GamepadMetricField)
#include "tst_GamepadMetricField.moc"
