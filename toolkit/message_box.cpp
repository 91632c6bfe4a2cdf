#include "toolkit/message_box.h"

#include "toolkit/form.h"
#include "toolkit/private/native.h"
#include "toolkit/private/open_warnings.h"
#include "toolkit/private/warning_widget.h"
#include "toolkit/runtime_error.h"

#include <QMessageBox>
#include <QTimer>

namespace toolkit {

namespace {

// The icon and the button are the costly part of a warning: the first of each looks
// through the icon theme on disk and brings in the image plugins, about 13 ms and 1.7 MiB.
// A panel that is never used needs neither, so they are added when the warning is made
// ready ahead of its first opening, or as it first opens if that comes sooner.
void finish(QMessageBox* box) {
    if (box->icon() == QMessageBox::Warning)
        return;
    box->setIcon(QMessageBox::Warning);
    box->setStandardButtons(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
}

WarningWidget* makeBox(Form& owner, const Control& over) {
    QWidget* window = owner.nativeWidget("add message box");
    // A child of the window, so that it stays in front of it; the window's open
    // warnings, not Qt's modality, keep the window from taking input meanwhile.
    auto* box = new WarningWidget(window, over.nativeWidget("add message box over"));
    box->setWindowModality(Qt::NonModal);
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace

MessageBox::MessageBox(Form& owner, std::string name, const Control& over)
    : Control(makeBox(owner, over), std::move(name)) {}

void MessageBox::open(const std::string& text, const std::string& title,
                      std::function<void()> onDismissed) {
    auto* box = as<WarningWidget>("open message box");
    if (isOpen())
        throw RuntimeError("message box '" + name() + "' is already open");
    finish(box);
    box->setText(native::toQString(text));
    box->setWindowTitle(native::toQString(title));
    OpenWarnings::of(box->parentWidget())->open(box, std::move(onDismissed));
}

void MessageBox::prepare() {
    QMessageBox* box = as<QMessageBox>("prepare message box");
    // After the event that asked for it, so that what that event changed is drawn first.
    QTimer::singleShot(0, box, [box] { finish(box); });
}

// A warning hidden for a moment to be brought back in front is still open: the tap's
// tick must not pour on, nor open it again, meanwhile.
bool MessageBox::isOpen() const {
    auto* box = as<QMessageBox>("read message box");
    return box->isVisible() || OpenWarnings::of(box->parentWidget())->isOpen(box);
}

} // namespace toolkit
