#include "toolkit/message_box.h"

#include "toolkit/dispatch.h"
#include "toolkit/form.h"
#include "toolkit/native.h"
#include "toolkit/runtime_error.h"

#include <QMessageBox>

namespace toolkit {

namespace {

QMessageBox* makeBox(Form& owner) {
    auto* box = new QMessageBox(owner.nativeWidget("add message box"));
    box->setIcon(QMessageBox::Warning);
    box->setStandardButtons(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::WindowModal);
    return box;
}

QMessageBox* asBox(QObject* object) {
    return static_cast<QMessageBox*>(object);
}

} // namespace

MessageBox::MessageBox(Form& owner, std::string name)
    : Control(makeBox(owner), std::move(name)) {}

void MessageBox::open(const std::string& text, const std::string& title,
                      std::function<void()> onDismissed) {
    QMessageBox* box = asBox(native("open message box"));
    if (box->isVisible())
        throw RuntimeError("message box '" + name() + "' is already open");
    box->setText(native::toQString(text));
    box->setWindowTitle(native::toQString(title));
    QObject::connect(
        box, &QDialog::finished, box, [handler = std::move(onDismissed)] { dispatch(handler); },
        Qt::SingleShotConnection);
    box->open();
}

bool MessageBox::isOpen() const {
    return asBox(native("read message box"))->isVisible();
}

} // namespace toolkit
