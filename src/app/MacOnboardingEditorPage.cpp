/*
 * Builds a page of an introduction, five numbered instruction cards and two buttons. Its contents
 * are set in the constructor and do not depend on any server or editor state. The page does not
 * open the editor or close the guide itself: clicks leave it as the signals openEditorRequested
 * and finishRequested, for its owner to act on.
 */
#include "app/MacOnboardingEditorPage.h"

#include <QVBoxLayout>

#include "app/FirstFitLayout.h"
#include "app/MacOnboardingInstructionCard.h"
#include "app/MacOnboardingPageIntro.h"
#include "design/widgets/GeistButton.h"

namespace tavelo {

MacOnboardingEditorPage::MacOnboardingEditorPage(ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_openEditor(new GeistButton(schemes, QStringLiteral("Open Keypad Editor"),
                                   Geist::ButtonVariant::primary, Geist::ControlSize::medium))
    , m_finish(new GeistButton(schemes, QStringLiteral("Finish Guide"), Geist::ButtonVariant::secondary,
                               Geist::ControlSize::medium)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(24);
    page->addWidget(new MacOnboardingPageIntro(
        schemes, QStringLiteral("Customize the keypad before or after pairing."),
        QStringLiteral(
            "The Keypad editor on this computer is where profiles, layout, colors, haptics, shortcuts, "
            "and output mode are saved. Changes sync to the connected iPhone automatically."),
        8));

    // The cards get a stack of their own so that they sit 12 points apart while the page keeps 24
    // between its parts.
    auto* instructions = new QWidget;
    auto* stack = new QVBoxLayout(instructions);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    // Each text is one literal written in adjacent pieces, which the language joins with nothing
    // in between. The space at the end of a piece is therefore part of the sentence, and dropping
    // it would run two words together.
    const struct {
        const char16_t* title;
        const char16_t* text;
    } steps[] = {
        {u"Choose or create a setup",
         u"Use the left setup list to switch templates, duplicate a profile, or mark the active profile as "
         u"the "
         u"default."},
        {u"Match your iPhone canvas",
         u"Select the connected iPhone frame, then edit portrait and landscape variants so controls land "
         u"where "
         u"your thumbs expect."},
        {u"Move and style controls",
         u"Drag controls on the canvas, use layout tools to add joysticks or trackpads, and adjust fills, "
         u"icons, "
         u"haptics, layers, and groups in the inspector."},
        {u"Record shortcuts",
         u"Select a control, click the shortcut field, press the shortcut or prefix sequence on this "
         u"computer\u2019s "
         u"keyboard, then pause. The binding saves automatically."},
        {u"Sync and test",
         u"Focus the app you want to control on this computer. The connected iPhone receives the current "
         u"profile "
         u"and can switch setups from its Keypad menu."},
    };
    // Numbers follow the table's order, so a step can be added, removed or moved without
    // renumbering. The increment comes after use: the first card gets 1 and the fifth gets 5.
    int number = 1;
    for (const auto& step : steps) {
        // fromUtf16 reads up to the literal's closing zero and makes a QString of its own, so the
        // cards do not depend on the local table.
        stack->addWidget(new MacOnboardingInstructionCard(schemes, QString::number(number++),
                                                          QString::fromUtf16(step.title),
                                                          QString::fromUtf16(step.text)));
    }
    page->addWidget(instructions);

    auto* buttons = new QWidget;
    auto* row = new FirstFitLayout(12, buttons);
    row->addWidget(m_openEditor, {});
    row->addWidget(m_finish, {});
    page->addWidget(buttons);
    // Signals connected to signals: each click is passed straight on, with no slot in between.
    connect(m_openEditor, &QAbstractButton::clicked, this, &MacOnboardingEditorPage::openEditorRequested);
    connect(m_finish, &QAbstractButton::clicked, this, &MacOnboardingEditorPage::finishRequested);
}

}  // namespace tavelo
