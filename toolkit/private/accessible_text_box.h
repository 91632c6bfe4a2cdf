#pragma once

#include <QAccessibleWidget>

namespace toolkit {

class LongTextField;

// What assistive technology reads of a text box or a list's edit field: its text, caret and
// selection, and its text attributes as one run over the whole text. Qt's own interface for a line
// edit answers every offset with an empty run, from the offset to itself; a screen reader that
// builds the line it speaks from those runs then leaves the last character out, and reads "5000" as
// "500" and "0" as nothing. Its offsets are in the field's whole text, of which the line edit may
// hold a window.
class AccessibleTextBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleTextBox(LongTextField* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    LongTextField* field() const;
    int windowStart() const;
};

} // namespace toolkit
