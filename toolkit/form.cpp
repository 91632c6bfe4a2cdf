#include "toolkit/form.h"

#include "toolkit/dispatch.h"
#include "toolkit/native.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

std::unique_ptr<QWidget> makeWindow(const FormOptions& options) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(native::toQString(options.caption));
    window->setFixedSize(native::toPixels(options.clientWidth),
                         native::toPixels(options.clientHeight));
    // The window's default font is the program's: its warnings use it too, and a text
    // box, which lays out its text in the application's font before it takes its own,
    // does not load a font that nothing shows.
    const QFont font = native::toQFont(options.defaultFont);
    QApplication::setFont(font);
    window->setFont(font);
    if (!options.icon.empty()) {
        const QString name = native::toQString(options.icon);
        window->setWindowIcon(
            QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name))));
    }
    return window;
}

} // namespace

Form::Form(std::string name, const FormOptions& options)
    : Form(makeWindow(options), std::move(name)) {}

Form::Form(std::unique_ptr<QWidget> window, std::string name)
    : Container(window.get(), std::move(name))
    , window_(std::move(window)) {}

Form::~Form() = default;

void Form::onLoad(std::function<void()> handler) {
    load_ = std::move(handler);
}

void Form::applyTabOrder() {
    QWidget* window = nativeWidget("set tab order");
    std::vector<QWidget*> stops;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (native::tabIndex(child) >= 0 && (child->focusPolicy() & Qt::TabFocus))
            stops.push_back(child);
    }
    std::stable_sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
        return native::tabIndex(a) < native::tabIndex(b);
    });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void Form::show() {
    QWidget* window = nativeWidget("show");
    if (!loaded_) {
        loaded_ = true;
        if (load_)
            dispatch(load_);
    }
    if (!hasFailed())
        window->show();
}

} // namespace toolkit
