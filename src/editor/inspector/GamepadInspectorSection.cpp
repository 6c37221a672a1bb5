/*
 * Implements a collapsible section whose open state lives in the editor's view state, not in the
 * widget. A click on the header changes that set, and refresh() then compares it with what is
 * shown, makes or drops the content, and passes the change to revealBody(). The body's movement is
 * driven by m_motion, whose end calls refresh() again so that content kept for the closing
 * movement can go. Show, hide and parent changes lead to refresh() as well. It can run at any time
 * and repeatedly, because each step first checks whether there is something to do.
 */
#include "editor/inspector/GamepadInspectorSection.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <utility>

#include "design/widgets/GeistAccessibleText.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSymbol.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorAnimation.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/inspector/GamepadInspectorSectionReveal.h"
#include "editor/views/GamepadEditorSymbol.h"

namespace tavelo {

namespace {

// No widget from this one up to its window is hidden: it shows whenever its window does.
bool isInShownBranch(const QWidget* widget) {
    // Stops at the window without testing it, so content can be made before the window is first
    // shown and stays while the window is hidden.
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->isHidden())
            return false;
    }
    return true;
}

}  // namespace

// The header row as one plain button: the whole rectangle takes clicks, the labels inside only draw.
class GamepadInspectorSection::Header : public QAbstractButton {
public:
    explicit Header(GamepadCustomizationEditor& editor)
        : m_editor(editor), m_focusRing(new GeistFocusRing(this)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_focusRing->isShown())
            return;
        QPainter painter(this);
        GeistFocusRing::paint(painter, QRectF(rect()), 6, m_editor.colorScheme());
    }

private:
    GamepadCustomizationEditor& m_editor;
    GeistFocusRing* m_focusRing;
};

