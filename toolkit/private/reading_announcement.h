#pragma once

class QAccessibleEvent;
class QObject;
class QString;

namespace toolkit {

// A count the program writes into the box the user is on, told to a screen reader as an
// announcement besides the change of text. Orca 48 speaks a focused field's changed text
// only when a key of the user's explains it ("lack of cause" otherwise), so a falling
// count under the focus would go unread; it speaks an announcement as it comes. Orca 43
// speaks the text change itself and takes no announcements.
// Only Qt releases with announcements tell one (qt_policy::TellAnnouncements).
class ReadingAnnouncement {
public:
    // Passes on, through forward, the announcement of text about box. Where Qt has no
    // announcements, nothing.
    static void announce(QObject* box, const QString& text, void (*forward)(QAccessibleEvent*));
};

} // namespace toolkit
