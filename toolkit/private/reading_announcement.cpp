#include "toolkit/private/reading_announcement.h"

#include <QAccessible>
#include <QString>

namespace toolkit {

void ReadingAnnouncement::announce(QObject* box, const QString& text,
                                   void (*forward)(QAccessibleEvent*)) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static_assert(Available);
    QAccessibleAnnouncementEvent announcement(box, text);
    forward(&announcement);
#else
    static_assert(!Available);
    Q_UNUSED(box);
    Q_UNUSED(text);
    Q_UNUSED(forward);
#endif
}

} // namespace toolkit