GamepadInspectorSection::GamepadInspectorSection(GamepadCustomizationEditor& editor,
                                                 ColorSchemeSource& schemes,
                                                 GamepadInspectorAccordionSection section, int rowSpacing,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_section(section)
    , m_header(new Header(editor))
    , m_chevron(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("chevron.right")), 10,
                                Geist::ColorToken::gray900))
    , m_title(new GeistLabel(schemes, inspectorSectionTitle(section), Geist::TypographyToken::heading14))
    , m_subtitle(
          new GeistLabel(schemes, QString(), Geist::TypographyToken::copy13, Geist::ColorToken::gray900))
    , m_body(new QWidget)
    , m_bodyLayout(new QVBoxLayout(m_body))
    , m_reveal(new GamepadInspectorSectionReveal(m_body))
    , m_motion(new QVariantAnimation(this)) {
    m_header->setFocusPolicy(Qt::TabFocus);
    m_header->setMinimumHeight(42);
    // A button insists on its whole text's width and its one-line height; the header takes the column's
    // width instead, and is as high as a long subtitle wrapped there (two lines at most) needs.
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_header->setCursor(Qt::PointingHandCursor);
    // A fixed size keeps the title in place when the icon switches between right and down.
    m_chevron->setFixedSize(14, 18);
    m_subtitle->setMaximumLineCount(2);
    m_subtitle->hide();
    for (QWidget* label : {static_cast<QWidget*>(m_chevron), static_cast<QWidget*>(m_title),
                           static_cast<QWidget*>(m_subtitle)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(8);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addSpacing(8);

    // The bottom margin belongs to the body, so a closed section leaves no gap under its header.
    m_bodyLayout->setContentsMargins(0, 0, 0, 16);
    m_bodyLayout->setSpacing(rowSpacing);
    m_motion->setStartValue(0.0);
    m_motion->setEndValue(GamepadEditorAnimation::easeInOutSeconds);
    m_motion->setDuration(int(GamepadEditorAnimation::easeInOutSeconds * 1000));
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& seconds) {
        // The animation counts seconds, so dividing by the duration gives 0 to 1 before easing.
        // The result blends between the two ends: a body turned round at 0.4 on its way to 1
        // stands at 0.7 when the eased progress is 0.5.
        const double progress = GamepadEditorAnimation::easeInOutProgress(
            seconds.toDouble() / GamepadEditorAnimation::easeInOutSeconds);
        m_reveal->setFraction(m_revealFrom + (m_revealTo - m_revealFrom) * progress);
    });
    // Emitted when the motion reaches its end, not when revealBody() stops it partway. The state
    // is no longer Running by then, so the refresh below may drop the content.
    connect(m_motion, &QVariantAnimation::finished, this, [this] {
        m_reveal->setFraction(m_revealTo);
        // A closing body has gone: its content goes with it.
        refresh();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_reveal);

    connect(m_header, &QAbstractButton::clicked, this, [this] {
        const GamepadInspectorAccordionSection toggled = m_section;
        // erase() returns how many entries it removed: 1 means the section was open and is now
        // closed, 0 means it was closed and gets inserted. The widget itself is not touched here;
        // it follows through viewStateChanged.
        m_editor.updateViewState([toggled](GamepadEditorViewState& state) {
            if (!state.expandedInspectorSections.erase(toggled))
                state.expandedInspectorSections.insert(toggled);
        });
    });
    connect(&editor, &GamepadCustomizationEditor::viewStateChanged, this, &GamepadInspectorSection::refresh);
    refresh();
    // refresh() returns before setting the header's texts when the section starts closed, so they
    // are set here.
    updateHeaderTexts();
}

GamepadInspectorSection::~GamepadInspectorSection() {
    // The motion goes first, so it can no longer call into the section while its content is being
    // deleted.
    delete m_motion;
    delete m_content;
    // Dropped contents are still children of m_body. Left to the base destructor, they would
    // outlive m_factory and whatever it holds. Those the event loop has already deleted read as
    // null, and deleting null does nothing.
    for (const QPointer<QWidget>& dropped : m_dropped)
        delete dropped.data();
}

QAbstractButton* GamepadInspectorSection::headerButton() const {
    return m_header;
}

QWidget* GamepadInspectorSection::body() const {
    return m_reveal;
}

double GamepadInspectorSection::revealedFraction() const {
    return m_reveal->fraction();
}

QString GamepadInspectorSection::title() const {
    return m_title->text();
}

void GamepadInspectorSection::setTitle(const QString& title) {
    if (title == m_title->text())
        return;
    m_title->setText(title);
    updateHeaderTexts();
}

QString GamepadInspectorSection::subtitle() const {
    return m_subtitle->text();
}

void GamepadInspectorSection::setSubtitle(const QString& subtitle) {
    if (subtitle == m_subtitle->text())
        return;
    m_subtitle->setText(subtitle);
    // A hidden label also gives up its spacing in the layout, so the title is centred alone.
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void GamepadInspectorSection::setContentFactory(ContentFactory factory) {
    m_factory = std::move(factory);
    // The old content is deleted at once, unlike in dropContent(), so this must not be called from
    // inside that content. With m_content null, refresh() makes the replacement if the section is
    // open and in view.
    if (m_content) {
        delete m_content;
        m_content = nullptr;
    }
    refresh();
}

bool GamepadInspectorSection::isOpen() const {
    return m_editor.viewState().expandedInspectorSections.contains(m_section);
}

void GamepadInspectorSection::refresh() {
    const bool open = isOpen();
    // Content is made in the inspector and accordion on screen only; another one makes its own when it is
    // shown.
    const bool live = open && isInShownBranch(this);
    // A factory that returns null leaves the body closed and is asked again at the next refresh.
    if (live && !m_content && m_factory) {
        m_content = m_factory();
        if (m_content)
            m_bodyLayout->addWidget(m_content);
    }
    // Only a click on the header moves the body; content made for a section that was open already shows
    // at once.
    const bool toggled = open != m_shownOpen;
    revealBody(live && m_content, toggled);
    // While a closing motion runs the content stays, so the body does not empty before it has
    // shut; the motion's end brings control back here. Without a motion, revealBody() has already
    // closed the body and the content goes now.
    if (!live && m_content && m_motion->state() != QAbstractAnimation::Running)
        dropContent();
    if (!toggled)
        return;
    m_shownOpen = open;
    m_chevron->setIcon(
        gamepadEditorSymbol(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right")));
    updateHeaderTexts();
}

void GamepadInspectorSection::dropContent() {
    // Needs content to be present. Clearing m_content first means that a refresh set off by the
    // steps below finds nothing to drop a second time.
    QWidget* content = std::exchange(m_content, nullptr);
    QObject::disconnect(&m_editor, nullptr, content, nullptr);
    // The search goes through all levels of children. Deletion is deferred, so without this a
    // nested row would still react to the editor in the meantime.
    for (QObject* part : content->findChildren<QObject*>())
        QObject::disconnect(&m_editor, nullptr, part, nullptr);
    // Taken out of the layout now, so it takes no room beside new content made before the deletion
    // happens.
    m_bodyLayout->removeWidget(content);
    content->hide();
    content->deleteLater();
    // Forgets contents that are already deleted, so the list does not grow with every opening and
    // closing.
    std::erase_if(m_dropped, [](const QPointer<QWidget>& dropped) { return dropped.isNull(); });
    m_dropped.emplace_back(content);
}

bool GamepadInspectorSection::event(QEvent* event) {
    // The base class handles the event first, so refresh() runs after it. Qt also sends Show and
    // Hide when an ancestor is shown or hidden, which is how a switch of accordion arrives here.
    const bool handled = QWidget::event(event);
    // Its inspector or accordion came into view or left it.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
        event->type() == QEvent::ParentChange)
        refresh();
    return handled;
}

void GamepadInspectorSection::revealBody(bool shown, bool animated) {
    const double target = shown ? 1 : 0;
    // Compares with the target, not the current fraction, so refreshes during a motion do not
    // restart it.
    if (target == m_revealTo)
        return;
    m_revealTo = target;
    m_reveal->setOpening(shown);
    // A motion left running would overwrite the fraction set just below.
    m_motion->stop();
    const GamepadEditorAnimation animation =
        GamepadEditorAnimation::sectionToggle(m_editor.accessibilityReduceMotion());
    if (!animated || animation.isNone() || !isVisible()) {
        m_reveal->setFraction(target);
        return;
    }
    // From wherever a change under way has got to.
    m_revealFrom = m_reveal->fraction();
    // Runs the full duration even from partway, so a reversal over a short distance moves more
    // slowly.
    m_motion->start();
}

void GamepadInspectorSection::updateHeaderTexts() {
    // The texts depend on both the title and the open state, so setTitle() and refresh() call this
    // after changing either.
    const GamepadInspectorSectionHeaderTexts texts = inspectorSectionHeaderTexts(m_title->text(), isOpen());
    setAccessibleNameIfNew(m_header, texts.accessibilityLabel);
    setAccessibleDescriptionIfNew(m_header, texts.accessibilityValue);
    m_header->setToolTip(texts.help);
}

}  // namespace tavelo
