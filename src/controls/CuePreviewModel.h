// The rows of a preview of cues (the Sync and Add-to-TV pages): the running
// number, the cue's text and its start and end times, with the cue's own
// number and its position among the file's cues (helpers/CuePreviewRows).
// The preview fills it; the page writes the headings. One row height, which
// only grows between resets, serves every row.
#pragma once

#include "controls/CueRowsModel.h"
#include "helpers/CuePreviewRows.h"

#include <QList>
#include <QString>

class QFont;

class CuePreviewModel : public CueRowsModel
{
  Q_OBJECT
public:
  using CueRowsModel::CueRowsModel;

  int Count() const override { return int(oRows.size()); }
  const CuePreviewRow &Row(int row) const { return oRows.at(row); }
  const QList<CuePreviewRow> &Rows() const { return oRows; }
  void Append(const QList<CuePreviewRow> &rows);
  void Clear();
  // A new preview: no rows, the base height.
  void Reset();

  int CuePosition(int row) const override { return row >= 0 && row < Count() ? oRows.at(row).iCue : -1; }

protected:
  QString CellText(int row, int column) const override;

private:
  QList<CuePreviewRow> oRows;
};
