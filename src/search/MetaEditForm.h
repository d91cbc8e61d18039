// What the metadata editor's two pages show of a record, and how the chosen
// page goes back into it, without widgets.
//
// Loading fills both pages (the same title, date and texts on each) and
// chooses the page by the record's kind. Saving writes the chosen page,
// field by field, but only the fields the user changed: a field that still
// shows what loading put there keeps the record's own text. So OK without a
// change leaves the record exactly as it was ("N/A" stays "N/A", an empty
// season or episode stays empty, "05 Mar 2019" keeps its zero).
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

// Writes the chosen page of `now` into the record: each field whose value
// differs from `loaded`, by the field table. An empty title becomes
// "Untitled", an empty episode title "Episode #<season>.<episode>"; the kind
// changes only when the user chose the other page.
void Save(structMetaData &record, const MetaEditValues &now, const MetaEditValues &loaded);

// True when the edit copy equals its source in the fields an edit can change
// (texts, kind, date, numbers, poster fields and year).
bool SameAsSource(const structMetaData &copy, const structMetaData &source);

} // namespace MetaEditForm
