#include "toolkit/form.h"

#include "toolkit/dispatch.h"
#include "toolkit/private/after_first_paint.h"
#include "toolkit/private/native.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

// A built-in icon, drawn ahead at some of the sizes icon themes use: under
// :/icons/NAME/, one file SIZE.rgba per size, of SIZE x SIZE pixels in premultiplied
// RGBA, stored uncompressed. Raw pixels read in place cost the window no image decoder:
// as an SVG the icon loaded the SVG renderer and every image plugin (1.2 MiB more
// memory), and as PNGs it needed the PNG decoder (0.2 MiB). The sizes are looked up
// rather than listed from the directory, which builds a pattern matcher for the names
// (another 0.45 MiB).
QIcon builtInIcon(const QString& name) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 96, 128, 256}) {
        const QResource file(QStringLiteral(":/icons/%1/%2.rgba").arg(name).arg(size));
        const QByteArray pixels = file.uncompressedData();
        if (pixels.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                           QImage::Format_RGBA8888_Premultiplied);
        // The pixmap takes a copy of the pixels.
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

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
    // window once the window shows, since the first paint does not need it.
    if (!options.icon.empty()) {
        const QString name = native::toQString(options.icon);
        QWidget* shown = window.get();
        new AfterFirstPaint(shown, shown,
                            [shown, name] { shown->setWindowIcon(builtInIcon(name)); });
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
