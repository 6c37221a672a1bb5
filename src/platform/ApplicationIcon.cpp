/*
 * Brings themed icons, icon files and images into one form, a square PNG within the byte limit.
 * The methods form a chain: a theme name leads to a QIcon or a file, either of which becomes a
 * QImage, and the QImage overload draws that on a transparent canvas and encodes it. A failure at
 * the end of the chain comes back as nullopt, so callers need only one check.
 */
#include "platform/ApplicationIcon.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>
#include <QThread>

namespace tavelo {

namespace {

std::optional<QByteArray> encodePng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    // The size is known only after encoding. Data above the limit is refused, not encoded again at
    // a smaller size.
    if (png.isEmpty() || png.size() > ApplicationIcon::kMaxPngByteCount) {
        return std::nullopt;
    }
    return png;
}

QImage blankCanvas() {
    QImage canvas(ApplicationIcon::kPixelSize, ApplicationIcon::kPixelSize,
                  QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before use.
    canvas.fill(Qt::transparent);
    return canvas;
}

// Folders of the data directories in lookup order: the user's own first.
QStringList dataDirectories() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    folders.removeDuplicates();
    return folders;
}

QString fileInFolder(const QString& folder, const QString& name) {
    static const QStringList kSuffixes = {QStringLiteral(".png"), QStringLiteral(".svg"),
                                          QStringLiteral(".xpm")};
    for (const QString& suffix : kSuffixes) {
        // The suffix is appended to the whole name, so dots inside it survive: "org.example.App"
        // is tried as "org.example.App.png" first. isFile() also accepts a symbolic link to a
        // file.
        const QFileInfo candidate(folder + u'/' + name + suffix);
        if (candidate.isFile()) {
            return candidate.filePath();
        }
    }
    return {};
}

// The "hicolor" theme's best file for 128 pixels: the exact size, then scalable, then the larger sizes
// from smallest up, then the smaller ones from largest down.
QString hicolorFile(const QString& name) {
    static const QStringList kSizeFolders = {
        QStringLiteral("128x128"), QStringLiteral("scalable"), QStringLiteral("192x192"),
        QStringLiteral("256x256"), QStringLiteral("512x512"),  QStringLiteral("96x96"),
        QStringLiteral("64x64"),   QStringLiteral("48x48"),    QStringLiteral("32x32"),
        QStringLiteral("24x24"),   QStringLiteral("22x22"),    QStringLiteral("16x16")};
    const QStringList dataFolders = dataDirectories();
    // Size is the outer loop, so a 128x128 icon in a system folder wins over a 64x64 one in the
    // user's own folder. Folder order decides only within the same size.
    for (const QString& size : kSizeFolders) {
        for (const QString& dataFolder : dataFolders) {
            const QString file = fileInFolder(dataFolder + u"/icons/hicolor/" + size + u"/apps", name);
            if (!file.isEmpty()) {
                return file;
            }
        }
    }
    for (const QString& dataFolder : dataFolders) {
        const QString file = fileInFolder(dataFolder + u"/pixmaps", name);
        if (!file.isEmpty()) {
            return file;
        }
    }
    return {};
}

}  // namespace

std::optional<QByteArray> ApplicationIcon::pngData(const QIcon& icon) {
    if (icon.isNull()) {
        return std::nullopt;
    }
    // QIcon may return a pixmap smaller than requested; the QImage overload then stretches it to
    // full size.
    const QPixmap pixmap = icon.pixmap(QSize(kPixelSize, kPixelSize));
    if (pixmap.isNull()) {
        return std::nullopt;
    }
    return pngData(pixmap.toImage());
}

std::optional<QByteArray> ApplicationIcon::pngData(const QImage& image) {
    if (image.isNull()) {
        return std::nullopt;
    }
    QImage canvas = blankCanvas();
    {
        // The inner block ends the painter before the canvas is encoded.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source mode writes the image's pixels with their alpha instead of blending them with the
        // canvas.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(0, 0, kPixelSize, kPixelSize), image);
    }
    return encodePng(canvas);
}

std::optional<QByteArray> ApplicationIcon::pngDataFromFile(const QString& path) {
    QImageReader reader(path);
    // Vector images are drawn at the target size instead of their nominal one.
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && reader.format() == "svg") {
        reader.setScaledSize(QSize(kPixelSize, kPixelSize));
    }
    // A file that cannot be read gives a null image, which pngData() turns into nullopt.
    return pngData(reader.read());
}

std::optional<QByteArray> ApplicationIcon::themedIconPngData(const QString& name) {
    // The name becomes part of a file path in fileInFolder(), where one like "../logo" would lead
    // out of the icon folders.
    if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.')) {
        return std::nullopt;
    }
    const QCoreApplication* application = QCoreApplication::instance();
    // Theme icons go through pixmaps, which need a QGuiApplication and its thread; otherwise only
    // the file lookup runs. With no application object the cast gives null, so thread() is not
    // called on a null pointer.
    if (qobject_cast<const QGuiApplication*>(application) &&
        QThread::currentThread() == application->thread()) {
        if (const QIcon icon = QIcon::fromTheme(name); !icon.isNull()) {
            // A theme icon that cannot be drawn or exceeds the limit does not end the search; the
            // files below are still tried.
            if (auto png = pngData(icon)) {
                return png;
            }
        }
    }
    const QString file = hicolorFile(name);
    return file.isEmpty() ? std::nullopt : pngDataFromFile(file);
}

}  // namespace tavelo
