#pragma once

#include <QDialog>
#include <optional>

#include "platform/DesktopApplication.h"

class QListWidget;

namespace tavelo {

class ApplicationWorkspace;
class ColorSchemeSource;
class GeistButton;
class GeistLineEdit;

// Picks one of the installed applications (as a launcher lists them), by name, with their icons. Typing
// filters the list by name or desktop-file id; Return or "Attach" accepts the highlighted application.
class GamepadApplicationChooser : public QDialog {
    Q_OBJECT

public:
    GamepadApplicationChooser(const ApplicationWorkspace& workspace, ColorSchemeSource& schemes,
                              QWidget* parent = nullptr);

    std::optional<DesktopApplication> chosenApplication() const;
    GeistLineEdit* filterField() const { return m_filter; }
    QListWidget* list() const { return m_list; }
    GeistButton* attachButton() const { return m_attach; }

private:
    void applyFilter(const QString& text);

    QList<DesktopApplication> m_applications;
    GeistLineEdit* m_filter;
    QListWidget* m_list;
    GeistButton* m_attach;
};

}  // namespace tavelo
