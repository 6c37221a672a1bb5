/*
 * Lays out a label and a menu picker at the two ends of one row and passes the picker's
 * `activated` signal on unchanged. A choice is only reported: the owner stores it and then calls
 * `setSelectedIndex` to show the result.
 */
#include "editor/outputs/GamepadOutputPickerRow.h"

#include <QHBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"

namespace tavelo {

GamepadOutputPickerRow::GamepadOutputPickerRow(ColorSchemeSource& schemes, const QString& rowLabel,
                                               const QString& pickerTitle, const QStringList& options,
                                               QWidget* parent)
    : QWidget(parent)
    , m_label(new GeistLabel(schemes, rowLabel, Geist::TypographyToken::label13, Geist::ColorToken::gray900))
    , m_picker(new GeistMenuPicker(schemes, pickerTitle)) {
    m_picker->setOptions(options);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_label, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(m_picker, 0, Qt::AlignVCenter);
    connect(m_picker, &GeistMenuPicker::activated, this, &GamepadOutputPickerRow::activated);
}

void GamepadOutputPickerRow::setSelectedIndex(int index) {
    // `value` gives an empty string for an index outside the options, so such an index is passed
    // on with an empty title instead of asserting.
    m_picker->setSelection(index, m_picker->options().value(index));
}

int GamepadOutputPickerRow::selectedIndex() const {
    return m_picker->selectedIndex();
}

}  // namespace tavelo
