#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include "AppFixture.h"
#include "PaintWatch.h"
#include "app/HomeDashboardPage.h"
#include "app/MacScreenActions.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"

using namespace tavelo;

namespace {

// How many times the process has each font file mapped: a face maps its file when text in it is first
// measured or drawn (the font list may hold a mapping of its own).
QHash<QString, int> mappedFontFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression fontFile(QStringLiteral(R"((/\S+\.(ttf|otf|ttc|pfb))\s*$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QHash<QString, int> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = fontFile.match(QString::fromUtf8(line));
        if (match.hasMatch())
            ++files[match.captured(1)];
    }
    return files;
}

}  // namespace

// A face once loaded stays for the life of the process: one test per binary.
class tst_FirstFrameFaces : public QObject {
    Q_OBJECT

private slots:
    // Home's first frame, the server not yet listening, leaves the cards that need a listening server
    // unmeasured: the pairing code's face is loaded when the code first shows, not before.
    void theFirstFrameLoadsOnlyTheFacesItShows() {
        AppFixture fixture{47551};
        const std::unique_ptr<MacControllerServer> server = fixture.makeServer();
        MacScreenActions actions(*server);
        HomeDashboardPage home(fixture.schemes, actions);
        home.resize(1100, 800);
        const test::PaintWatch paints([&home](const QWidget& widget) { return widget.window() == &home; });
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QTRY_VERIFY(paints.count() > 0);
        QCoreApplication::processEvents();
        const QHash<QString, int> firstFrame = mappedFontFiles();
        if (firstFrame.isEmpty())
            QSKIP("This system's font files are not mapped into the process.");
        QCOMPARE(home.lowerCard(), HomeLowerCard::quickActions);

        home.quickActionButton(0)->click();
        QVERIFY(AppFixture::waitRunning(*server, true));
        QTRY_COMPARE(home.lowerCard(), HomeLowerCard::connection);
        GeistLabel* code = home.connectionCode();
        const test::PaintWatch codePaints([code](const QWidget& widget) { return &widget == code; });
        QTRY_VERIFY(codePaints.count() > 0);
        const QHash<QString, int> codeShown = mappedFontFiles();
        const bool mappedSince =
            std::any_of(codeShown.keyValueBegin(), codeShown.keyValueEnd(),
                        [&](const auto& file) { return file.second > firstFrame.value(file.first); });
        QVERIFY2(mappedSince, "the pairing code's face was loaded before anything showed it");
    }
};

QTEST_MAIN(tst_FirstFrameFaces)
#include "tst_FirstFrameFaces.moc"
