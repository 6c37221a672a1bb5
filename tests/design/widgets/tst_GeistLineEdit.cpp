/*
 * Checks a text field's sizes, painted colours and placeholder against the design tokens. A small
 * fixture puts one field on a themed window, and each test builds a new one, so no text or scheme
 * carries over. Sizes are read from the widget's properties, while background, border and text are
 * sampled from rendered pixels in both schemes.
 */
#include <QTest>

#include "WidgetProbe.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistScreenBackground.h"

using namespace tavelo;
using Geist::ColorToken;
using Geist::ControlSize;

Q_DECLARE_METATYPE(ControlSize)
Q_DECLARE_METATYPE(ColorScheme)

namespace {

// Members are built in the order they are declared, and each needs the ones before it: the window
// takes the scheme source, the field takes both. Keep that order. The field is a plain pointer
// because the window, its parent, deletes it.
struct Stage {
    explicit Stage(ColorScheme scheme, ControlSize size = ControlSize::medium)
        : schemes(scheme), window(schemes), field(new GeistLineEdit(schemes, size, &window)) {
        window.resize(300, 90);
        // Only the width is forced. The height is the one the field chose for its control size, so
        // the metrics test can still check it.
        field->setGeometry(20, 20, 200, field->height());
    }

    ManualColorSchemeSource schemes;
    GeistScreenBackground window;
    GeistLineEdit* field;
};

}  // namespace

class tst_GeistLineEdit : public QObject {
    Q_OBJECT

private slots:
    void metricsFollowTheControlSize_data() {
        QTest::addColumn<ControlSize>("size");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("textPixels");
        QTest::newRow("small") << ControlSize::small << 32 << 14;
        QTest::newRow("medium") << ControlSize::medium << 40 << 14;
        QTest::newRow("large") << ControlSize::large << 48 << 16;
    }
    void metricsFollowTheControlSize() {
        QFETCH(ControlSize, size);
        QFETCH(int, height);
        QFETCH(int, textPixels);
        Stage stage(ColorScheme::light, size);
        QCOMPARE(stage.field->height(), height);
        QCOMPARE(stage.field->sizeHint().height(), height);
        QCOMPARE(stage.field->font().pixelSize(), textPixels);
        QCOMPARE(stage.field->textMargins(), QMargins(12, 0, 12, 0));
        QVERIFY(!stage.field->hasFrame());
    }

    void paintsItsBackgroundBorderAndText_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::newRow("light") << ColorScheme::light;
        QTest::newRow("dark") << ColorScheme::dark;
    }
    void paintsItsBackgroundBorderAndText() {
        QFETCH(ColorScheme, scheme);
        Stage stage(scheme);
        const QColor window = Geist::color(ColorToken::background100, scheme);
        const QColor inside = Geist::color(ColorToken::background100, scheme);
        // The border token is translucent, so the expected colour is the token blended over the
        // field's fill.
        const QColor border = test::over(Geist::color(ColorToken::grayAlpha400, scheme), inside);
        GeistLineEdit& field = *stage.field;
        COMPARE_COLOR(test::pixelOf(field, QPoint(field.width() / 2, field.height() / 2)), inside);
        COMPARE_COLOR(test::pixelOf(field, QPoint(field.width() / 2, 0)), border);
        COMPARE_COLOR(test::pixelOf(field, QPoint(0, field.height() / 2)), border);
        // The rounded corner leaves the window showing through.
        COMPARE_COLOR(test::pixelOf(field, QPoint(0, 0)), window);

        // Typed text starts after the 12-point padding, in the field's text colour.
        field.setText(QStringLiteral("\u2588\u2588\u2588\u2588"));
        const QColor text = Geist::color(ColorToken::gray1000, scheme);
        // The first solid block starts at 12, so a pixel at 16 falls inside it, while one at 8 is
        // still in the padding and shows the fill.
        COMPARE_COLOR(test::pixelOf(field, QPoint(16, field.height() / 2)), text);
        COMPARE_COLOR(test::pixelOf(field, QPoint(8, field.height() / 2)), inside);
    }

    void placeholderIsFainterThanText() {
        Stage stage(ColorScheme::dark);
        const QPalette colors = stage.field->palette();
        const QColor text = colors.color(QPalette::Text);
        const QColor placeholder = colors.color(QPalette::PlaceholderText);
        COMPARE_COLOR(text, Geist::color(ColorToken::gray1000, ColorScheme::dark));
        // The placeholder shares the text's red, green and blue, and only its lower alpha makes it
        // fainter.
        QCOMPARE(placeholder.rgb(), text.rgb());
        QVERIFY(placeholder.alpha() < text.alpha());
    }
};

QTEST_MAIN(tst_GeistLineEdit)
#include "tst_GeistLineEdit.moc"
