// The rows of a preview of cues (the Sync and Add-to-TV pages): the running
// number, the cue's text and its start and end times, with the cue's own
// number and its position among the file's cues (helpers/CuePreviewRows).
// The preview fills it; the page writes the headings. One row height, which
// only grows between resets, serves every row.
#pragma once

#include "controls/ListBoxModel.h"
#include "helpers/CuePreviewRows.h"

#include <QList>
#include <QString>

class QFont;

class CuePreviewModel : public ListBoxModel
{
  Q_OBJECT
public:
  static constexpr int kBaseRowHeight = 32;

  using ListBoxModel::ListBoxModel;

  int Count() const override { return int(oRows.size()); }
  const CuePreviewRow &Row(int row) const { return oRows.at(row); }
  const QList<CuePreviewRow> &Rows() const { return oRows; }
  void Append(const QList<CuePreviewRow> &rows);
  void Clear();
  // A new preview: no rows, the base height.
  void Reset();

  int RowHeight() const { return m_rowHeight; }
  // Sets the height back to the base (on every reset) or raises it.
  void ResetRowHeight();
  void GrowRowHeight(int height);
  // Raises the height to fit the rows' texts in that font. Only cues of more
  // lines than any measured so far, or long enough to wrap, are measured:
  // the others cannot be taller.
  void GrowToFit(const QList<CuePreviewRow> &rows, const QFont &font);

  QVariant data(const QModelIndex &index, int role) const override;

private:
  QList<CuePreviewRow> oRows;
  int m_rowHeight = kBaseRowHeight;
};
