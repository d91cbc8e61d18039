// MP4Box of the Helpers folder, our own: "MP4Box -info <file>" lists what the
// video debug window needs of an MP4 file (brands, duration, tracks, tags,
// cover, chapters, where the movie header lies). Nothing else of the real
// tool is offered.
#include "InfoReport.h"
#include "MovieInfo.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() != 2 || args.first() != QLatin1String("-info")) {
    std::fputs("usage: MP4Box -info <file>\n", stderr);
    return 2;
  }
  QString error;
  const std::optional<MovieInfo> info = MovieInfo::Read(args.last(), error);
  if (!info) {
    std::fprintf(stderr, "MP4Box: %s\n", qUtf8Printable(error));
    return 1;
  }
  std::fputs(InfoReport::Text(args.last(), *info).toUtf8().constData(), stdout);
  return 0;
}
