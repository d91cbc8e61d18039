/*
 * Turns a release file name or typed text into a NameGuess. baseName drops the folder and a known
 * media extension. guess then turns dots, underscores, brackets and parentheses into blanks and
 * cuts the title at the earliest episode mark or release mark. It moves that cut back to the last
 * year found before it. normalized stands apart and gives the lower-case word form in which titles
 * are compared.
 */
#include "NameGuesser.h"

#include <QRegularExpression>
#include <QStringList>

namespace NameGuesser {

namespace {

// File extensions that are not part of a name.
bool isMediaExtension(const QString &ext)
{
  static const QStringList known = {
    QStringLiteral("avi"), QStringLiteral("vfw"), QStringLiteral("mp4"), QStringLiteral("mpeg"),
    QStringLiteral("mpg"), QStringLiteral("ts"), QStringLiteral("moov"), QStringLiteral("mov"),
    QStringLiteral("qt"), QStringLiteral("mqv"), QStringLiteral("m4v"), QStringLiteral("wmv"),
    QStringLiteral("divx"), QStringLiteral("xvid"), QStringLiteral("mkv"), QStringLiteral("srt")};
  // Lower-casing first makes the test case-insensitive, so "MKV" counts as well as "mkv".
  return known.contains(ext.toLower());
}

QString baseName(const QString &text)
{
  // Section -1 keeps the text after the last forward slash; a text without one stays whole.
  QString name = text.section(QLatin1Char('/'), -1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // dot > 0 keeps a name that only starts with a dot, and an unknown ending such as " No" in "Dr.
  // No" stays part of the name.
  if (dot > 0 && isMediaExtension(name.mid(dot + 1)))
    name.truncate(dot);
  return name;
}

// Position of the first mark of a release (quality, source, codec).
qsizetype firstReleaseMark(const QString &spaced)
{
  // The blanks required around each mark keep "web" inside a longer word from matching; guess
  // passes text whose separators are already blanks.
  static const QRegularExpression marks(
    QStringLiteral("(^|\\s)(480p|576p|720p|1080p|1080i|2160p|4k|uhd|bluray|blu ray|brrip|bdrip|web|webrip|"
                   "web dl|hdtv|dvdrip|dvd|xvid|divx|x264|x265|h264|h265|hevc|proper|repack|remux|"
                   "extended|unrated|aac|ac3|dts|10bit|hdr)(\\s|$)"),
    QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = marks.match(spaced);
  // Group 1 may swallow the blank before the mark, so group 2's start is the mark's own first
  // character.
  return m.hasMatch() ? m.capturedStart(2) : -1;
}

} // namespace

QString normalized(const QString &text)
{
  QString out;
  bool blank = false;
  for (const QChar c : text) {
    if (c.isLetterOrNumber()) {
      // The empty-output test drops leading separators, and trailing ones set blank but add
      // nothing. For example, "Don't.Stop-Me!" becomes "dont stop me".
      if (blank && !out.isEmpty())
        out += QLatin1Char(' ');
      out += c.toLower();
      blank = false;
    } else if (c != QLatin1Char('\'')) {
      blank = true;
    }
  }
  return out;
}

NameGuess guess(const QString &text)
{
  NameGuess result;
  QString spaced = baseName(text);
  // Hyphens are not replaced, so "x264-TVG" stays one word and the episode and year patterns
  // accept a following "-".
  spaced.replace(QRegularExpression(QStringLiteral("[._\\[\\]()]")), QStringLiteral(" "));
  spaced = spaced.simplified();

  qsizetype cut = spaced.size();
  static const QRegularExpression episodeMark(
    QStringLiteral("(?:^|\\s)(?:s(\\d{1,2})\\s?e(\\d{1,3})|(\\d{1,2})x(\\d{2,3}))(?=\\s|$|-)"),
    QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch ep = episodeMark.match(spaced);
  if (ep.hasMatch()) {
    // A non-empty group 1 means the "S01E02" form matched; otherwise groups 3 and 4 hold the
    // "1x02" form. For "Northwind Station S01E02 720p", season is 1, episode is 2 and the cut
    // lands on the blank before "S01E02".
    const bool sxe = !ep.captured(1).isEmpty();
    result.season = (sxe ? ep.captured(1) : ep.captured(3)).toInt();
    result.episode = (sxe ? ep.captured(2) : ep.captured(4)).toInt();
    cut = qMin(cut, ep.capturedStart(0));
  }
  const qsizetype mark = firstReleaseMark(spaced);
  if (mark >= 0)
    cut = qMin(cut, mark);
  // The year is the last one before the release marks: a year that opens the
  // name ("2012") or comes before another is part of the title.
  static const QRegularExpression yearMark(QStringLiteral("\\s((?:19|20)\\d{2})(?=\\s|$|-)"));
  // The year pattern needs a blank before it, so a year that opens the text is never taken. For
  // "2012 The Film 1999 720p" the year is 1999 and the title is "2012 The Film".
  QRegularExpressionMatchIterator years = yearMark.globalMatch(spaced);
  qsizetype yearAt = -1;
  while (years.hasNext()) {
    const QRegularExpressionMatch year = years.next();
    if (year.capturedStart(0) >= cut)
      break;
    result.year = year.captured(1).toInt();
    yearAt = year.capturedStart(0);
  }
  if (yearAt >= 0)
    cut = yearAt;
  result.title = spaced.left(cut).trimmed();
  // Cutting before an episode mark can leave a dangling hyphen, as in "Title - S01E02", which
  // becomes "Title -" and then "Title".
  if (result.title.endsWith(QLatin1Char('-')))
    result.title.chop(1);
  result.title = result.title.trimmed();
  return result;
}

} // namespace NameGuesser
