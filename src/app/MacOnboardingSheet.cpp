#include "app/MacOnboardingSheet.h"

#include <QVBoxLayout>

#include "app/MacOnboardingView.h"

namespace tavelo {

MacOnboardingSheet::MacOnboardingSheet(ColorSchemeSource& schemes, MacScreenActions& actions,
                                       InputDeviceAccessProbe probe, QWidget* window)
    : QDialog(window), m_guide(new MacOnboardingView(schemes, actions, std::move(probe))) {
    setWindowTitle(QStringLiteral("Setup Guide"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(minimumSheetSize);
    resize(idealSheetSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_guide);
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

}  // namespace tavelo
