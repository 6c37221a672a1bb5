#pragma once

#include <QAbstractButton>
#include <functional>

#include "editor/GamepadInspectorAccordionSection.h"

class QVariantAnimation;
class QVBoxLayout;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistLabel;
class GeistSymbol;
class GamepadInspectorSectionReveal;

// One section of an inspector accordion: a header button (chevron, title, optional subtitle) over a body
// that shows only while the editor's set of open sections holds the section. The body's content is made
// by the factory the first time the section opens and kept from then on. On screen the body opens and
// closes with a short ease-in-out (at once with Reduce Motion).
class GamepadInspectorSection : public QWidget {
    Q_OBJECT

public:
    using ContentFactory = std::function<QWidget*()>;

    GamepadInspectorSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                            GamepadInspectorAccordionSection section, int rowSpacing = 12,
                            QWidget* parent = nullptr);
    // The content goes first: it may use what the factory holds.
    ~GamepadInspectorSection() override;

    GamepadInspectorAccordionSection section() const { return m_section; }
    QString title() const;
    void setTitle(const QString& title);
    // An empty subtitle shows the title alone.
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);

    void setContentFactory(ContentFactory factory);
    // The content, once the section has been opened.
    QWidget* content() const { return m_content; }
    bool isOpen() const;
    QAbstractButton* headerButton() const;
    // The body's container: hidden while the section is closed and at rest.
    QWidget* body() const;
    // How much of the body shows, 0...1: 1 while open, 0 while closed, in between while it moves.
    double revealedFraction() const;
    // The opening or closing under way: its value is the time in seconds since it began, over
    // GamepadEditorAnimation::easeInOutSeconds.
    QVariantAnimation* revealMotion() const { return m_motion; }

    // Follows the editor's open sections; made the first time it shows open.
    void refresh();

private:
    class Header;

    void updateHeaderTexts();
    // Moves the body toward shown or hidden; `animated` only while the section is on screen.
    void revealBody(bool shown, bool animated);

    GamepadCustomizationEditor& m_editor;
    GamepadInspectorAccordionSection m_section;
    Header* m_header;
    GeistSymbol* m_chevron;
    GeistLabel* m_title;
    GeistLabel* m_subtitle;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    GamepadInspectorSectionReveal* m_reveal;
    QVariantAnimation* m_motion;
    double m_revealFrom = 0;
    double m_revealTo = 0;
    ContentFactory m_factory;
    QWidget* m_content = nullptr;
    bool m_shownOpen = false;
};

}  // namespace tavelo
