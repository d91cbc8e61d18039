// The rows of the Sync page's preview of cues: the running number, the
// cue's text and its start and end times, with the cue's own number and its
// position among the file's cues. The rows only point at cue lines of their
// source; a row's texts are read from it when the list asks and the last
// few hundred are kept, so a subtitle of many thousand cues fills the list
// at once. The preview chooses the rows; the page writes the headings. One
// row height, which only grows between resets, serves every row.
#pragma once

#include "controls/CueRowsModel.h"
#include "helpers/CuePreviewRows.h"

#include <QCache>
#include <QList>
#include <QString>

#include <memory>

class SyncPreviewSource;

// A row as the page reads it; its texts are read from the source.
using SyncPreviewRow = CuePreviewRow;

class SyncPreviewModel : public CueRowsModel
{
  Q_OBJECT
public:
  // A row: the cue's line in the source and its position among the cues.
  struct Ref
  {
    int iLine = 0;
    int iCue = 0;
  };

  explicit SyncPreviewModel(QObject *parent = nullptr);
  ~SyncPreviewModel() override;

  int Count() const override { return int(oRows.size()); }
  SyncPreviewRow Row(int row) const;
  // The rows' source; null while there are no rows.
  const SyncPreviewSource *Source() const { return m_source.get(); }
  std::shared_ptr<const SyncPreviewSource> SharedSource() const { return m_source; }
  // Rows of another source replace every row.
  void Show(std::shared_ptr<const SyncPreviewSource> source, const QList<Ref> &rows);
  void Append(const QList<Ref> &rows);
  void Clear();

  int CuePosition(int row) const override { return row >= 0 && row < Count() ? oRows.at(row).iCue : -1; }

protected:
  QString CellText(int row, int column) const override;

private:
  QString Text(int row) const;

  QList<Ref> oRows;
  std::shared_ptr<const SyncPreviewSource> m_source;
  mutable QCache<int, QString> m_texts{512};  // a row's text by its line
};
