// The font configuration loaded ahead on a thread of its own is the one the application's fonts come from,
// also when the application asks for fonts while the loading still runs.

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

#include "platform/FontConfigurationPreload.h"

using namespace tavelo;

namespace {

// Every family fontconfig itself lists for this process.
QStringList fontconfigFamilies() {
    FcPattern* everything = FcPatternCreate();
    FcObjectSet* familyOnly = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, everything, familyOnly);
    QStringList families;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            families << QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(familyOnly);
    FcPatternDestroy(everything);
    families.removeDuplicates();
    return families;
}

}  // namespace

class tst_FontConfigurationPreload : public QObject {
    Q_OBJECT

private slots:
    void theApplicationFindsTheDesktopsFontsWhileThePreloadRuns() {
        const FontConfigurationPreload preload;
        int argc = 1;
        char name[] = "tst_FontConfigurationPreload";
        char* argv[] = {name, nullptr};
        QGuiApplication application(argc, argv);
        // At once, as the window's first label does: the loading may still be under way.
        QVERIFY(QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("Home")) > 0);

        const QStringList desktops = fontconfigFamilies();
        QVERIFY(!desktops.isEmpty());
        const QStringList found = QFontDatabase::families();
        for (const QString& family : desktops)
            QVERIFY2(found.contains(family), qPrintable(family + QStringLiteral(" is missing")));
    }
};

QTEST_APPLESS_MAIN(tst_FontConfigurationPreload)
#include "tst_FontConfigurationPreload.moc"
