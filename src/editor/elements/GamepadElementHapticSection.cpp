#include "editor/elements/GamepadElementHapticSection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorSlider.h"
#include "editor/elements/GamepadInspectorSliderRow.h"
#include "editor/elements/GamepadInspectorText.h"

namespace tavelo {

namespace {

constexpr int kRowSpacing = 8;      // points
constexpr int kPickerSpacing = 12;  // points

constexpr std::array kStyles{GamepadHapticStyle::none,  GamepadHapticStyle::light, GamepadHapticStyle::medium,
                             GamepadHapticStyle::heavy, GamepadHapticStyle::soft,  GamepadHapticStyle::rigid};
constexpr std::array kPatterns{GamepadHapticPattern::single, GamepadHapticPattern::double_,
                               GamepadHapticPattern::pulse, GamepadHapticPattern::buzz};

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

QString millisecondsText(double seconds) {
    return QString::number(std::llround(seconds * 1000)) + QStringLiteral(" ms");
}

}  // namespace

GamepadElementHapticSection::GamepadElementHapticSection(GamepadCustomizationEditor& editor,
                                                         ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_commands(editor)
    , m_style(new GeistMenuPicker(schemes, QStringLiteral("Haptic")))
    , m_pattern(new GeistMenuPicker(schemes, QStringLiteral("Haptic Pattern")))
    , m_power(new GamepadInspectorSliderRow(schemes, QStringLiteral("Power"), 0, 1, &wholePercentText))
    , m_sharpness(new GamepadInspectorSliderRow(schemes, QStringLiteral("Sharp"), 0, 1, &wholePercentText))
    , m_length(new GamepadInspectorSliderRow(schemes, QStringLiteral("Length"),
                                             GamepadHapticFeedback::minimumDuration,
                                             GamepadHapticFeedback::maximumDuration, &millisecondsText))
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

    connect(m_style, &GeistMenuPicker::activated, this, [this](int index) {
        if (index >= 0 && index < int(kStyles.size()))
            m_commands.setHapticStyle(m_editor.selectedControlID(), kStyles[index]);
    });
    connect(m_pattern, &GeistMenuPicker::activated, this, [this](int index) {
        if (index < 0 || index >= int(kPatterns.size()))
            return;
        GamepadHapticFeedback feedback = m_commands.effectiveHapticFeedback(m_editor.selectedControlID());
        feedback.pattern = kPatterns[index];
        m_commands.setHapticFeedback(m_editor.selectedControlID(), feedback);
    });
    // A drag writes a step per move; its end makes what it wrote durable.
    for (GamepadInspectorSliderRow* row : {m_power, m_sharpness, m_length})
        connect(row->slider(), &GamepadInspectorSlider::released, this, [this] { m_editor.gestureDidEnd(); });
    connect(m_power, &GamepadInspectorSliderRow::valueMoved, this,
            [this](double value) { writeValue(&GamepadHapticFeedback::intensity, value); });
    connect(m_sharpness, &GamepadInspectorSliderRow::valueMoved, this,
            [this](double value) { writeValue(&GamepadHapticFeedback::sharpness, value); });
    connect(m_length, &GamepadInspectorSliderRow::valueMoved, this,
            [this](double value) { writeValue(&GamepadHapticFeedback::duration, value); });
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    refresh();
}

void GamepadElementHapticSection::writeValue(double GamepadHapticFeedback::*member, double value) {
    GamepadHapticFeedback feedback = m_commands.effectiveHapticFeedback(m_editor.selectedControlID());
    feedback.*member = value;
    m_commands.setHapticFeedback(m_editor.selectedControlID(), feedback);
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementHapticSection::~GamepadElementHapticSection() {
    disconnect(&m_editor, nullptr, this, nullptr);
}

void GamepadElementHapticSection::refresh() {
    const GamepadHapticFeedback feedback = m_commands.effectiveHapticFeedback(m_editor.selectedControlID());
    const int style = int(std::find(kStyles.begin(), kStyles.end(), feedback.style) - kStyles.begin());
    const int pattern =
        int(std::find(kPatterns.begin(), kPatterns.end(), feedback.pattern) - kPatterns.begin());
    m_style->setSelection(style, hapticStyleTitle(feedback.style));
    m_pattern->setSelection(pattern, hapticPatternTitle(feedback.pattern));
    m_power->setValue(feedback.intensity);
    m_sharpness->setValue(feedback.sharpness);
    m_length->setValue(feedback.duration);
    m_pulseRows->setVisible(feedback.style != GamepadHapticStyle::none);
}

}  // namespace tavelo
