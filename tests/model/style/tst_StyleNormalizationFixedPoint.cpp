// Normalising a normalised record must change nothing, and what normalisation gives must survive a JSON
// round trip (no number left that JSON cannot carry). Checked over hostile values for every record of the
// style model.
#include <QTest>
#include <limits>

#include "model/style/GamepadAssetLibrary.h"
#include "model/style/GamepadDesignMetadata.h"
#include "model/style/GamepadDeviceCanvas.h"
#include "model/style/GamepadStyleLibrary.h"

using namespace tavelo;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// 1e308 is finite but overflows to infinity once doubled, as hostileColor does. -0.0 equals 0.0,
// so comparing doubles with == would not show a lost sign.
const std::vector<double> hostileNumbers{notANumber, infinity, -infinity, -0.0, -1e308, 1e308, -5, 0.5, 1000};

// Blank, long, cut-on-a-blank, emoji, combining marks, a lone surrogate, line breaks inside.
std::vector<QString> hostileTexts() {
    // One visible character but eight UTF-16 units (2 + 1 + 2 + 1 + 2), because zero-width joiners
    // hold the three emoji together. A cut at an arbitrary unit can split a surrogate pair.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    // Several texts put a blank right behind 47, 63, 79 or 499 letters. Cutting the first of these
    // to 48 leaves a blank at the end; if trimming ran only before the cut, a second pass would
    // remove that blank and change the result. A lone surrogate has no valid UTF-8 form, so it
    // could not come back unchanged from UTF-8 JSON.
    return {QString(),
            QStringLiteral(" \n\t\u3000"),
            QString(700, u'a'),
            QStringLiteral("  ") + QString(31, u'b') + QStringLiteral(" \u00A0 c"),
            QString(47, u'n') + QStringLiteral(" tail"),
            QString(63, u'n') + QStringLiteral("\n tail"),
            QString(79, u'v') + QStringLiteral("  w"),
            QString(499, u'o') + QStringLiteral(" p"),
            family.repeated(120),
            QStringLiteral("e\u0301").repeated(90),
            QStringLiteral("x") + QChar(0xDC00) + QStringLiteral(" y"),
            QStringLiteral("  Neon Blue!  "),
            QStringLiteral("-.-"),
            QStringLiteral("line\nbreak")};
}

GamepadRGBAColor hostileColor(double value) {
    return GamepadRGBAColor{value, -value, value * 2, value};
}

// hostileStateStyle picks from this list by index. The radial gradient has its stops at value and
// -value, so 0.5 gives them in descending order; the linear one has no stops at all.
std::vector<GamepadFillStyle> hostileFills(double value) {
    return {
        GamepadFillStyle(hostileColor(value)),
        GamepadFillStyle(GamepadGradientFill{GamepadGradientType::radial,
                                             value,
                                             {{value, hostileColor(value)}, {-value, hostileColor(-value)}}}),
        GamepadFillStyle(GamepadGradientFill{GamepadGradientType::linear, value, {}}),
        GamepadFillStyle(GamepadTileFill{GamepadTilePattern::checker, hostileColor(value),
                                         hostileColor(-value), value, value, -value,
                                         GamepadTileAlignment::bottom, value})};
}

// fillKind may be any number, since it is reduced modulo 4: 5 selects the radial gradient. The
// divisor must match the length of the hostileFills list, or a new fill is never picked and a
// shorter list is read past its end.
GamepadControlStateStyle hostileStateStyle(double value, std::size_t fillKind) {
    return GamepadControlStateStyle{hostileFills(value)[fillKind % 4],
                                    hostileColor(value),
                                    hostileColor(-value),
                                    value,
                                    hostileColor(value),
                                    value,
                                    value,
                                    -value,
                                    hostileColor(value),
                                    value,
                                    value,
                                    value,
                                    value};
}

// Normal and active get opposite signs and neighbouring fill kinds: fillKind 3 gives normal a tile
// and, through the wrap at 4, active a plain colour. Pressed keeps its defaults, so an ordinary
// state sits beside two hostile ones.
GamepadControlVisualStyle hostileVisualStyle(double value, const QString& text, std::size_t fillKind) {
    GamepadControlVisualStyle style;
    style.normal = hostileStateStyle(value, fillKind);
    style.pressed = GamepadControlStateStyle();
    style.active = hostileStateStyle(-value, fillKind + 1);
    style.icon = GamepadControlIcon{GamepadControlIconSource::text,
                                    text,
                                    GamepadControlIconPlacement::bottom,
                                    value,
                                    hostileColor(value),
                                    GamepadControlIconRenderingMode::original};
    style.hapticFeedback =
        GamepadHapticFeedback{GamepadHapticStyle::none, GamepadHapticPattern::buzz, value, value, value};
    return style;
}

