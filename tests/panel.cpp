/*
 * Drives the real window as a user would and reads back what its native widgets show. Widgets are
 * looked up by object name, either built from a role and a tap number or taken from the names
 * table, and a missing name fails the running test. The constructor shows the window before any
 * helper can use it. Pour timers can be ticked by hand, so a test need not wait for a serving to
 * run out.
 */
#include "panel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QTest>
#include <QTimerEvent>

namespace {

tap::TapId tapId(int tap) {
    return static_cast<tap::TapId>(tap);
}

} // namespace

QString control(const char* role, int tap) {
    return QLatin1String(role) + QString::number(tap);
}

const TapNames& namesOf(int tap) {
    static const TapNames names[] = {
        {.quantityFrame = "Frame4",
         .dioFrame = "Frame5",
         .solenoidCaption = "Label4",
         .indicator = "Label5",
         .remainingCaption = "Label8",
         .outline = "Shape7",
         .drainBar = "Shape1",
         .contents = "Shape4"},
        {.quantityFrame = "Frame8",
         .dioFrame = "Frame6",
         .solenoidCaption = "Label6",
         .indicator = "Label7",
         .remainingCaption = "Label11",
         .outline = "Shape8",
         .drainBar = "Shape2",
         .contents = "Shape5"},
        {.quantityFrame = "Frame9",
         .dioFrame = "Frame7",
         .solenoidCaption = "Label9",
         .indicator = "Label10",
         .remainingCaption = nullptr,
         .outline = "Shape9",
         .drainBar = "Shape3",
         .contents = "Shape6"},
    };
    return names[tap - 1];
}

QStringList acrossTaps(const char* TapNames::*role) {
    QStringList names;
    for (int tap = 1; tap <= 3; ++tap) {
        // A null name is skipped, so the remaining captions come out as two names, Label8 and
        // Label11.
        if (const char* name = namesOf(tap).*role)
            names << name;
    }
    return names;
}

Panel::Panel() {
    form1_.emplace();
    form1_->show();
    if (!QTest::qWaitForWindowExposed(window()))
        qWarning("the window was not exposed");
}

Panel::~Panel() = default;

void Panel::noControl(const QString& name) {
    QTest::qFail(qPrintable(QStringLiteral("no control named ") + name), __FILE__, __LINE__);
}

QWidget* Panel::window() const {
    return form1_->form().nativeWidget();
}

void Panel::click(const QString& name) const {
    QTest::mouseClick(button(name), Qt::LeftButton);
}

void Panel::type(const QString& name, const QString& text) const {
    auto* edit = qobject_cast<QLineEdit*>(widget(name));
    // A name that isn't a text box is taken for a combo box, and the typing goes to the line edit
    // inside it.
    if (!edit)
        edit = combo(name)->lineEdit();
    // Select All as the keyboard gives it: the field selects its whole text, however
    // long.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    // One key press a character. A character beyond ASCII comes with its text alone, as
    // a keyboard layout or an input method delivers it.
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is sent as one key press: an emoji takes two UTF-16 units, so i moves
        // on by 2.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (character.at(0).unicode() < 0x80)
            QTest::keyClick(edit, char(character.at(0).unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, character, Qt::NoModifier);
        i += length;
    }
}

void Panel::pick(const QString& comboName, int index) const {
    QComboBox* list = combo(comboName);
    list->showPopup();
    QAbstractItemView* view = list->view();
    const QModelIndex item = view->model()->index(index, 0);
    view->setCurrentIndex(item);
    QTest::keyClick(view, Qt::Key_Return);
}

bool Panel::tick(int tap) const {
    QTimer* pour = timer(QStringLiteral("Timer%1").arg(tap));
    if (!pour->isActive())
        return false;
    // The timer gets an event with its own id, which QTimer answers by emitting timeout() before
    // sendEvent() returns, so no real interval has to pass.
    QTimerEvent event(pour->timerId());
    QCoreApplication::sendEvent(pour, &event);
    return true;
}

QMessageBox* Panel::pourWholeServing(int tap) const {
    for (int i = 0; i < 50; ++i) {
        if (!tick(tap))
            return nullptr;
    }
    return openWarning(tap);
}

bool Panel::expireBothTaps() const {
    click(QStringLiteral("TapOnOff1"));
    // Reset comes before tap 2 is turned on because, as TapModel has it, a reset stops the pour
    // timer.
    click(QStringLiteral("txtReset2")); // tap 2 now expires one tick later than tap 1
    click(QStringLiteral("TapOnOff2"));
    for (int i = 0; i < 50; ++i) {
        // Tap 1 ticks first in each round, so its warning opens before tap 2's in round 50.
        if (!tick(1) || !tick(2))
            return false;
    }
    // Tap 1 expired on the 50th tick; tap 2 reached exactly 5000 on its 50th.
    return openWarning(1) && openWarning(2);
}

float Panel::barHeight(int tap) const {
    return form1_->group(tapId(tap)).drainBar().height();
}

QMessageBox* Panel::openWarning(int tap) const {
    // The box is found by name even while hidden, so visibility tells whether it is open.
    auto* box = find<QMessageBox>(QStringLiteral("ExpiryWarning%1").arg(tap));
    return box->isVisible() ? box : nullptr;
}

QMessageBox* Panel::warningToAnswer(int tap) const {
    QMessageBox* box = openWarning(tap);
    if (!box)
        qWarning("tap %d has no open warning to answer", tap);
    return box;
}

bool Panel::dismissWarning(int tap) const {
    QMessageBox* box = warningToAnswer(tap);
    if (!box)
        return false;
    // Through the warning's window, as the window system delivers a click, so that a
    // warning that blocks another would show.
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    // The click goes to the box's window, so the button's centre is mapped from button to box
    // coordinates.
    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
    return true;
}

bool Panel::escapeWarning(int tap) const {
    QMessageBox* box = warningToAnswer(tap);
    if (!box)
        return false;
    QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    return true;
}

QString Panel::indicatorCaption(int tap) const {
    return label(namesOf(tap).indicator)->text();
}

unsigned Panel::indicatorColour(int tap) const {
    const QColor c = label(namesOf(tap).indicator)->palette().color(QPalette::Window);
    // Packs red in the low byte, green above it and blue above that: pure green (0, 255, 0) gives
    // 255 << 8 = 65280, which is GreenWord.
    return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16;
}

// As assistive technology reads it: the whole text, where the field shows a part.
QString Panel::editText(const QString& comboName) const {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo(comboName));
    // Without an accessible interface the result is empty, the same as for an empty field.
    return list ? list->text(QAccessible::Value) : QString();
}
