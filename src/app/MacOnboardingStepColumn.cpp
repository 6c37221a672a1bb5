/*
 * Builds the guide's left column: a row for each step at the top, three status rows at the foot,
 * and a stretch between them that takes up spare height. Each resize runs fitSubtitles, which
 * tries smaller subtitle line counts until neededHeight fits the real height. The status rows
 * start without content; the owner fills them through statusRow().
 */
#include "app/MacOnboardingStepColumn.h"

#include "app/MacOnboardingStatusRow.h"
#include "app/MacOnboardingStepRow.h"

namespace tavelo {

namespace {

constexpr int kPadding = 16;
constexpr int kSpacing = 8;
constexpr int kStatusGap = 16;  // at least, between the last step and the status rows
constexpr int kMostSubtitleLines = 2;

}  // namespace

MacOnboardingStepColumn::MacOnboardingStepColumn(ColorSchemeSource& schemes, QWidget* parent)
    : GeistSurface(schemes,
                   GeistSurfaceStyle::rounded(Geist::ColorToken::background200, std::nullopt, 0,
                                              QMargins(kPadding, kPadding, kPadding, kPadding)),
                   parent) {
    setFixedWidth(columnWidth);
    QBoxLayout* column = contentLayout();
    column->setSpacing(kSpacing);
    for (const MacOnboardingStep step : allCases<MacOnboardingStep>()) {
        auto* row = new MacOnboardingStepRow(schemes, step);
        m_stepRows[enumPosition(step)] = row;
        column->addWidget(row);
    }
    column->addStretch(1);
    column->addSpacing(kStatusGap);
    for (MacOnboardingStatusRow*& row : m_statusRows) {
        row = new MacOnboardingStatusRow(schemes);
        column->addWidget(row);
    }
}

void MacOnboardingStepColumn::resizeEvent(QResizeEvent* event) {
    GeistSurface::resizeEvent(event);
    fitSubtitles();
}

int MacOnboardingStepColumn::neededHeight() const {
    QLayout* column = layout();
    // The width is fixed, so columnWidth holds even before the column has been laid out.
    return column->hasHeightForWidth() ? column->totalHeightForWidth(columnWidth)
                                       : column->totalMinimumSize().height();
}

void MacOnboardingStepColumn::fitSubtitles() {
    // Starts from two on every resize, so subtitles come back when the column grows. If two lines
    // need 540 pixels and one needs 490, a column 500 high settles on one.
    int lines = kMostSubtitleLines;
    for (; lines > 0; --lines) {
        for (MacOnboardingStepRow* row : m_stepRows)
            row->setSubtitleLineCount(lines);
        if (neededHeight() <= height())
            break;
    }
    // If one line is still too tall, the loop ends at 0 without having applied it, and this pass
    // hides the subtitles. After a break it repeats the count just set, and each row returns
    // early.
    for (MacOnboardingStepRow* row : m_stepRows)
        row->setSubtitleLineCount(lines);
    m_subtitleLines = lines;
}

}  // namespace tavelo
