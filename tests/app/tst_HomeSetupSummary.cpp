/*
 * Checks how HomeSetupSummary turns the saved setups and the published layout into what the page
 * shows: the active setup, its appearance, the preview's aspect ratio, the element count and the
 * menu symbols. Two helpers build the input, one a normalized profile with a chosen colour scheme,
 * the other a bare layout that differs from the default only in its frame. The tests share no
 * state, so they can run in any order.
 */
#include <QTest>

#include "app/HomeSetupSummary.h"

using namespace tavelo;

namespace {

// The profile's own id is left as the constructor and normalized() make it; the tests that look up
// or compare setups rely on two calls giving different ids.
GamepadConfigurationProfile setup(const QString& name, GamepadColorSchemePreference scheme) {
    GamepadConfigurationProfile profile;
    profile.name = name;
    profile.customization = GamepadCustomization::makeDefaultKeypad();
    profile.customization.colorSchemePreference = scheme;
    return profile.normalized();
}

GamepadCustomization onFrame(const QString& frameID) {
    GamepadCustomization layout;
    layout.deviceCanvas.frameID = frameID;
    return layout;
}

}  // namespace

class tst_HomeSetupSummary : public QObject {
    Q_OBJECT

private slots:
    void activeSetupFallsBackToTheFirst() {
        const auto a = setup(QStringLiteral("Arcade"), GamepadColorSchemePreference::dark);
        const auto b = setup(QStringLiteral("Editing"), GamepadColorSchemePreference::light);
        QCOMPARE(HomeSetupSummary::activeProfile({a, b}, b.id)->id, b.id);
        // A fresh random id matches neither setup, which stands for a stored choice that no longer
        // exists: the first in the list is used. With an empty list there is nothing to fall back
        // to, so the result is empty even for a valid id.
        QCOMPARE(HomeSetupSummary::activeProfile({a, b}, QUuid::createUuid())->id, a.id);
        QVERIFY(!HomeSetupSummary::activeProfile({}, a.id));
    }

    // Without setups the page shows the published layout as it is, and its appearance.
    void emptyListUsesThePublishedLayout() {
        GamepadCustomization published = onFrame(QStringLiteral("iphone-17-pro-portrait"));
        published.colorSchemePreference = GamepadColorSchemePreference::dark;
        QCOMPARE(HomeSetupSummary::homeLayout(std::nullopt, published), published);
        QCOMPARE(HomeSetupSummary::appearanceText(std::nullopt, published), QStringLiteral("Dark"));
        QCOMPARE(HomeSetupSummary::setupName(std::nullopt), QStringLiteral("Current Setup"));
        QCOMPARE(HomeSetupSummary::summaryLine(0, 0), QStringLiteral("0 elements • 0 saved setups"));
    }

    void appearanceFollowsTheActiveSetup() {
        const auto a = setup(QStringLiteral("Arcade"), GamepadColorSchemePreference::light);
        GamepadCustomization published = GamepadCustomization::makeDefaultKeypad();
        published.colorSchemePreference = GamepadColorSchemePreference::dark;
        // The setup and the published layout carry opposite schemes, so an answer taken from the
        // wrong one cannot pass.
        QCOMPARE(HomeSetupSummary::appearanceText(a, published), QStringLiteral("Light"));
        QCOMPARE(HomeSetupSummary::homeLayout(a, published).colorSchemePreference,
                 GamepadColorSchemePreference::light);
    }

    void aspectRatio_data() {
        QTest::addColumn<QString>("frameID");
        QTest::addColumn<double>("ratio");
        QTest::newRow("landscape default") << QStringLiteral("iphone-17-pro-landscape") << 874.0 / 402.0;
        // The portrait frame is the landscape one turned, 402 / 874 = 0.46, which is raised to the
        // lower limit of 1.35.
        QTest::newRow("portrait floors at 1.35") << QStringLiteral("iphone-17-pro-portrait") << 1.35;
        QTest::newRow("unknown id uses the default frame")
            << QStringLiteral("no such phone") << 874.0 / 402.0;
        QTest::newRow("empty id uses the default frame") << QString() << 874.0 / 402.0;
    }
    void aspectRatio() {
        QFETCH(QString, frameID);
        QFETCH(double, ratio);
        QVERIFY(qFuzzyCompare(HomeSetupSummary::previewAspectRatio(onFrame(frameID)), ratio));
    }

    // The count is taken on the fixed landscape canvas, whatever frame the layout was designed on.
    void elementCountIgnoresTheLayoutsFrame() {
        const qint64 landscape =
            HomeSetupSummary::elementCount(onFrame(QStringLiteral("iphone-17-pro-landscape")), {});
        // Without this check, two counts of zero would compare equal and the test would prove
        // nothing.
        QVERIFY(landscape > 0);
        QCOMPARE(HomeSetupSummary::elementCount(onFrame(QStringLiteral("iphone-17-pro-portrait")), {}),
                 landscape);
    }

    void menuSymbols() {
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
        // All three ids are equal here, so this row fixes the precedence: a match with the second
        // id wins over a match with the third. Only when the second differs does the third give
        // the star, and an id matching neither gets the grid.
        QCOMPARE(HomeSetupSummary::menuSymbol(a, a, a), QStringLiteral("checkmark.circle.fill"));
        QCOMPARE(HomeSetupSummary::menuSymbol(b, a, b), QStringLiteral("star.fill"));
        QCOMPARE(HomeSetupSummary::menuSymbol(c, a, b), QStringLiteral("rectangle.grid.2x2"));
    }
};

QTEST_MAIN(tst_HomeSetupSummary)
#include "tst_HomeSetupSummary.moc"
