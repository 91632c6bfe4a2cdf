#pragma once

#include <QtGlobal>

class QAccessibleEvent;
class QObject;
class QString;

namespace toolkit {

// A count the program writes into the box the user is on, told to a screen reader as an
// announcement besides the change of text. Orca 48 speaks a focused field's changed text
// only when a key of the user's explains it ("lack of cause" otherwise), so a falling
// count under the focus would go unread; it speaks an announcement as it comes. Orca 43
// speaks the text change itself and takes no announcements.
//
// Qt 6.8.0 added QAccessibleAnnouncementEvent (QAccessible::Announcement, qaccessible.h),
// which Qt 6.8.2's bridge to the AT-SPI bus sends as object:announcement
// (AtSpiAdaptor::sendAnnouncement). Qt 6.4.2 has neither: there the text change alone is
// told, as before. test_accessibility_bus hears the announcement of a count under the
// focus exactly where Available holds, and none elsewhere.
class ReadingAnnouncement {
public:
    static constexpr bool Available = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

    // Passes on, through forward, the announcement of text about box. Where Qt has no
    // announcements, nothing.
    static void announce(QObject* box, const QString& text, void (*forward)(QAccessibleEvent*));
};

} // namespace toolkit
