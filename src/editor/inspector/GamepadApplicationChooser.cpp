/*
 * A dialog that reads the installed applications once, on construction, and lets the user filter
 * and pick one. List items carry an index into that stored list, which applyFilter() uses for
 * matching and chosenApplication() for the result. Filtering hides rows instead of removing them,
 * so the indices stay valid. The Attach button is enabled exactly when chosenApplication() has a
 * value, and the caller reads that value after the dialog is accepted.
 */
#include "editor/inspector/GamepadApplicationChooser.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "editor/inspector/GamepadInspectorHelpText.h"
#include "editor/views/GamepadEditorSymbol.h"
#include "platform/ApplicationWorkspace.h"

namespace tavelo {

GamepadApplicationChooser::GamepadApplicationChooser(const ApplicationWorkspace& workspace,
                                                     ColorSchemeSource& schemes, QWidget* parent)
    : QDialog(parent)
    , m_applications(workspace.installedApplications())
    , m_filter(new GeistLineEdit(schemes, Geist::ControlSize::small))
    , m_list(new QListWidget)
    , m_attach(new GeistButton(schemes, QStringLiteral("Attach"), Geist::ButtonVariant::primary,
                               Geist::ControlSize::small)) {
    setWindowTitle(QStringLiteral("Choose Application"));
    resize(420, 480);
    m_filter->setPlaceholderText(QStringLiteral("Search"));
    m_filter->setAccessibleName(QStringLiteral("Search applications"));
    m_list->setIconSize(QSize(24, 24));
    m_list->setAccessibleName(QStringLiteral("Applications"));
    const QIcon placeholder = gamepadEditorSymbol(QStringLiteral("app.dashed"));
    for (int index = 0; index < m_applications.size(); ++index) {
        const DesktopApplication& application = m_applications.at(index);
        QIcon icon = placeholder;
        // The placeholder stays when the workspace has no icon or its data does not decode as PNG,
        // so a bad icon never drops the application from the list.
        if (const std::optional<QByteArray> png = workspace.iconPngData(application)) {
            QPixmap pixmap;
            if (pixmap.loadFromData(*png, "PNG"))
                icon = QIcon(pixmap);
        }
        auto* item = new QListWidgetItem(icon, application.displayName, m_list);
        // The index ties the row to m_applications. Looking it up through the item keeps working
        // even if rows were to be sorted.
        item->setData(Qt::UserRole, index);
        item->setToolTip(application.desktopId.isEmpty() ? application.filePath : application.desktopId);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    auto* cancel = new GeistButton(schemes, QStringLiteral("Cancel"), Geist::ButtonVariant::secondary,
                                   Geist::ControlSize::small);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_attach);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(makeInspectorHelpText(
        schemes, QStringLiteral("Choose the application on this computer to attach to this keypad setup.")));
    column->addWidget(m_filter);
    column->addWidget(m_list, 1);
    column->addLayout(buttons);

    connect(m_filter, &QLineEdit::textChanged, this, &GamepadApplicationChooser::applyFilter);
    // Return in the filter field must respect the button: with no match there is nothing to
    // accept.
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        if (m_attach->isEnabled())
            accept();
    });
    connect(m_list, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this] { m_attach->setEnabled(chosenApplication().has_value()); });
    connect(m_attach, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Row 0 was selected before currentRowChanged was connected, so the button's first state has
    // to be set by hand. An empty list leaves it disabled.
    m_attach->setEnabled(chosenApplication().has_value());
    m_filter->setFocus();
}

// Empty when no row is current or the current one is filtered out, so a hidden application can't
// be attached.
std::optional<DesktopApplication> GamepadApplicationChooser::chosenApplication() const {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || item->isHidden())
        return std::nullopt;
    return m_applications.value(item->data(Qt::UserRole).toInt());
}

// Surrounding spaces are ignored and case doesn't count: " FIRE " finds "Firefox". A blank filter
// shows the whole list.
void GamepadApplicationChooser::applyFilter(const QString& text) {
    const QString wanted = text.trimmed();
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        const DesktopApplication& application = m_applications.at(item->data(Qt::UserRole).toInt());
        const bool shown = wanted.isEmpty() ||
                           application.displayName.contains(wanted, Qt::CaseInsensitive) ||
                           application.desktopId.contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    // A current row that still matches keeps the highlight; otherwise it moves to the first match.
    // With no match firstShown is null, chosenApplication() is empty and Attach turns off.
    // Clearing the filter then highlights the first row again.
    if (!m_list->currentItem() || m_list->currentItem()->isHidden())
        m_list->setCurrentItem(firstShown);
    m_attach->setEnabled(chosenApplication().has_value());
}

}  // namespace tavelo