// Expects a record that is already normalised. A failing QVERIFY2 returns from this helper only,
// so the calling test goes on with its next value and is still reported as failed.
template <class T>
void checkRoundTrip(const T& normal) {
    const auto encoded = json::encodeJson(normal);
    QVERIFY2(encoded.ok(), qPrintable(encoded.error()));
    const auto decoded = json::decodeJson<T>(*encoded);
    QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
    QVERIFY(*decoded == normal);
}

// Normalises once and twice; the second pass must give the first result back.
template <class T, class Normalize>
void checkFixedPoint(const T& input, Normalize&& normalize) {
    const auto once = normalize(input);
    // The result may be the record itself or an optional. The branch is chosen at compile time by
    // whether has_value() exists, so one helper serves both kinds.
    if constexpr (requires { once.has_value(); }) {
        // A rejected input passes without any assertion, so a caller that needs something to
        // survive has to verify that itself.
        if (!once)
            return;
        // The second pass runs on the first result, not on the input, which may differ from it. An
        // empty optional here would mean that normalisation rejects its own output.
        const auto twice = normalize(*once);
        QVERIFY(twice.has_value());
        QVERIFY(*twice == *once);
        checkRoundTrip(*once);
    } else {
        QVERIFY(normalize(once) == once);
        checkRoundTrip(once);
    }
}

}  // namespace

class tst_StyleNormalizationFixedPoint : public QObject {
    Q_OBJECT

private slots:
    void iconsHapticsAndVisualStyles() {
        const auto texts = hostileTexts();
        for (std::size_t i = 0; i < hostileNumbers.size(); ++i) {
            const double value = hostileNumbers[i];
            // Nine numbers against fourteen texts: the index never wraps, and only the first nine
            // texts meet a number. The loop over texts below also runs the other five, through
            // textIcon.
            const QString& text = texts[i % texts.size()];
            checkFixedPoint(GamepadHapticFeedback{GamepadHapticStyle::heavy, GamepadHapticPattern::pulse,
                                                  value, -value, value},
                            [](const auto& x) { return x.normalized(); });
            for (std::size_t fillKind = 0; fillKind < 4; ++fillKind) {
                checkFixedPoint(hostileStateStyle(value, fillKind),
                                [](const auto& x) { return x.normalized(); });
                checkFixedPoint(hostileVisualStyle(value, text, fillKind),
                                [](const auto& x) { return x.normalized(); });
            }
        }
        for (const QString& text : texts) {
            checkFixedPoint(GamepadControlIcon::textIcon(text, GamepadControlIconPlacement::leading),
                            [](const auto& x) { return x.normalized(); });
        }
    }

