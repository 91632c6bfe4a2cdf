#pragma once

#include <QLineEdit>
#include <QString>

#include <memory>

class QAccessibleEvent;

namespace toolkit {

// A single-line field that takes text of any length and stays quick with it.
//
// Qt's line edit (Qt 6.4) lays out and shapes its whole text on every change, and draws
// the whole line on every paint, though a box shows a dozen characters: a megabyte costs
// about a second each time in a font that has every character, and many seconds where a
// colour emoji font decodes its pictures for every emoji. So a field whose text is longer
// than LongText characters holds only a window of it in the line edit, the part round the
// cursor, and keeps the rest on either side; the window moves along when the cursor
// reaches its edge or jumps with Home and End. Shorter text, which is all a user types,
// is the line edit's own, drawn exactly as before.
//
// Within a long text:
// - Select All selects the whole text, and what then replaces, cuts, copies or deletes the
//   selection does so for the whole text; other selections reach as far as the window.
// - A paste goes in without the line edit laying it out; it lands with the cursor after it.
// - Undo reaches back to the last time the window moved.
class LongTextField : public QLineEdit {
    Q_OBJECT

public:
    // Texts longer than this are held as a window of WindowSize characters.
    static constexpr qsizetype LongText = 4096;
    static constexpr qsizetype WindowSize = 1024;

    explicit LongTextField(QWidget* parent);

    // The field's whole text; QLineEdit::text() is only the window.
    QString wholeText() const;
    // Replaces the whole text, the cursor after it, as QLineEdit::setText does.
    void setWholeText(const QString& text);

    // Where the window starts in the whole text; 0 for text that is not long.
    qsizetype windowStart() const { return before_.size(); }
    bool wholeIsSelected() const;
    // Puts the cursor at a position in the whole text, moving the window to it.
    void setWholeCursorPosition(qsizetype position);

    // The field behind an accessibility event, when it is one of these that is moving its
    // window or replacing its text itself: what Qt then reports of the window is not news
    // of the text.
    static bool isRestating(const QAccessibleEvent* event);
    // The same event with its offsets in the whole text, when it is about the window of a
    // long field; null otherwise.
    static std::unique_ptr<QAccessibleEvent> inWholeText(QAccessibleEvent* event);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool isLong() const { return !before_.isEmpty() || !after_.isEmpty(); }
    bool staysShort(const QString& pasted) const;
    void pasteWhole(const QString& pasted);
    void showWindowAt(const QString& whole, qsizetype cursor);
    void followCursor(int oldPosition, int newPosition);
    void takeLongChange();
    void tellWholeChange(const QString& before);

    QString before_; // the whole text before the window
    QString after_;  // and after it
    bool wholeSelected_ = false;
    bool restating_ = false;
    bool editing_ = false; // within the user's own input
};

} // namespace toolkit
