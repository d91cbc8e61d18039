// The Add-to-TV page as the metadata editor sees it, for tests: a list of
// rows with their metadata keys and a selection, the edit flag and cancel
// key, the frame and cover the page shows. It records what the editor asks
// (refreshes, with the edit flag seen by each; "meta" requests) and, like
// the page, refreshes itself when a poster is stored while an edit is open.
//
//   RecordingMetaEditorHost host;
//   host.rowKeys = {{1, copyKey}};
//   host.selected = 1;
//   frmEditMetaData::Open(&host);
#pragma once

#include "helpers/MetaParser.h"
#include "pages/MetaEditorHost.h"
#include "pages/MetaEditorLink.h"
#include "state/Globals.h"
#include "state/TitleCaches.h"
#include "util/structCoverArt.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class RecordingMetaEditorHost : public MetaEditorHost
{
public:
  RecordingMetaEditorHost()
  {
    QObject::connect(TitleCaches::instance(), &TitleCaches::CoverArtStored, &m_context, [this] {
      if (editActive)
        UpdMetaData();
    });
  }

  std::optional<RowHandle> SelectedRow() const override { return selected; }
  QString RowMetaKey(RowHandle row) const override { return rowKeys.value(row); }
  void SetRowMetaKey(RowHandle row, const QString &key) override
  {
    if (rowKeys.contains(row))
      rowKeys[row] = key;
  }
  bool EditWindowIsActive() const override { return editActive; }
  void SetEditWindowIsActive(bool active) override { editActive = active; }
  QString CancelEditImdbID() const override { return cancelKey; }
  bool ShowBorder() const override { return showBorder; }
  QColor BorderColor() const override { return borderColor; }
  QImage CurrentPosterImage() const override { return poster; }

  // As the page: the selected row's cover from the caches, and the open
  // editor repainted while the edit lasts.
  void UpdMetaData() override
  {
    editActiveAtRefresh << editActive;
    const auto record = selected ? Globals::dicGlbMetaData.value(rowKeys.value(*selected)) : nullptr;
    const auto art = record ? Globals::dicGlbCoverArt.value(MetaParser::PosterOf(*record)) : nullptr;
    poster = art ? art->oPosterImage : QImage();
    if (editActive)
      MetaEditorLink::RepaintEditor();
  }
  void UpdMetaDetails() override { ++detailRefreshes; }
  void ShellLaunchMeta(const QString &imdbId) override { metaRequests << imdbId; }
  QWidget *EditorParent() const override { return parent; }

  QHash<RowHandle, QString> rowKeys;
  std::optional<RowHandle> selected;
  bool editActive = false;
  QString cancelKey;
  bool showBorder = true;
  QColor borderColor{255, 90, 90};
  QImage poster;
  QWidget *parent = nullptr;

  QList<bool> editActiveAtRefresh;
  int detailRefreshes = 0;
  QStringList metaRequests;

private:
  QObject m_context;
};