    void styleLibraries() {
        const auto texts = hostileTexts();
        std::vector<GamepadStyleToken> tokens;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Pairs each text with itself and with the one three places on, and swaps the first
            // two fields between the two tokens of a pair. When name equals texts[i], both tokens
            // start with the same texts, so the library holds duplicates.
            for (const QString& name : {texts[i], texts[(i + 3) % texts.size()]}) {
                tokens.push_back(GamepadStyleToken{
                    texts[i],
                    name,
                    {},
                    hostileVisualStyle(hostileNumbers[i % hostileNumbers.size()], name, i)});
                tokens.push_back(
                    GamepadStyleToken{name,
                                      texts[i],
                                      {GamepadCustomControlKind::trigger, GamepadCustomControlKind::button,
                                       GamepadCustomControlKind::trigger},
                                      GamepadControlVisualStyle()});
            }
        }
        const auto normalize = [](const GamepadStyleLibrary& library) {
            return GamepadStyleLibrary{library.normalized()};
        };
        checkFixedPoint(GamepadStyleLibrary{tokens}, normalize);
        checkFixedPoint(GamepadStyleLibrary::empty(), normalize);
        // An empty library is a fixed point too, so a normaliser that dropped every token would
        // pass the checks above.
        QVERIFY(!normalize(GamepadStyleLibrary{tokens}).styles.empty());
    }

    void assetLibraries() {
        const auto texts = hostileTexts();
        std::vector<GamepadAsset> assets;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QString& text = texts[i];
            const QString& other = texts[(i + 5) % texts.size()];
            assets.push_back(GamepadAsset{text, other, text, other, std::nullopt, -qint64(i), text,
                                          GamepadAssetRole::background});
            assets.push_back(GamepadAsset{other, text, std::nullopt, text, QByteArray(int(i), 'd'), 99,
                                          std::nullopt, GamepadAssetRole::icon});
        }
        // One byte above maximumDataSize, to meet the limit from just outside it.
        assets.push_back(GamepadAsset::make(QStringLiteral("big"), QStringLiteral("Big"), std::nullopt,
                                            QString(), QByteArray(GamepadAsset::maximumDataSize + 1, 'b'),
                                            std::nullopt, std::nullopt, GamepadAssetRole::texture));
        const auto normalize = [](const GamepadAssetLibrary& library) {
            return GamepadAssetLibrary{library.normalized()};
        };
        checkFixedPoint(GamepadAssetLibrary{assets}, normalize);
        QVERIFY(!normalize(GamepadAssetLibrary{assets}).assets.empty());
    }

    void designMetadata() {
        const auto texts = hostileTexts();
        const QUuid stick = QUuid::fromString(u"11111111-2222-3333-4444-555555555555");
        const QUuid gone = QUuid::fromString(u"99999999-2222-3333-4444-555555555555");
        const std::vector<GamepadControlIdentity> controls{GamepadControlIdentity::builtin(GameButton::up),
                                                           GamepadControlIdentity::builtin(GameButton::pause),
                                                           GamepadControlIdentity::custom(stick)};
        // Measured against controls, gone and custom2 are unknown, pause comes twice, and up and
        // stick are absent, so one list holds three kinds of mismatch.
        const std::vector<GamepadControlIdentity> stored{
            GamepadControlIdentity::custom(gone), GamepadControlIdentity::builtin(GameButton::pause),
            GamepadControlIdentity::builtin(GameButton::pause),
            GamepadControlIdentity::builtin(GameButton::custom2)};

        // Both passes must see the same controls; with another list the second result could
        // rightly differ.
        const auto normalize = [&](const GamepadDesignMetadata& metadata) {
            return metadata.normalized(controls);
        };
        for (std::size_t i = 0; i < hostileNumbers.size(); ++i) {
            const double value = hostileNumbers[i];
            GamepadDesignMetadata metadata;
            // From the second round on, min + 1 to min + 8 have no exact double form, so JSON code
            // going through a double would alter any such version that normalisation lets through.
            metadata.schemaVersion = std::numeric_limits<qint64>::min() + qint64(i);
            metadata.layerOrder = i % 2 ? stored : std::vector<GamepadControlIdentity>{};
            for (std::size_t t = 0; t < texts.size(); ++t) {
                metadata.groups.push_back(
                    GamepadLayerGroup{QUuid(), texts[t], t % 2 ? stored : controls, true, true});
                metadata.tags.push_back(texts[t]);
                metadata.tags.push_back(texts[(t + i) % texts.size()]);
            }
            // These two tags differ only in their 41st character. If tags are cut to 40 or fewer,
            // they become duplicates only after the cut, so removing duplicates earlier would
            // leave work for the second pass.
            metadata.tags.push_back(QString(40, u'a') + u'1');
            metadata.tags.push_back(QString(40, u'a') + u'2');
            metadata.grid = GamepadEditorGridSettings{true, true, false, value, -value};
            metadata.guides = {{QUuid(), GamepadEditorGuideOrientation::vertical, value}};
            metadata.notes = texts[i % texts.size()];
            checkFixedPoint(metadata, normalize);

            // Checks the order list, notes and grid size again without the crowd of groups and
            // tags, everything else being at its defaults.
            GamepadDesignMetadata quiet;
            quiet.layerOrder = metadata.layerOrder;
            quiet.notes = texts[i % texts.size()];
            quiet.grid.gridSize = value;
            checkFixedPoint(quiet, normalize);
        }
    }

    void deviceCanvases() {
        std::vector<QString> stored = hostileTexts();
        // Near misses of sizes and device names: 1e400 is beyond the range of a double and 1.5.5
        // has two points. Two entries contain characters outside ASCII, so the bytes are read as
        // UTF-8.
        for (const char* text :
             {"1e400x5", "0.5x900", "iPhone14,7", "iphone17proportrait", "custom-1x1-portrait",
              "9999 × 0.0001 landscape", "1.5.5x300", "iPhone Xʀ", ":,:x"})
            stored.push_back(QString::fromUtf8(text));
        for (const QString& text : stored)
            checkFixedPoint(GamepadDeviceCanvas{text}, [](const auto& x) { return x.normalized(); });
    }
};

QTEST_APPLESS_MAIN(tst_StyleNormalizationFixedPoint)
#include "tst_StyleNormalizationFixedPoint.moc"
