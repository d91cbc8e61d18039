// The rows of the Add-to-TV page's list of subtitles attached to the selected
// video, rebuilt from the page's records: one row per subtitle file, ordered
// by path so that the files of one folder stay together. The list keeps no
// data of its own beyond what a rebuild or a language chosen by hand wrote.
//
// Columns: 0 the file name (empty for a marked row, whose mark and name the
// page paints; assistive technology reads the name, and the mark as the
// cell's description), 1 the language name, or "Language..." while the
// subtitle has none; 2 and 3 hidden.
//
// A row is marked when its subtitle was extracted from the video (under the
// "@Embedded-" prefix), or when its read failed: such a subtitle has no cue
// to go into the video's copy, and its mark, a failed state's, says so
// before Start, its reason read in the mark's tip.
//
// Also the list's rules without a window: which rows are marked, the tips
// over a row and the items of the row's file and language menus.
#pragma once

#include "controls/ListBoxModel.h"
#include "state/records/structMetaDataSubs.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct AddToTvSubsRow
{
  QString sPath;       // the subtitle file (native path), as the record holds it
  QString sName;       // its file name, extension and any prefix included
  QString sLangName;   // empty while the subtitle has no language
  QString sLang639_1;  // the same
  QString sFailure;    // why its read failed, and it is left out of the copy; empty while it is not
};

// One item of a row's menu: its tag selects the action.
struct AddToTvSubsMenuItem
{
  QString sTag;  // empty for a separator
  QString sCaption;
  QString sShortcut;  // the key the list itself handles, shown after the caption
  bool bChecked = false;
};

class AddToTvSubsListModel : public ListBoxModel
{
  Q_OBJECT
public:
  // The name prefix of the subtitles the converter extracts from a video.
  static QString EmbeddedPrefix() { return QStringLiteral("@Embedded-"); }

  using ListBoxModel::ListBoxModel;

  // The rows of the records attached to the video (its native path compared
  // exactly), by subtitle path without regard to letter case; a path held
  // by two records gives one row. A subtitle among the failures (path to
  // the reason) is marked failed.
  void Fill(const QList<structMetaDataSubs> &records, const QString &video,
            const QHash<QString, QString> &failures = {});
  void Clear();
  void Remove(int row);
  // A language chosen by hand shows at once.
  void SetLanguage(int row, const QString &name, const QString &code639_1);
  // A read that failed, or one that loaded at last (no reason), shows at
  // once on the subtitle's row, where it has one.
  void SetFailure(const QString &path, const QString &failure);

  int Count() const override { return int(m_rows.size()); }
  bool IsRow(int row) const { return row >= 0 && row < m_rows.size(); }
  const AddToTvSubsRow &Row(int row) const { return m_rows.at(row); }
  // The row of that subtitle file; -1 for none.
  int RowOf(const QString &path) const;
  QVariant data(const QModelIndex &index, int role) const override;

  static bool IsEmbeddedName(const QString &name);
  bool IsEmbedded(int row) const { return IsRow(row) && IsEmbeddedName(m_rows.at(row).sName); }
  bool IsFailed(int row) const { return IsRow(row) && !m_rows.at(row).sFailure.isEmpty(); }
  // Whether the page paints the row's name after a mark: the failed state's
  // when its read failed, else the embedded one's.
  bool IsMarked(int row) const { return IsEmbedded(row) || IsFailed(row); }
  // The name as shown: an embedded subtitle's without its prefix.
  QString ShownName(int row) const;
  QString LanguageText(int row) const;
  // The language column's text while a subtitle's language is not known.
  static QString LanguagePending();

  // The tip over the language cell: English and native name of the row's
  // language; empty while the row has none the catalogue knows.
  QString LanguageTip(int row) const;
  // What the row's mark means: that it was found embedded in the video, the
  // reason its read failed, or both on two lines; empty for a row without a
  // mark.
  QString MarkText(int row) const;
  // The tip over a marked row's mark and the start of its name (x from the
  // list's left edge); empty elsewhere.
  QString MarkTip(int row, int x, int rowHeight) const;
  // What the shared tip does with the pointer over that cell (row or column
  // -1: none) while a row is selected or not: a text to show, an empty text
  // to hide it, or none to leave it as it is (over the language cell of a
  // row without a known language).
  std::optional<QString> TipAt(bool anySelected, int row, int column, int x, int rowHeight) const;

  // The file menu of a row: Save As for an embedded subtitle, the two
  // hand-overs for another; Remove Item always; Show in Finder for a file
  // beside the video.
  static QList<AddToTvSubsMenuItem> FileMenu(bool embedded);
  // Every language of the catalogue, in its order, as "English - Native",
  // tagged with its two-letter code; the row's own code checked.
  static QList<AddToTvSubsMenuItem> LanguageMenu(const QString &current639_1);

private:
  QList<AddToTvSubsRow> m_rows;
};
