#pragma once

#include <QLineEdit>
#include <QString>

#include <QtGlobal>

namespace toolkit {

class AccessibleRestatement;

// A single-line field that takes text of any length and stays quick with it.
//
// Qt's line edit (Qt 6.4) lays out and shapes its whole text on every change, and draws
// the whole line on every paint, though a box shows a dozen characters: a megabyte costs
// about a second each time in a font that has every character, and many seconds where a
// colour emoji font decodes its pictures for every emoji. So the field keeps its text
// itself, and a text longer than LongText characters is given to the line edit only as a
// window, the part round the cursor; the window moves along when the cursor reaches its
// edge or jumps with Home and End. Shorter text, which is all a user types, is the line
// edit's whole text, drawn exactly as before.
//
// The field's text is wholeText(): whatever asks for the text, its length or a part of it
// asks that. QLineEdit::text() is only what the line edit holds. Qt's own accessibility
// events about the line edit count in the window; the field restates them in the whole
// text when asked (AccessibleRestatement), and drops those it causes itself in moving the
// window, telling the change of the whole text instead.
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

    // The field's text, whole.
    const QString& wholeText() const { return whole_; }
    // Replaces the whole text, the cursor after it, as QLineEdit::setText does.
    void setWholeText(const QString& text);

    // Where the line edit's text starts in the whole text; 0 for text that is not long.
    qsizetype windowStart() const { return windowStart_; }
    bool wholeIsSelected() const;
    // Puts the cursor at a position in the whole text, moving the window to it.
    void setWholeCursorPosition(qsizetype position);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool isLong() const { return whole_.size() > windowSize_; }
    bool staysShort(const QString& pasted) const;
    void pasteWhole(const QString& pasted);
    void keepOnlyWindow();
    void showWindowAt(QString whole, qsizetype cursor);
    void followCursor(int oldPosition, int newPosition);
    void takeLongChange();
    void tellWholeChange(const QString& before);
    void answer(AccessibleRestatement& question);

    QString whole_;             // the field's text
    qsizetype windowStart_ = 0; // where the line edit's text starts in it
    qsizetype windowSize_ = 0;  // and how long the line edit's text was when last taken in
    bool wholeSelected_ = false;
    bool restating_ = false;
    bool editing_ = false; // within the user's own input
};

} // namespace toolkit
