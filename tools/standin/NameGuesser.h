// Guesses title, year, season and episode from a release file name or a typed
// text, as in "Northwind.Station.S01E02.720p.HDTV.x264-TVG.mkv" or
// "the lantern keeper 2011".
#pragma once
#include <QString>

struct NameGuess
{
  QString title;     // the words before the year, episode or quality marks
  int year = 0;      // 0 when none
  int season = -1;   // -1 when none
  int episode = -1;  // -1 when none

  bool isEpisode() const { return season >= 0 && episode >= 0; }
};

namespace NameGuesser {

NameGuess guess(const QString &text);
// Lower-case words of letters and digits joined by single blanks: the form
// in which titles are compared.
QString normalized(const QString &text);

} // namespace NameGuesser
