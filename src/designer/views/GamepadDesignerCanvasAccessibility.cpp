#include "designer/views/GamepadDesignerCanvasAccessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "design/widgets/GeistAccessibleFactory.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "designer/views/GamepadDesignerOverlayPainter.h"

namespace tavelo {

namespace {

using Key = GamepadDesignerAccessibleKey;
using Element = GamepadDesignerAccessibleElement;
using Part = GamepadDesignerAccessiblePart;

QAccessible::Role roleOf(Part part) {
    switch (part) {
        case Part::control:
            return QAccessible::Button;
        case Part::rotationControl:
            return QAccessible::Dial;
        case Part::group:
            return QAccessible::Grouping;
        // A notice that comes with the chosen tool: a screen reader speaks it as it shows.
        case Part::toolHint:
            return QAccessible::Notification;
        // A handle acts through Increase and Decrease, as a button does.
        case Part::resizeHandle:
        case Part::radiusHandle:
        case Part::groupHandle:
            break;
    }
    return QAccessible::Button;
}

void send(QAccessibleInterface* iface, QAccessible::Event type) {
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

// One element of the canvas: a control, a handle or an overlay. It reads its element afresh on every
// question, so it stays right while the user drags, and answers nothing once the element or the canvas is
// gone.
class ElementInterface : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleValueInterface {
public:
    ElementInterface(GamepadDesignerCanvas* canvas, Key key) : m_canvas(canvas), m_key(std::move(key)) {}

    const Key& key() const { return m_key; }
    GamepadDesignerCanvasAccessibility* access() const {
        return m_canvas ? m_canvas->accessibility() : nullptr;
    }
    const Element* element() const { return access() ? access()->element(m_key) : nullptr; }

    bool isValid() const override { return element() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_canvas && m_canvas->window() ? m_canvas->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override {
        if (!access())
            return nullptr;
        if (m_key.part == Part::resizeHandle || m_key.part == Part::radiusHandle)
            return access()->interfaceFor({Part::control, m_key.control, {}});
        if (m_key.part == Part::groupHandle)
            return access()->interfaceFor({Part::group, std::nullopt, {}});
        return QAccessible::queryAccessibleInterface(m_canvas.data());
    }
    int childCount() const override {
        const Element* e = element();
        return e ? int(e->children.size()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        const Element* e = element();
        if (!e || index < 0 || index >= int(e->children.size()))
            return nullptr;
        return access()->interfaceFor(e->children[size_t(index)].key);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* other = dynamic_cast<const ElementInterface*>(child);
        const Element* e = element();
        if (!other || !e)
            return -1;
        for (size_t i = 0; i < e->children.size(); ++i) {
            if (e->children[i].key == other->key())
                return int(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* candidate = child(i);
            if (candidate && candidate->rect().contains(x, y))
                return candidate;
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        const Element* e = element();
        if (!e)
            return {};
        switch (t) {
            case QAccessible::Name:
                return e->name;
            case QAccessible::Description:
                return e->hint;
            case QAccessible::Value:
                return m_key.part == Part::rotationControl ? QString::number(e->rotationDegrees, 'g', 4)
                                                           : QString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const Element* e = element();
        if (!e)
            return {};
        return e->bounds.toAlignedRect().translated(m_canvas->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return roleOf(m_key.part); }
    QAccessible::State state() const override {
        QAccessible::State state;
        const Element* e = element();
        if (!e) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_canvas->isVisible();
        if (m_key.part == Part::control) {
            state.selectable = true;
            state.selected = e->isSelected;
            // The canvas's keyboard focus is on the selection's primary control.
            state.focusable = true;
            state.focused = access()->focusedControl() == m_key;
        } else if (m_key.part != Part::group && m_key.part != Part::toolHint) {
            state.movable = true;
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface &&
            (m_key.part == Part::control || m_key.part == Part::resizeHandle ||
             m_key.part == Part::radiusHandle || m_key.part == Part::groupHandle))
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && m_key.part == Part::rotationControl)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // Pressing a control selects it alone and gives the canvas the keyboard focus, as a click on it does.
    // Increase and Decrease on a handle grow or
    // shrink the control, or the whole selection, from that corner, or round the control's corners, by a
    // point.
    QStringList actionNames() const override {
        if (m_key.part == Part::control)
            return {pressAction()};
        return {increaseAction(), decreaseAction()};
    }
    void doAction(const QString& actionName) override {
        if (!m_canvas || !isValid())
            return;
        const double points = actionName == increaseAction() ? 1 : actionName == decreaseAction() ? -1 : 0;
        if (m_key.part == Part::groupHandle) {
            if (points != 0)
                m_canvas->resizeSelection(m_key.corner, points);
            return;
        }
        if (!m_key.control)
            return;
        if (m_key.part == Part::control) {
            if (actionName == pressAction()) {
                m_canvas->setFocus(Qt::OtherFocusReason);
                m_canvas->selectControl(*m_key.control);
            }
            return;
        }
        if (points == 0)
            return;
        if (m_key.part == Part::resizeHandle)
            m_canvas->resizeControl(*m_key.control, m_key.corner, points);
        else if (m_key.part == Part::radiusHandle)
            m_canvas->roundControl(*m_key.control, points);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The rotation control reads the selected control's turn in degrees; setting it turns the control as a
    // finished drag of the band does.
    QVariant currentValue() const override {
        const Element* e = element();
        return e ? QVariant(e->rotationDegrees) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override {
        bool isNumber = false;
        const double degrees = value.toDouble(&isNumber);
        if (isNumber && std::isfinite(degrees) && m_canvas && m_key.control && isValid())
            m_canvas->rotateControl(*m_key.control, std::clamp(degrees, 0.0, 360.0));
    }
    QVariant maximumValue() const override { return 360.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    QPointer<GamepadDesignerCanvas> m_canvas;
    Key m_key;
};

// The canvas widget's interface: its elements are its children.
class CanvasInterface : public QAccessibleWidget {
public:
    explicit CanvasInterface(GamepadDesignerCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Canvas) {}

    // None while the canvas is being destroyed.
    GamepadDesignerCanvasAccessibility* access() const {
        return static_cast<GamepadDesignerCanvas*>(widget())->accessibility();
    }
    const std::vector<Element>& elements() const {
        static const std::vector<Element> none;
        return access() ? access()->elements() : none;
    }

    // While one of its controls holds the focus, the canvas itself reads as not focused: a screen reader
    // finds one focused object.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (access() && access()->focusedControl())
            state.focused = false;
        return state;
    }
    QAccessibleInterface* focusChild() const override {
        const auto focused = access() ? access()->focusedControl() : std::nullopt;
        return focused ? access()->interfaceFor(*focused) : nullptr;
    }

    int childCount() const override { return int(elements().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto& all = elements();
        if (index < 0 || index >= int(all.size()))
            return nullptr;
        return access()->interfaceFor(all[size_t(index)].key);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* element = dynamic_cast<const ElementInterface*>(child);
        if (!element)
            return -1;
        const auto& all = elements();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].key == element->key())
                return int(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const auto& all = elements();
        // The overlays come last and lie above the controls; later controls are drawn above earlier ones.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->bounds.contains(local))
                return access()->interfaceFor(it->key);
        }
        return nullptr;
    }
};

}  // namespace

GamepadDesignerCanvasAccessibility::GamepadDesignerCanvasAccessibility(GamepadDesignerCanvas& canvas)
    : m_canvas(canvas) {}

GamepadDesignerCanvasAccessibility::~GamepadDesignerCanvasAccessibility() {
    for (const auto& [key, id] : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

std::optional<GamepadDesignerAccessibleKey> GamepadDesignerCanvasAccessibility::focusedControl() const {
    const GamepadDesignerSelection& selection = m_canvas.scene().selection;
    if (!m_canvas.hasFocus() || !selection.primary || !selection.contains(*selection.primary))
        return std::nullopt;
    return Key{Part::control, selection.primary, {}};
}

void GamepadDesignerCanvasAccessibility::installFactory() {
    useAccessibleInterface<GamepadDesignerCanvas, CanvasInterface>();
}

const std::vector<GamepadDesignerAccessibleElement>& GamepadDesignerCanvasAccessibility::elements() {
    if (m_isStale) {
        m_elements = sceneElements(m_canvas.scene());
        m_isStale = false;
    }
    return m_elements;
}

std::vector<GamepadDesignerAccessibleElement> GamepadDesignerCanvasAccessibility::sceneElements(
    const GamepadDesignerCanvasScene& scene) {
    return designerAccessibleElements(scene.controls, scene.selection, scene.tool, scene.displayScale,
                                      scene.tool == GamepadCanvasTool::select
                                          ? QRectF()
                                          : GamepadDesignerOverlayPainter::toolHintBounds(scene.tool));
}

const GamepadDesignerAccessibleElement* GamepadDesignerCanvasAccessibility::element(const Key& key) {
    return findAccessibleElement(elements(), key);
}

QAccessibleInterface* GamepadDesignerCanvasAccessibility::interfaceFor(const Key& key) {
    if (const auto it = m_ids.find(key); it != m_ids.end())
        return QAccessible::accessibleInterface(it->second);
    if (!element(key))
        return nullptr;
    auto* made = new ElementInterface(&m_canvas, key);
    m_ids[key] = QAccessible::registerAccessibleInterface(made);
    return made;
}

void GamepadDesignerCanvasAccessibility::sceneChanged(const GamepadDesignerCanvasScene& previous) {
    if (!QAccessible::isActive() && m_ids.empty()) {
        // Nobody listens or holds an element: the elements are worked out when first asked for.
        m_isStale = true;
        return;
    }
    // A screen reader that has not read the canvas yet still hears what the keys select and focus: the
    // elements it would have read come from the scene the canvas showed.
    std::vector<Element> before = m_isStale ? sceneElements(previous) : std::move(m_elements);
    m_isStale = true;
    announce(before);
}

void GamepadDesignerCanvasAccessibility::canvasFocusChanged() {
    // A control is the reader's focus only while the canvas has the keyboard focus.
    m_spokenFocus.reset();
    if (!QAccessible::isActive() || !m_canvas.hasFocus())
        return;
    // Qt tells the canvas itself as focused once the focus event is handled: the selected control is told
    // after it, unless the same event selected it and told it already.
    QTimer::singleShot(0, &m_canvas, [this] {
        const auto focused = focusedControl();
        if (focused && focused != m_spokenFocus)
            tellFocus(*focused);
    });
}

void GamepadDesignerCanvasAccessibility::tellFocus(const Key& key) {
    if (QAccessibleInterface* iface = interfaceFor(key)) {
        send(iface, QAccessible::Focus);
        m_spokenFocus = key;
    }
}

void GamepadDesignerCanvasAccessibility::announce(const std::vector<Element>& before) {
    using Change = GamepadDesignerAccessibleChange;
    std::vector<Element> after = sceneElements(m_canvas.scene());
    const std::vector<GamepadDesignerAccessibleEvent> changes = designerAccessibleChanges(before, after);
    const bool listening = QAccessible::isActive();
    // What left is told while it still answers as it was, then forgotten.
    m_elements = before;
    m_isStale = false;
    for (const GamepadDesignerAccessibleEvent& change : changes) {
        if (change.change != Change::disappeared)
            continue;
        const auto it = m_ids.find(change.key);
        if (it == m_ids.end())
            continue;
        if (!listening)
            continue;
        // A screen reader's focus left on an element that goes would later be taken from an element it can
        // no longer read: while this one still answers, the focus returns to what has the keyboard focus,
        // or to the canvas when nothing in the application has it.
        if (change.key == m_spokenFocus) {
            m_spokenFocus.reset();
            QWidget* holder = QApplication::focusWidget();
            QAccessibleInterface* focused =
                QAccessible::queryAccessibleInterface(holder ? holder : &m_canvas);
            if (const auto control = focusedControl(); holder == &m_canvas && control) {
                // The control the selection moved to, told once: its selection below finds it told.
                tellFocus(*control);
                focused = nullptr;
            } else if (holder && focused && focused->focusChild()) {
                focused = focused->focusChild();
            }
            if (focused)
                send(focused, QAccessible::Focus);
        }
        QAccessibleEvent event(QAccessible::accessibleInterface(it->second), QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
    m_elements = std::move(after);
    for (const GamepadDesignerAccessibleEvent& change : changes) {
        if (change.change == Change::disappeared)
            forget(change.key);
    }
    if (!listening)
        return;
    for (const GamepadDesignerAccessibleEvent& change : changes) {
        if (change.change == Change::disappeared)
            continue;
        QAccessibleInterface* iface = interfaceFor(change.key);
        if (!iface)
            continue;
        switch (change.change) {
            case Change::appeared:
                send(iface, QAccessible::ObjectCreated);
                // A control that comes selected (one just drawn, or brought back by an undo) is told as a
                // selected one is.
                if (change.key.part == Part::control && element(change.key)->isSelected)
                    tellSelected(change.key);
                break;
            case Change::selected:
                tellSelected(change.key);
                break;
            case Change::unselected:
                send(iface, QAccessible::SelectionRemove);
                break;
            case Change::renamed:
                send(iface, QAccessible::NameChanged);
                break;
            case Change::moved:
                send(iface, QAccessible::LocationChanged);
                break;
            case Change::rotated: {
                QAccessibleValueChangeEvent event(iface, element(change.key)->rotationDegrees);
                QAccessible::updateAccessibility(&event);
                break;
            }
            case Change::disappeared:
                break;
        }
        // The tool hint is told as it shows, and again when another tool renames it.
        if (change.key.part == Part::toolHint &&
            (change.change == Change::appeared || change.change == Change::renamed))
            send(iface, QAccessible::ObjectShow);
    }
}

void GamepadDesignerCanvasAccessibility::tellSelected(const Key& key) {
    send(interfaceFor(key), QAccessible::SelectionAdd);
    // A screen reader speaks what has the focus: the selected control takes it while the canvas has the
    // keyboard focus; a selection made elsewhere (a Layers row, an undo from the inspector) leaves it there.
    if (focusedControl() == key && m_spokenFocus != key)
        tellFocus(key);
}

void GamepadDesignerCanvasAccessibility::forget(const Key& key) {
    if (const auto it = m_ids.find(key); it != m_ids.end()) {
        QAccessible::deleteAccessibleInterface(it->second);
        m_ids.erase(it);
    }
}

}  // namespace tavelo
