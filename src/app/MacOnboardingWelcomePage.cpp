/*
 * Fills the guide's opening page from top to bottom: an introduction, a group of feature cards,
 * and a callout about what to prepare. All of it is built once in the constructor from fixed
 * texts, and nothing here changes afterwards. The cards come from a small local table, whose order
 * is the order in which they are added to the layout that featureLayout() exposes.
 */
#include "app/MacOnboardingWelcomePage.h"

#include <QVBoxLayout>

#include "app/FirstFitLayout.h"
#include "app/MacOnboardingCallout.h"
#include "app/MacOnboardingFeatureCard.h"
#include "app/MacOnboardingPageIntro.h"

namespace tavelo {

MacOnboardingWelcomePage::MacOnboardingWelcomePage(ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(24);
    page->addWidget(new MacOnboardingPageIntro(
        schemes, QStringLiteral("Your iPhone becomes a programmable keypad for this computer."),
        QStringLiteral(
            "Tavelo receives button presses from the iPhone and turns them into keyboard shortcuts, "
            "pointer gestures, or virtual controller output for the focused app on this computer."),
        12));

    auto* cards = new QWidget;
    m_features = new FirstFitLayout(16, cards);
    // Plain pointers suffice because the literals live as long as the program. A further card
    // needs only another entry, with its three texts in the order of these fields.
    const struct {
        const char16_t* title;
        const char16_t* subtitle;
        const char16_t* systemImage;
    } features[] = {
        {u"Computer helper", u"Runs the secure pairing server and sends shortcuts into the app you focus.",
         u"macbook"},
        {u"iPhone keypad",
         u"Connects over Wi\u2011Fi, shows your synced setup, and sends low-latency presses.",
         u"iphone.gen3.radiowaves.left.and.right"},
        {u"Keypad editor",
         u"Create profiles, move controls, record shortcuts, and choose the matching iPhone canvas.",
         u"slider.horizontal.3"},
    };
    for (const auto& feature : features) {
        m_features->addWidget(new MacOnboardingFeatureCard(schemes, QString::fromUtf16(feature.title),
                                                           QString::fromUtf16(feature.subtitle),
                                                           QString::fromUtf16(feature.systemImage)),
                              {true, true});
    }
    page->addWidget(cards);

    page->addWidget(new MacOnboardingCallout(
        schemes, QStringLiteral("Before you start"),
        QStringLiteral(
            "Keep this computer and your iPhone on the same Wi\u2011Fi network. Open Tavelo on both "
            "devices and leave the computer helper running while you use the keypad."),
        QStringLiteral("wifi")));
}

}  // namespace tavelo
