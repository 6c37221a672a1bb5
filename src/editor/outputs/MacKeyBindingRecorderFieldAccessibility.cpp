/*
 * Presents the recorder field to assistive tools as a button that also has readable text. Value,
 * characters and length all come from the field's displayText() at the moment of the call, so they
 * agree with each other without a cached copy. The factory function makes the interface known, and
 * the announce function reports a change once the field already shows the new text.
 */
#include "editor/outputs/MacKeyBindingRecorderFieldAccessibility.h"

#include <QAccessibleWidget>

#include "design/widgets/GeistAccessibleFactory.h"
#include "editor/outputs/MacKeyBindingRecorderField.h"

namespace tavelo {

namespace {

// The shortcut is the field's value; a screen reader reads a value it can speak as the element's text.
class RecorderFieldInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit RecorderFieldInterface(MacKeyBindingRecorderField* field)
        : QAccessibleWidget(field, QAccessible::Button) {}

    MacKeyBindingRecorderField* field() const { return static_cast<MacKeyBindingRecorderField*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return field()->displayText();
        return QAccessibleWidget::text(t);
    }
    // Tools find the text methods below only through this cast; deriving from the interface is not
    // enough.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // Pressing goes through click(), so it emits clicked and starts or ends recording by the same
    // path as the mouse; a disabled field ignores it.
    void doAction(const QString& actionName) override {
        if (actionName == pressAction())
            field()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    // The text, read only: no caret, no selection.
    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive: 0 to 1 of "⌘K" gives "⌘". An end beyond the text is cut to
        // its length.
        return field()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->displayText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, whatever offset is asked for.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }
};

}  // namespace

void useKeyBindingRecorderFieldAccessibleInterface() {
    useAccessibleInterface<MacKeyBindingRecorderField, RecorderFieldInterface>();
}

void announceKeyBindingRecorderFieldText(MacKeyBindingRecorderField& field, const QString& before) {
    if (!QAccessible::isActive() || !field.isVisible())
        return;
    // Reported as a replacement from offset 0 of the whole text, not just the characters that
    // differ.
    QAccessibleTextUpdateEvent event(&field, 0, before, field.displayText());
    QAccessible::updateAccessibility(&event);
}

}  // namespace tavelo
