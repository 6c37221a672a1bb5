#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <functional>
#include <vector>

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
// that shows only while the editor's set of open sections holds the section. The body's content exists
// only while the section is open in an inspector that shows: the factory makes it when the section opens
// (or its inspector comes into view open) and it goes once the section has closed or its inspector left
// the screen, so no hidden copy of a row keeps refreshing or opens popovers of its own. On screen the body
// opens and closes with a short ease-in-out (at once with Reduce Motion).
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
    // The content while there is one (see above).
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

    // Follows the editor's open sections and whether its inspector shows.
    void refresh();

protected:
    bool event(QEvent* event) override;

private:
    class Header;

    // Takes the content away: it hears no more from the editor and is deleted on the next turn of the
    // event loop, since the change that ended it may have come from inside it.
    void dropContent();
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
    std::vector<QPointer<QWidget>> m_dropped;  // dropped contents not yet deleted
    bool m_shownOpen = false;
};

}  // namespace tavelo
