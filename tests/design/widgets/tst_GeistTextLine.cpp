/*
 * Checks a one-line text widget that cuts what does not fit and keeps its size whatever it says.
 * The first test sizes a lone line and compares the text it was given with the text it shows. The
 * second puts the line in a real layout beside a neighbour and watches the window for layout
 * requests while the text changes.
 */
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QTest>

#include "design/widgets/GeistTextLine.h"

using namespace tavelo;
using Geist::ColorToken;
using Geist::TypographyToken;

namespace {

const QString ellipsis = QStringLiteral("\u2026");
const QString longEvent = QStringLiteral("iPhone UDP: attack down (⇧⌘K with a summary far too long to fit)");

// Counts the layout requests that reach a widget.
class LayoutRequestCount final : public QObject {
public:
    // Returning false passes the event on, so the window still handles what is being counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
    int count = 0;
};

}  // namespace

class tst_GeistTextLine : public QObject {
    Q_OBJECT

private slots:
    // Text wider than the line is cut at its end with an ellipsis; text that fits is shown whole, on one
    // line.
    void textThatDoesNotFitIsCutWithAnEllipsis_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("shown");  // when not cut
        QTest::newRow("fits") << QStringLiteral("jump down") << 400 << false << QStringLiteral("jump down");
        QTest::newRow("too long") << longEvent << 160 << true << QString();
        QTest::newRow("two lines become one")
            << QStringLiteral("jump\ndown") << 400 << false << QStringLiteral("jump down");
        QTest::newRow("empty") << QString() << 100 << false << QString();
    }
    void textThatDoesNotFitIsCutWithAnEllipsis() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, cut);
        QFETCH(QString, shown);
        ManualColorSchemeSource schemes;
        GeistTextLine line(schemes, TypographyToken::label13);
        // The height hint is taken before a text is set, since it comes from the font alone. The
        // width decides where the text is cut.
        line.resize(width, line.sizeHint().height());
        line.setText(text);
        // The original text stays readable unchanged, line break and all; the cut and the joined
        // lines appear only in shownText().
        QCOMPARE(line.text(), text);
        if (!cut) {
            QCOMPARE(line.shownText(), shown);
            return;
        }
        QVERIFY(line.shownText().endsWith(ellipsis));
        // The ellipsis is a single character, so dropping one leaves the kept part, which must be
        // an exact start of the original.
        QVERIFY(text.startsWith(line.shownText().chopped(1)));
        QVERIFY(QFontMetricsF(line.textFont()).horizontalAdvance(line.shownText()) <= width);
    }

    // A new text, long or short, keeps the size hint and asks the layout for nothing: only the line is
    // repainted, and nothing beside it moves.
    void aNewTextKeepsTheSizeAndAsksNoLayout() {
        ManualColorSchemeSource schemes;
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* line = new GeistTextLine(schemes, TypographyToken::label13, ColorToken::gray1000);
        auto* neighbour = new QWidget;
        neighbour->setMinimumSize(40, 20);
        // The stretch of 1 gives the line the spare width, so a size change in it would also move
        // the neighbour.
        layout->addWidget(line, 1);
        layout->addWidget(neighbour);
        window.resize(300, 60);
        window.show();
        // Showing the window makes the layout run and post requests of its own. They are processed
        // here, before the filter is installed, so they are not counted.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();

        const QSize hint = line->sizeHint();
        const QRect lineGeometry = line->geometry();
        const QRect neighbourGeometry = neighbour->geometry();
        QCOMPARE(hint.height(), qCeil(QFontMetricsF(line->textFont()).height()));
        LayoutRequestCount requests;
        window.installEventFilter(&requests);
        for (const QString& text : {longEvent, QStringLiteral("jump up"), QString()}) {
            line->setText(text);
            // Layout requests are posted and not sent at once, so they must be delivered before
            // the geometry and the count mean anything.
            QCoreApplication::processEvents();
            QCOMPARE(line->sizeHint(), hint);
            QCOMPARE(line->geometry(), lineGeometry);
            QCOMPARE(neighbour->geometry(), neighbourGeometry);
        }
        QCOMPARE(requests.count, 0);
    }
};

QTEST_MAIN(tst_GeistTextLine)
#include "tst_GeistTextLine.moc"
