// What the metadata editor's two pages show of a record, and how the chosen
// page goes back into it, without widgets.
//
// Loading fills both pages (the same title, date and texts on each) and
// chooses the page by the record's kind. Saving writes every field of the
// chosen page: the kind by the page, the texts as they stand, an empty
// episode title as "Episode #<season>.<episode>", the date composed from its
// three controls ("05 Mar 2019" is written "5 Mar 2019").
//
// Where a control could not show the record's own text (a text longer than
// its field, a season or episode number the field's rule or mask changed,
// today's date shown for a record that holds no date) and the user left it
// as loading set it, the record keeps its text: a save invents no value the
// user never gave ("N/A" stays "N/A", an empty season stays empty).
#pragma once

#include "state/records/structMetaData.h"

#include <QDate>
#include <QString>

// The fields of one page; the TV-episode page also has the three episode fields.
struct MetaEditPage
{
  QString sTitle;
  QString sReleasedDD;     // the day field's text
  int iReleasedMM = -1;    // the month popup's row, 0 = "Jan"; -1 none
  QString sReleasedYY;     // the year popup's row text; empty: none
  QString sGenre;
  QString sActors;
  QString sDirector;
  QString sWriter;
  QString sPlot;

  bool operator==(const MetaEditPage &) const = default;
};

struct MetaEditValues
{
  bool bEpisode = true;   // the TV-episode page is chosen (else the movie page)
  MetaEditPage episode;
  MetaEditPage movie;
  QString sEpisodeTitle;
  QString sSeason;
  QString sEpisode;

  bool operator==(const MetaEditValues &) const = default;
};

namespace MetaEditForm {

// The record's texts as the fields show them (after the field rules and
// limits); an unknown date shows as today.
MetaEditValues Load(const structMetaData &record, const QDate &today);

// Writes the chosen page of `now` into the record, every field of that page
// as described above. `loaded` is what the controls showed after loading
// `loadedFrom` (the record as it was then).
void Save(structMetaData &record, const MetaEditValues &now, const MetaEditValues &loaded,
          const structMetaData &loadedFrom);

// True when the edit copy equals its source in the fields an edit can change
// (texts, kind, date, numbers, poster fields and year).
bool SameAsSource(const structMetaData &copy, const structMetaData &source);

} // namespace MetaEditForm
