// The rows of the Sync page's preview of cues: the running number, the
// cue's text and its start and end times, with the cue's own number and its
// position among the file's cues. The preview fills it; the page writes the
// headings. One row height, which only grows between resets, serves every
// row.
#pragma once

#include "controls/ListBoxModel.h"

#include <QList>
#include <QString>

struct SyncPreviewRow
{
  QString sNumber;     // cell 0: the row's position from 1
  QString sText;       // cell 1: the cue's lines
  QString sStart;      // cell tag 0
  QString sEnd;        // cell tag 1
  QString sCueNumber;  // row tag: the number the file gives the cue
  int iCue = 0;        // the cue's position among the file's cues
};

class SyncPreviewModel : public ListBoxModel
{
  Q_OBJECT
public:
  static constexpr int kBaseRowHeight = 32;

  using ListBoxModel::ListBoxModel;

  int Count() const override { return int(oRows.size()); }
  const SyncPreviewRow &Row(int row) const { return oRows.at(row); }
  const QList<SyncPreviewRow> &Rows() const { return oRows; }
  void Append(const QList<SyncPreviewRow> &rows);
  void Clear();

  int RowHeight() const { return m_rowHeight; }
  // Sets the height back to the base (on every reset) or raises it.
  void ResetRowHeight();
  void GrowRowHeight(int height);

  QVariant data(const QModelIndex &index, int role) const override;

private:
  QList<SyncPreviewRow> oRows;
  int m_rowHeight = kBaseRowHeight;
};
