#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace tavelo {

// A part of a widget that is no widget of its own (a segment of a segmented control, a page of a list) as
// an assistive tool meets it: a leaf under the widget's interface, found by its index there, with a press
// action. Subclasses say what the part is and what a press does; once the widget or the part is gone it
// answers nothing. Main thread.
class GeistAccessiblePart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GeistAccessiblePart(QWidget* owner, int index) : m_owner(owner), m_index(index) {}

    QWidget* owner() const { return m_owner; }
    int index() const { return m_index; }

    bool isValid() const override { return m_owner && partExists(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_owner && m_owner->window() ? m_owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && isValid())
            press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // Whether the part is still there (the owner is).
    virtual bool partExists() const = 0;
    // What the press action does on a part that is there.
    virtual void press() = 0;

private:
    QPointer<QWidget> m_owner;
    int m_index;
};

}  // namespace tavelo
