// Renders the program's SVG icon to the PNG sizes the desktop's icon theme
// looks for: render-icon SVG OUTPUT_FOLDER SIZE...; writes
// OUTPUT_FOLDER/SIZExSIZE/quillstone.png for each size.

#include <cstdio>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render-icon SVG OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QIcon icon(args.at(1));
    for (const QString& sizeText : args.mid(3)) {
        const int size = sizeText.toInt();
        const QString folder = QDir(args.at(2)).filePath(sizeText + u'x' + sizeText);
        QDir().mkpath(folder);
        const QPixmap image = icon.pixmap(QSize(size, size));
        if (image.isNull() || image.width() != size ||
            !image.save(QDir(folder).filePath(QStringLiteral("quillstone.png")))) {
            std::fprintf(stderr, "render-icon: cannot render %s at %d pixels\n",
                         qPrintable(args.at(1)), size);
            return 1;
        }
    }
    return 0;
}
