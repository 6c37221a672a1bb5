#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GeistButton;

// The guide's last page: five steps through the keypad editor and the two ways out of the guide.
class MacOnboardingEditorPage : public QWidget {
    Q_OBJECT

public:
    explicit MacOnboardingEditorPage(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    GeistButton* openEditorButton() const { return m_openEditor; }
    GeistButton* finishButton() const { return m_finish; }

signals:
    void openEditorRequested();
    void finishRequested();

private:
    GeistButton* m_openEditor;
    GeistButton* m_finish;
};

}  // namespace tavelo
