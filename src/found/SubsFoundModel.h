// The rows of a page's list of subtitles found (the Download page's for the
// selected video, the Search page's for the id in its field): one row per candidate
// of the answer, in arrival order. A row holds, beside its texts,
// the values its painting and its actions read (the candidate's number links
// it to its record, never the row index).
//
// Columns: 0 release name, 1 sync group (painted), 2 language name,
// 3 marks (painted).
#pragma once

#include "state/records/structSubList.h"

#include "controls/ListBoxModel.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SubsFoundRow
{
  QString sGroupKey;   // sync-group key (row tag)
  qint64 iId = 0;      // the candidate's running number (cell tag 0)
  QString sGroupNo;    // sync-group number, written by the painting (cell tag 1)
  QString sLanguage;   // English language name (text of column 2)
  QString sImdb;       // 7-digit IMDb id (cell tag 2)
  QString sMarks;      // "GREEN", "YELLOW", "BLUE" joined by "," (cell tag 3)
  QString sHelp;       // one help line per mark (help tag of cell 4)
  QString sIso;        // two-letter language code (cell tag 5)
  QString sRelease;    // release name (text of column 0)
};

class SubsFoundModel : public ListBoxModel
{
  Q_OBJECT
public:
  explicit SubsFoundModel(QObject *parent = nullptr);

  // The row of a candidate: marks saved, best match and hearing impaired in
  // this order, their help lines, and the language name.
  static SubsFoundRow RowOf(const structSubList &sub);

  int Count() const override { return int(oRows.size()); }
  bool IsRow(int row) const { return row >= 0 && row < oRows.size(); }
  const SubsFoundRow &Row(int row) const { return oRows.at(row); }

  void SetRows(QList<SubsFoundRow> rows);
  void Clear();
  void SetGroupNo(int row, const QString &number);
  // What the drawn cells tell in words, as their tips do: "Synchronize
  // Group: 2" (N/A for none), and the marks' help lines joined.
  QString GroupText(int row) const;
  QString MarksText(int row) const;


  QVariant data(const QModelIndex &index, int role) const override;

private:
  QList<SubsFoundRow> oRows;
};
