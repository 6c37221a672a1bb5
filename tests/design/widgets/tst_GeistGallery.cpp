/*
 * Renders a page of the design widgets twice, once light and once dark, and writes both pictures
 * into one PNG beside the test executable. The small builders at the top return parts without a
 * parent, and buildGallery places them in layouts, so the page it returns ends up owning the whole
 * tree. One colour scheme source is passed by reference into the widgets, and changing it on the
 * live page is what produces the dark picture. The checks cover only that the file can be written
 * and read back and that the two pictures differ; the looks are left to a person.
 */
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QTest>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistDisclosure.h"
#include "design/widgets/GeistDivider.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistMenuPicker.h"
#include "design/widgets/GeistPanel.h"
#include "design/widgets/GeistPill.h"
#include "design/widgets/GeistScreenBackground.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "design/widgets/GeistSpinner.h"
#include "design/widgets/GeistSurface.h"
#include "design/widgets/GeistSymbol.h"

using namespace tavelo;
using Geist::ButtonVariant;
using Geist::ColorToken;
using Geist::ControlSize;
using Geist::TypographyToken;

namespace {

// A stand-in symbol: a ring with a dot, drawn in black so tinting shows.
QIcon sampleIcon() {
    // Both shapes use the pen 8 wide, which reaches 4 beyond each outline. The ring therefore
    // spans 2 to 62 and stays inside the 64 pixel canvas, and the dot spans 20 to 44, leaving a
    // clear gap of 10 between them.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 8));
    painter.drawEllipse(QRectF(6, 6, 52, 52));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(24, 24, 16, 16));
    return QIcon(pixmap);
}

// Lines widgets up from the left at their own widths. The holder becomes their parent through the
// layout, so a caller must pass widgets nothing else owns and must place the holder in a layout or
// delete it.
QWidget* row(std::initializer_list<QWidget*> widgets, int spacing = 12) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    // The trailing stretch takes the spare width. Without it the layout would spread that width
    // among the widgets or the gaps between them.
    layout->addStretch(1);
    return holder;
}

// Builds a symbol with a title above a value. The surface's own layout is turned to run left to
// right, so the two texts need an inner widget with a vertical layout to stay stacked.
GeistSurface* chip(ColorSchemeSource& s, const QString& title, const QString& value) {
    auto* surface = new GeistSurface(
        s,
        GeistSurfaceStyle::rounded(ColorToken::gray100, ColorToken::grayAlpha400, 6, QMargins(12, 8, 12, 8)));
    surface->contentLayout()->setDirection(QBoxLayout::LeftToRight);
    surface->contentLayout()->setSpacing(8);
    auto* symbol = new GeistSymbol(s, sampleIcon(), 12, ColorToken::gray900);
    symbol->setFixedWidth(16);
    auto* texts = new QWidget;
    auto* stack = new QVBoxLayout(texts);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1);
    stack->addWidget(new GeistLabel(s, title, TypographyToken::label12, ColorToken::gray900));
    stack->addWidget(new GeistLabel(s, value, TypographyToken::label13));
    surface->contentLayout()->addWidget(symbol);
    // The stretch of 1 gives the texts all the width left by the symbol, which is fixed at 16.
    surface->contentLayout()->addWidget(texts, 1);
    return surface;
}

// Builds a title above a value at a fixed height of 56. The vertical margins are zero, and the
// equal stretches before and after the labels centre the pair instead.
GeistSurface* tile(ColorSchemeSource& s, const QString& title, const QString& value, bool mono) {
    auto* surface = new GeistSurface(
        s,
        GeistSurfaceStyle::rounded(ColorToken::gray100, ColorToken::grayAlpha400, 6, QMargins(12, 0, 12, 0)));
    surface->setFixedHeight(56);
    surface->contentLayout()->setSpacing(4);
    surface->contentLayout()->addStretch(1);
    surface->contentLayout()->addWidget(
        new GeistLabel(s, title, TypographyToken::label12, ColorToken::gray900));
    auto* shown = new GeistLabel(s, value, mono ? TypographyToken::label14Mono : TypographyToken::label14);
    // A value too wide for its tile may shrink to 0.7 of its size before it is cut. For label14
    // that is 9.8, which the label rounds up to 10 pixels.
    shown->setMinimumScaleFactor(0.7);
    surface->contentLayout()->addWidget(shown);
    surface->contentLayout()->addStretch(1);
    return surface;
}

