// quor_svgrender: renders an SVG picture into a square PNG at build time.
//   quor_svgrender <picture.svg> <out.png> <size>
// The install ships the application's icon at the theme's sizes this way, so
// no package for SVG conversion is needed. It shows no window: it runs on the
// offscreen platform.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  bool ok = false;
  const int size = args.value(2).toInt(&ok);
  if (args.size() != 3 || !ok || size < 1 || size > 4096) {
    std::fprintf(stderr, "usage: quor_svgrender <picture.svg> <out.png> <size>\n");
    return 2;
  }
  QSvgRenderer renderer(args[0]);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "quor_svgrender: cannot read %s\n", qPrintable(args[0]));
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  if (!image.save(args[1], "PNG")) {
    std::fprintf(stderr, "quor_svgrender: cannot write %s\n", qPrintable(args[1]));
    return 1;
  }
  return 0;
}
