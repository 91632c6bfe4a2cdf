#include "toolkit/form.h"

#include "toolkit/dispatch.h"
#include "toolkit/private/after_first_paint.h"
#include "toolkit/private/native.h"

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
    // The icon is the built-in copy: asking the desktop's icon theme first means reading
    // every theme's index on disk, a fifth of the program's start-up. It is given to the
    // window once the window shows, since drawing it loads the SVG renderer.
    if (!options.icon.empty()) {
        const QString file = QStringLiteral(":/icons/%1.svg").arg(native::toQString(options.icon));
        QWidget* shown = window.get();
        new AfterFirstPaint(shown, shown, [shown, file] { shown->setWindowIcon(QIcon(file)); });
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
