#include "app/MacOnboardingSheet.h"

#include <QApplication>
#include <QVBoxLayout>

#include "app/CentredOnWindow.h"
#include "app/MacOnboardingView.h"
#include "app/ScreenFit.h"

namespace tavelo {

MacOnboardingSheet::MacOnboardingSheet(ColorSchemeSource& schemes, MacScreenActions& actions,
                                       InputDeviceAccessProbe probe, QWidget* window)
    : QDialog(window), m_guide(new MacOnboardingView(schemes, actions, std::move(probe))) {
    setWindowTitle(QStringLiteral("Setup Guide"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // On a screen too small for the guide's minimum it scrolls, so Skip Guide, Back and Next stay reachable.
    layout->addWidget(scrollingWhenSmaller(m_guide, minimumSheetSize));
    fitToScreen(*this, idealSheetSize, minimumSheetSize);
    // A sheet over its window.
    if (window)
        keepCentredOnWindow(*this, *window->window());
    connect(m_guide, &MacOnboardingView::openEditorRequested, this, [this] {
        accept();
        emit guideLeft(true);
    });
    connect(m_guide, &MacOnboardingView::completed, this, [this] {
        accept();
        emit guideLeft(false);
    });
}

void MacOnboardingSheet::present(MacOnboardingStep step) {
    m_guide->setSelectedStep(step);
    open();
}

void MacOnboardingSheet::showEvent(QShowEvent* event) {
    m_lastPressWasKey = false;
    // The presses of the sheet's own widgets, which reach the sheet only when they leave them unused.
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void MacOnboardingSheet::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

bool MacOnboardingSheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        m_lastPressWasKey = type == QEvent::KeyPress;
    return QDialog::eventFilter(watched, event);
}

}  // namespace tavelo
