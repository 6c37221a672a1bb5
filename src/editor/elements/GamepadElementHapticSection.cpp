/*
 * Edits the haptic pulse of the selected control with two menus and three sliders. The style is
 * written by a command of its own, while pattern, power, sharpness and length read the whole
 * effective pulse, replace one value and write it back. Editor signals then run refresh(), which
 * reads the pulse again for all the widgets. Menu positions are translated through two constant
 * arrays, and the style decides whether the other rows are visible.
 */
#include "editor/elements/GamepadElementHapticSection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorText.h"
#include "editor/views/GamepadSliderRow.h"

namespace tavelo {

namespace {

constexpr int kRowSpacing = 8;      // points
constexpr int kPickerSpacing = 12;  // points

// The array order is the menu order. The constructor builds the titles from it, the click handler
// turns an index into a style with it, and refresh() goes the other way, so reordering it keeps
// all three in step. A style left out could not be chosen.
constexpr std::array kStyles{GamepadHapticStyle::none,  GamepadHapticStyle::light, GamepadHapticStyle::medium,
                             GamepadHapticStyle::heavy, GamepadHapticStyle::soft,  GamepadHapticStyle::rigid};
// Works like kStyles, for the pattern menu. The underscore in `double_` is needed because `double`
// is a keyword.
constexpr std::array kPatterns{GamepadHapticPattern::single, GamepadHapticPattern::double_,
                               GamepadHapticPattern::pulse, GamepadHapticPattern::buzz};

// Putting the picker in the row's layout makes the row its parent. The row itself is returned
// without one, so the caller must place it in a layout. The stretch at the end keeps title and
// picker together at the leading side.
QWidget* pickerRow(ColorSchemeSource& schemes, const QString& title, GeistMenuPicker* picker) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kPickerSpacing);
    layout->addWidget(makeInspectorTitle(schemes, title), 0, Qt::AlignVCenter);
    layout->addWidget(picker, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

// Takes seconds and rounds to the nearest whole millisecond, so 0.0304 reads "30 ms". Only the
// text is rounded, not the stored duration.
QString millisecondsText(double seconds) {
    return QString::number(std::llround(seconds * 1000)) + QStringLiteral(" ms");
}

}  // namespace

// makeValueRow() runs here before the constructor body and uses m_editor and m_commands, so these
// two must stay declared ahead of the slider rows in the class.
GamepadElementHapticSection::GamepadElementHapticSection(GamepadCustomizationEditor& editor,
                                                         ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_commands(editor)
    , m_style(new GeistMenuPicker(schemes, QStringLiteral("Haptic")))
    , m_pattern(new GeistMenuPicker(schemes, QStringLiteral("Haptic Pattern")))
    , m_power(makeValueRow(schemes, QStringLiteral("Power"), &GamepadHapticFeedback::intensity, 0, 1,
                           &wholePercentText))
    , m_sharpness(makeValueRow(schemes, QStringLiteral("Sharp"), &GamepadHapticFeedback::sharpness, 0, 1,
                               &wholePercentText))
    , m_length(makeValueRow(schemes, QStringLiteral("Length"), &GamepadHapticFeedback::duration,
                            GamepadHapticFeedback::minimumDuration, GamepadHapticFeedback::maximumDuration,
                            &millisecondsText))
    , m_pulseRows(new QWidget) {
    QStringList styles, patterns;
    for (const GamepadHapticStyle style : kStyles)
        styles.append(hapticStyleTitle(style));
    for (const GamepadHapticPattern pattern : kPatterns)
        patterns.append(hapticPatternTitle(pattern));
    m_style->setOptions(styles);
    m_pattern->setOptions(patterns);

    auto* pulse = new QVBoxLayout(m_pulseRows);
    pulse->setContentsMargins(0, 0, 0, 0);
    pulse->setSpacing(kRowSpacing);
    pulse->addWidget(pickerRow(schemes, QStringLiteral("Pattern"), m_pattern));
    pulse->addWidget(m_power);
    pulse->addWidget(m_sharpness);
    pulse->addWidget(m_length);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    layout->addWidget(pickerRow(schemes, QStringLiteral("Style"), m_style));
    layout->addWidget(m_pulseRows);
    layout->addWidget(makeInspectorHelpText(
        schemes, QStringLiteral("Haptics are device-wide on iPhone. Use different strength and rhythm to "
                                "distinguish controls.")));

    // An index outside the array is ignored, so the lookup stays in range. Only the style is
    // passed on, not a whole pulse.
    connect(m_style, &GeistMenuPicker::activated, this, [this](int index) {
        if (index >= 0 && index < int(kStyles.size()))
            m_commands.setHapticStyle(m_editor.selectedControlID(), kStyles[index]);
    });
    connect(m_pattern, &GeistMenuPicker::activated, this, [this](int index) {
        if (index < 0 || index >= int(kPatterns.size()))
            return;
        // Starts from the effective pulse so that power, sharpness and length survive a change of
        // pattern. Index 2 stores `pulse` and leaves the other values as they were read.
        GamepadHapticFeedback feedback = m_commands.effectiveHapticFeedback(m_editor.selectedControlID());
        feedback.pattern = kPatterns[index];
        m_commands.setHapticFeedback(m_editor.selectedControlID(), feedback);
    });
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    refresh();
}

GamepadSliderRow* GamepadElementHapticSection::makeValueRow(ColorSchemeSource& schemes, const QString& title,
                                                            double GamepadHapticFeedback::*member,
                                                            double minimum, double maximum,
                                                            QString (*format)(double)) {
    // Looks up the selection and its pulse on each call, so a row follows the selection without
    // being rebuilt. Both functions below carry a copy of this small lambda, since the local one
    // ends with this method.
    auto effective = [this] { return m_commands.effectiveHapticFeedback(m_editor.selectedControlID()); };
    return new GamepadSliderRow(m_editor, schemes, GamepadSliderRow::Look::inspector, title, minimum, maximum,
                                {[effective, member] { return effective().*member; },
                                 [this, effective, member](double value) {
                                     // The pulse is read at the moment of writing, so changes made
                                     // by the other rows are kept. With power 0.5 and sharpness
                                     // 0.3, moving Power to 0.8 writes 0.8 and 0.3. The member
                                     // pointer is what lets one function serve all three sliders.
                                     GamepadHapticFeedback feedback = effective();
                                     feedback.*member = value;
                                     m_commands.setHapticFeedback(m_editor.selectedControlID(), feedback);
                                 }},
                                format);
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementHapticSection::~GamepadElementHapticSection() {
    disconnect(&m_editor, nullptr, this, nullptr);
}

// Takes one copy of the pulse for both menus and for the visibility, while the sliders fetch
// theirs through their own functions.
void GamepadElementHapticSection::refresh() {
    const GamepadHapticFeedback feedback = m_commands.effectiveHapticFeedback(m_editor.selectedControlID());
    // Turns the value back into its menu position by distance from the start of the array:
    // `medium` gives 2.
    const int style = int(std::find(kStyles.begin(), kStyles.end(), feedback.style) - kStyles.begin());
    const int pattern =
        int(std::find(kPatterns.begin(), kPatterns.end(), feedback.pattern) - kPatterns.begin());
    m_style->setSelection(style, hapticStyleTitle(feedback.style));
    m_pattern->setSelection(pattern, hapticPatternTitle(feedback.pattern));
    for (GamepadSliderRow* row : {m_power, m_sharpness, m_length})
        row->refresh();
    // The rows were refreshed above even if they are hidden now, so they show current values as
    // soon as a style other than None is chosen.
    m_pulseRows->setVisible(feedback.style != GamepadHapticStyle::none);
}

}  // namespace tavelo
