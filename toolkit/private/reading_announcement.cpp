/*
 * Wraps a text in an accessibility event that the caller's function delivers, compiled only where
 * Qt has that event class.
 */
#include "toolkit/private/reading_announcement.h"

#include "toolkit/private/qt_policy.h"

#include <QAccessible>
#include <QString>

namespace toolkit {

void ReadingAnnouncement::announce(QObject* box, const QString& text,
                                   void (*forward)(QAccessibleEvent*)) {
#if QUORVEL_QT_ANNOUNCEMENTS
    static_assert(qt_policy::TellAnnouncements);
    QAccessibleAnnouncementEvent announcement(box, text);
    // The event lives on this stack frame, so forward must not keep the pointer.
    forward(&announcement);
#else
    static_assert(!qt_policy::TellAnnouncements);
    Q_UNUSED(box);
    Q_UNUSED(text);
    Q_UNUSED(forward);
#endif
}

} // namespace toolkit
