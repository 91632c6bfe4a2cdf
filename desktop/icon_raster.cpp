// Build tool: draws the icon's SVG document at a few sizes, as raw pixels, so that the
// program can give its window the icon without an SVG renderer or an image decoder.
//
// usage: icon_raster SVG OUTPUT_DIRECTORY SIZE...
// Writes OUTPUT_DIRECTORY/SIZE.rgba for each size: SIZE x SIZE pixels, row by row, each
// pixel four bytes, red, green, blue and alpha, the colours premultiplied by the alpha.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>

namespace {

bool writePixels(const QImage& image, const QString& file) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(pixels.constScanLine(y));
        if (out.write(row, qint64(pixels.width()) * 4) != qint64(pixels.width()) * 4)
            return false;
    }
    return out.flush();
}

} // namespace

int main(int argc, char** argv) {
    // No window system: nothing is shown, and a build machine has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: icon_raster SVG OUTPUT_DIRECTORY SIZE...\n");
        return EXIT_FAILURE;
    }
    const QDir output(arguments.at(2));
    if (!output.mkpath(QStringLiteral(".")))
        return EXIT_FAILURE;
    for (const QString& argument : arguments.mid(3)) {
        const int size = argument.toInt();
        // The SVG image format draws the document afresh at the size asked for, rather
        // than scaling one picture: each size is as sharp as the outline allows.
        QImageReader reader(arguments.at(1), "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = size > 0 ? reader.read() : QImage();
        const QString file = output.filePath(argument + QStringLiteral(".rgba"));
        if (image.size() != QSize(size, size) || !writePixels(image, file)) {
            std::fprintf(stderr, "icon_raster: cannot draw %s at %s px: %s\n",
                         qPrintable(arguments.at(1)), qPrintable(argument),
                         qPrintable(reader.errorString()));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
