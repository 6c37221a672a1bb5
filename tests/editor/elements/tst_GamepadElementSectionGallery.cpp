/*
 * Renders the inspector's sections for four kinds of control into PNG files, light and dark side
 * by side. buildColumn stacks the sections over one editor and one colour scheme source, and the
 * test lays the column out off screen, grabs it, switches the scheme and grabs the same widgets
 * again. The pictures are not compared with stored ones: the test fails only if the width is off,
 * the schemes look the same or the file cannot be saved.
 */
#include <QDir>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistScreenBackground.h"
#include "editor/elements/GamepadElementArrangementSection.h"
#include "editor/elements/GamepadElementCornersSection.h"
#include "editor/elements/GamepadElementEffectsSection.h"
#include "editor/elements/GamepadElementHapticSection.h"
#include "editor/elements/GamepadElementIdentitySection.h"
#include "editor/elements/GamepadElementLayoutSection.h"
#include "editor/elements/GamepadElementPositionSection.h"
#include "editor/elements/GamepadElementStyleSection.h"
#include "editor/elements/SectionTestSupport.h"

using namespace tavelo;
using namespace tavelo::test;

// Makes the identity known to Qt's meta-type system, which the test data columns rely on.
Q_DECLARE_METATYPE(GamepadControlIdentity)

namespace {

constexpr int kColumnWidth = 300;  // points, the inspector column's usual width

// Every section of the selected element under its header, stacked as the inspector column shows them.
QWidget* buildColumn(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes) {
    // Returned without a parent, so the caller has to take ownership. The headers and sections
    // added below become children of the column through its layout.
    auto* column = new GeistScreenBackground(schemes);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    const auto add = [&](const QString& header, QWidget* section) {
        layout->addWidget(new GeistLabel(schemes, header, Geist::TypographyToken::label14));
        layout->addWidget(section);
    };
    add(QStringLiteral("Element"), new GamepadElementIdentitySection(editor, schemes));
    add(QStringLiteral("Layer & Arrangement"), new GamepadElementArrangementSection(editor, schemes));
    add(QStringLiteral("Reusable Style"), new GamepadElementStyleSection(editor, schemes));
    add(QStringLiteral("Haptic"), new GamepadElementHapticSection(editor, schemes));
    add(QStringLiteral("Position"), new GamepadElementPositionSection(editor, schemes));
    add(QStringLiteral("Layout"), new GamepadElementLayoutSection(editor, schemes));
    add(QStringLiteral("Corners"), new GamepadElementCornersSection(editor, schemes));
    add(QStringLiteral("Effects"), new GamepadElementEffectsSection(editor, schemes));
    // Takes up the spare height, so the sections keep their natural height at the top and the last
    // one's bottom edge marks the end of the content.
    layout->addStretch(1);
    return column;
}

}  // namespace

class GamepadElementSectionGalleryTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheSectionsOfEachKind_data();
    void writesTheSectionsOfEachKind();
};

void GamepadElementSectionGalleryTest::writesTheSectionsOfEachKind_data() {
    QTest::addColumn<GamepadControlIdentity>("selected");
    QTest::newRow("button") << builtin(GameButton::jump);
    QTest::newRow("trigger") << customIdentity(2);
    QTest::newRow("joystick") << customIdentity(3);
    QTest::newRow("trackpad") << customIdentity(4);
}

// Light on the left, dark on the right (the same widgets after a live scheme change), for a person to
// look at.
void GamepadElementSectionGalleryTest::writesTheSectionsOfEachKind() {
    QFETCH(GamepadControlIdentity, selected);
    // The shape is selected along with the row's control, so the sections are drawn for a
    // selection of two.
    ElementFixture f(everyKindKeypad(), {selected, customIdentity(1)});
    // Declared before the window, so it is destroyed after it: the window deletes the column,
    // whose widgets were built with a reference to this source.
    ManualColorSchemeSource schemes(ColorScheme::light);
    // A child of a window that is never shown, so no platform adjusts its size.
    QWidget window;
    QWidget* column = buildColumn(*f.editor, schemes);
    column->setParent(&window);
    // Tall enough for every wrapped text; the picture ends below the last section.
    column->setGeometry(0, 0, kColumnWidth, 3200);
    // No show event will trigger the layout here, so it is run by hand before anything is
    // measured.
    column->layout()->activate();
    (void)column->grab();  // settles the wrapped texts' heights
    int bottom = 0;
    // Only direct children count, since their geometry is in the column's own coordinates. The
    // stretch is no widget and does not add to the height.
    for (QWidget* child : column->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, child->geometry().bottom());
    QCOMPARE(column->width(), kColumnWidth);
    // Adds the layout's bottom margin of 16 below the last section.
    const QRect area(0, 0, kColumnWidth, bottom + 16);
    const QImage light = column->grab(area).toImage();
    schemes.setColorScheme(ColorScheme::dark);
    const QImage dark = column->grab(area).toImage();
    // Both grabs cover the same area of the same widgets, so equal pictures would mean that the
    // scheme change reached nothing that is drawn.
    QVERIFY(light != dark);

    QImage sheet(light.width() + dark.width(), std::max(light.height(), dark.height()),
                 QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, light);
    painter.drawImage(light.width(), 0, dark);
    // Finishes the drawing before the sheet is saved.
    painter.end();
    const QString path =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(
                QStringLiteral("element-inspector-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY2(sheet.save(path), qPrintable(path));
    qInfo("written to %s", qPrintable(path));
}

QTEST_MAIN(GamepadElementSectionGalleryTest)
#include "tst_GamepadElementSectionGallery.moc"