// Fills two columns of equal stretch from top to bottom; the order of the add calls is the order
// on the page. The caller owns the returned page, and s must outlive it, because the widgets go on
// following its scheme.
QWidget* buildGallery(ColorSchemeSource& s) {
    auto* page = new GeistScreenBackground(s);
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(24, 24, 24, 24);
    columns->setSpacing(32);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(12);
    right->setSpacing(16);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Buttons: every variant in every size, then pressed and disabled, then an icon and a squeeze.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(8);
    const std::pair<ButtonVariant, QString> variants[] = {
        {ButtonVariant::primary, QStringLiteral("Primary")},
        {ButtonVariant::secondary, QStringLiteral("Secondary")},
        {ButtonVariant::tertiary, QStringLiteral("Tertiary")},
        {ButtonVariant::error, QStringLiteral("Error")}};
    int line = 0;
    // Each variant takes one grid row of five cells: columns 0 to 2 hold the three sizes, column 3
    // the pressed button and column 4 the disabled one. The column counter starts again at 0 for
    // each row.
    for (const auto& [variant, name] : variants) {
        int column = 0;
        for (const ControlSize size : {ControlSize::small, ControlSize::medium, ControlSize::large})
            buttons->addWidget(new GeistButton(s, name, variant, size), line, column++, Qt::AlignLeft);
        auto* pressed = new GeistButton(s, QStringLiteral("Pressed"), variant, ControlSize::medium);
        // Setting the down state directly keeps the button looking pressed with no mouse involved,
        // so it is still pressed when the page is grabbed.
        pressed->setDown(true);
        buttons->addWidget(pressed, line, column++, Qt::AlignLeft);
        auto* disabled = new GeistButton(s, QStringLiteral("Disabled"), variant, ControlSize::medium);
        disabled->setEnabled(false);
        buttons->addWidget(disabled, line, column++, Qt::AlignLeft);
        ++line;
    }
    left->addLayout(buttons);
    auto* withIcon =
        new GeistButton(s, QStringLiteral("Edit Keypad"), ButtonVariant::primary, ControlSize::medium);
    withIcon->setIcon(sampleIcon());
    auto* squeezed = new GeistButton(s, QStringLiteral("A label too long for its button"),
                                     ButtonVariant::secondary, ControlSize::small);
    // The fixed width is deliberately less than the label wants, so the picture shows how a button
    // treats text that does not fit.
    squeezed->setFixedWidth(140);
    left->addWidget(row({withIcon, squeezed}));

    // Text fields.
    auto* empty = new GeistLineEdit(s, ControlSize::small);
    empty->setPlaceholderText(QStringLiteral("Setup name"));
    auto* filled = new GeistLineEdit(s, ControlSize::medium);
    filled->setText(QStringLiteral("Current Setup"));
    auto* large = new GeistLineEdit(s, ControlSize::large);
    large->setText(QStringLiteral("ws://192.168.1.20:8765"));
    left->addWidget(empty);
    left->addWidget(filled);
    left->addWidget(large);

    // Every text style, named in itself.
    auto* styles = new QGridLayout;
    styles->setHorizontalSpacing(16);
    styles->setVerticalSpacing(2);
    int index = 0;
    for (const TypographyToken token : allCases<TypographyToken>()) {
        // The large headings alone would fill the page; they keep their own size in a short sample.
        const QString name = rawValue(token);
        // Every third sample, at index 2, 5, 8 and so on, uses the fainter gray900, so both text
        // colours are seen across the styles.
        auto* label =
            new GeistLabel(s, name, token, index % 3 == 2 ? ColorToken::gray900 : ColorToken::gray1000);
        // Samples run down columns of ten. Index 7 lands in row 7 of column 0, and index 23 in row
        // (23 - 10) % 10 = 3 of column 1 + 13 / 10 = 2.
        styles->addWidget(label, index < 10 ? index : (index - 10) % 10,
                          index < 10 ? 0 : 1 + (index - 10) / 10);
        ++index;
    }
    left->addLayout(styles);
    // Spare height goes below the last item, which keeps the column packed at the top when the
    // other column is taller.
    left->addStretch(1);

    // Panels with wrapping text, as section headers set them.
    auto* flat = new GeistPanel(s, GeistPanelModifier{16, 12, false});
    flat->contentLayout()->setSpacing(8);
    flat->contentLayout()->addWidget(
        new GeistLabel(s, QStringLiteral("Keypad Appearance"), TypographyToken::heading20));
    auto* subtitle =
        new GeistLabel(s,
                       QStringLiteral("Choose whether the synced iPhone keypad follows the device "
                                      "appearance or is always rendered in light or dark mode."),
                       TypographyToken::copy14, ColorToken::gray900);
    // Zero lifts the line limit, so this label takes as many lines as the column width needs and
    // the panel grows with it.
    subtitle->setMaximumLineCount(0);
    flat->contentLayout()->addWidget(subtitle);
    right->addWidget(flat);

    // Choices, a waiting row and an open disclosure.
    auto* segmented = new GeistSegmentedControl(
        s, {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
    segmented->setCurrentIndex(1);
    segmented->setMaximumWidth(420);
    right->addWidget(segmented);
    // The editor's form controls.
    auto* filledSegments = new GeistSegmentedControl(
        s, {QStringLiteral("Portrait"), QStringLiteral("Landscape"), QStringLiteral("Custom canvas size")});
    filledSegments->setLook(GeistSegmentedControl::Look::filled);
    filledSegments->setCurrentIndex(1);
    // The limit of 300 holds three segments, one with a long title, so the control is seen under
    // pressure for width.
    filledSegments->setMaximumWidth(300);
    auto* menu = new GeistMenuPicker(s, QStringLiteral("Button"));
    menu->setOptions({QStringLiteral("Action 1"), QStringLiteral("Action 2")});
    menu->setSelection(0, QStringLiteral("Action 1"));
    auto* checkbox = new GeistCheckboxToggle(s, QStringLiteral("Show grid"));
    checkbox->setChecked(true);
    right->addWidget(
        row({filledSegments, menu, checkbox, new GeistCheckboxToggle(s, QStringLiteral("Snap"))}, 12));
    right->addWidget(row({new GeistSpinner(s),
                          new GeistLabel(s, QStringLiteral("Waiting for iPhone"), TypographyToken::label13)},
                         8));
    auto* disclosed = new GeistLabel(s, QStringLiteral("Listener addresses and server controls."),
                                     TypographyToken::copy14, ColorToken::gray900);
    auto* disclosure = new GeistDisclosure(
        s, new GeistLabel(s, QStringLiteral("Advanced Configuration"), TypographyToken::heading20),
        disclosed);
    // Opened here because a closed disclosure would leave its content out of the still picture.
    disclosure->setExpanded(true);
    right->addWidget(disclosure);

    // The same panel type as above with its last setting turned on and different numbers, so the
    // two can be compared on one page.
    auto* raised = new GeistPanel(s, GeistPanelModifier{24, 6, true});
    raised->contentLayout()->setSpacing(16);
    raised->contentLayout()->addWidget(
        new GeistLabel(s, QStringLiteral("Input Diagnostics"), TypographyToken::heading20));
    raised->contentLayout()->addWidget(
        row({tile(s, QStringLiteral("Pairing Code"), QStringLiteral("482913"), true),
             tile(s, QStringLiteral("Client"), QStringLiteral("Ada’s iPhone"), false),
             tile(s, QStringLiteral("Port"), QStringLiteral("8765"), true)}));
    auto* diagnostic = new GeistLabel(s, QStringLiteral("button_sequence_gap expected=12 received=14"),
                                      TypographyToken::label13Mono);
    // Selectable labels are drawn by QLabel instead of by GeistLabel's own painting, so this line
    // puts that second path in the picture.
    diagnostic->setSelectable(true);
    raised->contentLayout()->addWidget(diagnostic);
    raised->contentLayout()->addWidget(new GeistDivider(s));
    raised->contentLayout()->addWidget(row(
        {new GeistButton(s, QStringLiteral("Restart Server"), ButtonVariant::primary, ControlSize::medium),
         new GeistButton(s, QStringLiteral("Stop Server"), ButtonVariant::secondary, ControlSize::medium)}));
    right->addWidget(raised);

    // Pills in each tone, and a count badge.
    const QMargins pillPadding(12, 8, 12, 8);
    // The first four pills share icon, text style and padding, so only their colours differ. The
    // last one passes an empty icon, smaller text and a tighter padding of 8 by 4.
    right->addWidget(row(
        {new GeistPill(s, QStringLiteral("Server Offline"), sampleIcon(), TypographyToken::label13,
                       {ColorToken::gray900, ColorToken::gray100, ColorToken::grayAlpha400}, pillPadding),
         new GeistPill(s, QStringLiteral("iPhone Connected"), sampleIcon(), TypographyToken::label13,
                       {ColorToken::blue900, ColorToken::blue100, ColorToken::blue400}, pillPadding),
         new GeistPill(s, QStringLiteral("Default"), sampleIcon(), TypographyToken::label13,
                       {ColorToken::gray1000, ColorToken::gray100, ColorToken::grayAlpha600}, pillPadding),
         new GeistPill(s, QStringLiteral("Error"), sampleIcon(), TypographyToken::label13,
                       {ColorToken::red900, ColorToken::red100, ColorToken::red400}, pillPadding),
         new GeistPill(s, QStringLiteral("2 of 3 Ready"), QIcon(), TypographyToken::label12,
                       {ColorToken::gray1000, ColorToken::gray100, ColorToken::grayAlpha600},
                       QMargins(8, 4, 8, 4))},
        8));

    // A card holding chips and a message row.
    auto* card =
        new GeistSurface(s, GeistSurfaceStyle::rounded(ColorToken::background100, ColorToken::grayAlpha400,
                                                       16, QMargins(24, 24, 24, 24)));
    card->contentLayout()->setSpacing(16);
    card->contentLayout()->addWidget(new GeistLabel(s, QStringLiteral("Tavelo"), TypographyToken::heading24));
    // The row helper is not used here: it keeps widgets at their own widths, while these chips
    // each take a stretch of 1 to share the card's width. The long third value then has to fit its
    // share.
    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    chipRow->addWidget(chip(s, QStringLiteral("iPhone"), QStringLiteral("Not connected")), 1);
    chipRow->addWidget(chip(s, QStringLiteral("Appearance"), QStringLiteral("System")), 1);
    chipRow->addWidget(chip(s, QStringLiteral("Last event"),
                            QStringLiteral("gamepad_profile_selected source=mac profile=Racing wheel")),
                       1);
    card->contentLayout()->addWidget(chips);
    auto* message = new GeistSurface(
        s, GeistSurfaceStyle::rounded(ColorToken::red100, ColorToken::red400, 6, QMargins(12, 8, 12, 8)));
    message->contentLayout()->setDirection(QBoxLayout::LeftToRight);
    message->contentLayout()->setSpacing(6);
    message->contentLayout()->addWidget(new GeistSymbol(s, sampleIcon(), 13, ColorToken::red900));
    // The escape in the text is a non-breaking hyphen, which keeps "Wi-Fi" from being split across
    // two lines.
    message->contentLayout()->addWidget(
        new GeistLabel(
            s, QStringLiteral("No local IPv4 address found. Enable Wi\u2011Fi and refresh the server."),
            TypographyToken::copy13, ColorToken::red900),
        1);
    card->contentLayout()->addWidget(message);
    auto* field = new GeistLineEdit(s, ControlSize::medium);
    field->setPlaceholderText(QStringLiteral("Search setups"));
    card->contentLayout()->addWidget(field);
    right->addWidget(card);
    right->addStretch(1);
    return page;
}

}  // namespace

class tst_GeistGallery : public QObject {
    Q_OBJECT

private slots:
    // Every component in light and in dark, side by side, for a person to look at. The dark half is
    // the same widgets after a live scheme change.
    void writesTheGallery() {
        // Declared before the page so that it is destroyed after it; the widgets hold on to this
        // source for as long as they live.
        ManualColorSchemeSource schemes(ColorScheme::light);
        std::unique_ptr<QWidget> gallery(buildGallery(schemes));
        // The larger value wins in each direction separately: a hint of 1600 by 700 gives a page
        // of 1600 by 900.
        gallery->resize(gallery->sizeHint().expandedTo(QSize(1400, 900)));
        // The page is never shown, so its layout is run by hand to give the children their places
        // before the first grab.
        gallery->layout()->activate();
        const QImage light = gallery->grab().toImage();
        // No widget is rebuilt or resized between the grabs, so a widget that ignored the change
        // would keep its light colours in the second picture.
        schemes.setColorScheme(ColorScheme::dark);
        const QImage dark = gallery->grab().toImage();

        // The dark picture goes below the light one: two grabs of 1400 by 900 make a sheet of 1400
        // by 1800. The width comes from the light grab alone, which relies on both having the same
        // size.
        QImage sheet(light.width(), light.height() + dark.height(), QImage::Format_ARGB32);
        QPainter painter(&sheet);
        painter.drawImage(0, 0, light);
        painter.drawImage(0, light.height(), dark);
        painter.end();

        const QString path =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("geist-gallery.png"));
        QVERIFY2(sheet.save(path), qPrintable(path));
        // Reading the file back proves it decodes. An unreadable file gives a null image of size 0
        // by 0, which fails the comparison.
        QCOMPARE(QImage(path).size(), sheet.size());
        qInfo("gallery written to %s", qPrintable(path));
        // Checked last because a failed check leaves the function at once; by now the sheet is on
        // disk and can be opened to see what went wrong.
        QVERIFY(light != dark);
    }
};

QTEST_MAIN(tst_GeistGallery)
#include "tst_GeistGallery.moc"
