// What every list of cues shows alike (the Sync and Add-to-TV previews):
// one row height for all rows, which only grows between resets, texts drawn
// whole from the top of their cells, and the number and time columns small
// and grey. The lists stripe their row positions themselves, those below the
// rows too. The rows and their texts come from the model built on it: cell
// 0 the row's number, 1 the cue's lines, 2 its start and end times.
#pragma once

#include "controls/ListBoxModel.h"

#include <QString>

class CueRowsModel : public ListBoxModel
{
  Q_OBJECT
public:
  static constexpr int kBaseRowHeight = 32;

  using ListBoxModel::ListBoxModel;

  int RowHeight() const { return m_rowHeight; }
  // Sets the height back to the base (on every reset) or raises it.
  void ResetRowHeight();
  void GrowRowHeight(int height);

  QVariant data(const QModelIndex &index, int role) const override;
  // The rows' shared height also as the rows' heading size, so that a list
  // without rows paints its empty row positions at it.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The position among the file's cues of the row's cue; -1 for a row that
  // carries no cue (or no row).
  virtual int CuePosition(int row) const = 0;
  // The number the row shows.
  QString NumberText(int row) const { return CellText(row, 0); }

protected:
  // The text of a cell of a row that exists.
  virtual QString CellText(int row, int column) const = 0;

private:
  int m_rowHeight = kBaseRowHeight;
};
