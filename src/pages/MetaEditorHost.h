// What the metadata editor reads and calls on the page that opens it (the
// Add-to-TV page). The page implements it; the editor never sees the page's
// class, its list or its widgets, only this.
//
// Rows are named by a handle that stays with the video while the list
// changes (rows added, removed or re-sorted, the selection moved by a file
// opened with the application), so that the editor ends its edit on the row
// it was opened for, whatever is selected by then.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

class QWidget;

class MetaEditorHost
{
public:
  using RowHandle = quint64;

  virtual ~MetaEditorHost() = default;

  // The selected row of the video list; none when nothing is selected.
  virtual std::optional<RowHandle> SelectedRow() const = 0;
  // The metadata key of the row (a key of Globals::dicGlbMetaData: a
  // 7-digit IMDb id or an edit copy's key); empty when the row is gone.
  virtual QString RowMetaKey(RowHandle row) const = 0;
  // Points the row at another record; nothing when the row is gone.
  virtual void SetRowMetaKey(RowHandle row, const QString &key) = 0;

  // True while an edit is open (bEditWindowIsActive): the page's refresh
  // then repaints the editor (MetaEditorLink::RepaintEditor), and a stored
  // poster or record refreshes the page whatever its selection.
  virtual bool EditWindowIsActive() const = 0;
  virtual void SetEditWindowIsActive(bool active) = 0;
  // The row's key from before the edit copy was made (sCancelEditImdbID):
  // the key of the record the copy was made from.
  virtual QString CancelEditImdbID() const = 0;

  // The frame of the page's metadata side (bShowBorder, cBorderColor) and
  // its cover picture (oCurrentPosterImage; null when none), which the
  // editor shows as they are.
  virtual bool ShowBorder() const = 0;
  virtual QColor BorderColor() const = 0;
  virtual QImage CurrentPosterImage() const = 0;

  // The page's refresh of its metadata side for the selected row.
  virtual void UpdMetaData() = 0;
  // The details pane's refresh of its conversion controls.
  virtual void UpdMetaDetails() = 0;
  // Asks the service for the title's record again (a "meta" request), unless
  // it is cached.
  virtual void ShellLaunchMeta(const QString &imdbId) = 0;

  // The window the editor is modal to: the main window.
  virtual QWidget *EditorParent() const = 0;
};
