/*
 * Builds the text of the "-info" report from a MovieInfo that has already been read: a heading
 * with the path, the brands, the movie duration, where the movie header lies, the track count, the
 * tags, the cover and the chapters, then a blank line and one block per track. The file-local
 * helpers each render one part, and all times go through the same millisecond clock format.
 */
#include "InfoReport.h"

#include <QStringList>

namespace InfoReport {
namespace {

// Rounds to the nearest millisecond before splitting, so 3909.5 s gives 3909500 ms and
// "01:05:09.500"; hours are not wrapped at 24 and take more than two digits from 100 hours on.
QString clock(double seconds)
{
  const qint64 ms = qint64(seconds * 1000 + 0.5);
  return QStringLiteral("%1:%2:%3.%4")
    .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
    .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
    .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
    .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString brandsLine(const MovieInfo &info)
{
  QStringList compatible;
  for (const QByteArray &brand : info.compatibleBrands)
    compatible << QString::fromLatin1(brand);
  return QStringLiteral("Major Brand %1 - version %2 - compatible brands: %3\n")
    .arg(QString::fromLatin1(info.majorBrand))
    .arg(info.iMinorVersion)
    .arg(compatible.join(QLatin1Char(' ')));
}

QString trackBlock(int number, const MovieTrack &track)
{
  // The four-string arg() fills %3 to %6 in one pass, so a percent sign inside a handler, codec or
  // language is not taken for a later placeholder; %7 is filled last by the sample count.
  return QStringLiteral("# Track %1 Info - ID %2 - Handler %3 - Codec %4 - Language %5\n"
                        "\tMedia Duration %6 - %7 samples\n")
    .arg(number)
    .arg(track.iId)
    .arg(QString::fromLatin1(track.handler), QString::fromLatin1(track.codec), track.sLanguage,
         Duration(track.iDuration, track.iTimescale))
    .arg(track.iSamples);
}

QString headerPlace(const MovieInfo &info)
{
  // Three cases: no "mdat" at all, the movie header first, or the media data first.
  if (!info.bHasMediaData)
    return QStringLiteral("Movie header before media data: no media data\n");
  return info.bMovieFirst ? QStringLiteral("Movie header before media data: yes (progressive download)\n")
                          : QStringLiteral("Movie header before media data: no (media data first)\n");
}

} // namespace

QString Duration(quint64 duration, quint64 timescale)
{
  // A zero timescale would divide by zero, so it reads "unknown"; e.g. duration 90000 at timescale
  // 600 is 150 s, "00:02:30.000".
  return timescale == 0 ? QStringLiteral("unknown") : clock(double(duration) / double(timescale));
}

QString Text(const QString &path, const MovieInfo &info)
{
  QString text = QStringLiteral("* Movie Info * %1\n").arg(path);
  text += brandsLine(info);
  text += QStringLiteral("Duration %1 (timescale %2)\n").arg(Duration(info.iDuration, info.iTimescale)).arg(info.iTimescale);
  text += headerPlace(info);
  text += QStringLiteral("%1 track(s)\n").arg(info.tracks.size());
  // With no tags the line reads "Tags: none"; otherwise "Tags:" stands alone and each tag follows
  // on its own tab-indented line.
  text += QStringLiteral("Tags:%1\n").arg(info.tags.isEmpty() ? QStringLiteral(" none") : QString());
  for (const auto &[name, value] : info.tags)
    text += QStringLiteral("\t%1: %2\n").arg(name, value);
  text += QStringLiteral("Cover: %1\n").arg(info.sCover.isEmpty() ? QStringLiteral("none") : info.sCover);
  text += QStringLiteral("Chapters: %1\n").arg(info.chapters.size());
  for (qsizetype i = 0; i < info.chapters.size(); ++i)
    text += QStringLiteral("\tChapter #%1 - %2 - \"%3\"\n")
              .arg(i + 1)
              .arg(clock(info.chapters[i].dStartSeconds), info.chapters[i].sTitle);
  text += QLatin1Char('\n');
  for (qsizetype i = 0; i < info.tracks.size(); ++i)
    text += trackBlock(int(i + 1), info.tracks[i]);
  return text;
}

} // namespace InfoReport
