// The rows of the Sync page's preview of cues: the running number, the
// cue's text and its start and end times. The preview fills it; the page
// writes the headings.
#pragma once

#include "controls/ListBoxModel.h"

#include <QList>
#include <QString>

struct SyncPreviewRow
{
  QString sNumber;  // cell 0
  QString sText;    // cell 1: the cue's lines
  QString sStart;   // cell tag 0
  QString sEnd;     // cell tag 1
};

class SyncPreviewModel : public ListBoxModel
{
  Q_OBJECT
public:
  using ListBoxModel::ListBoxModel;

  int Count() const override { return int(oRows.size()); }
  const SyncPreviewRow &Row(int row) const { return oRows.at(row); }
  void Append(const QList<SyncPreviewRow> &rows);
  void Clear();

  QVariant data(const QModelIndex &index, int role) const override;

private:
  QList<SyncPreviewRow> oRows;
};
