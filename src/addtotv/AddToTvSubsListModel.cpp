// The attached-subtitles list's rows and rules; see the header.
#include "addtotv/AddToTvSubsListModel.h"

#include "i18n/Loc.h"
#include "state/Globals.h"
#include "state/records/structLanguages.h"

#include <QFileInfo>
#include <QMap>

#include <utility>

void AddToTvSubsListModel::Fill(const QList<structMetaDataSubs> &records, const QString &video,
                                const QHash<QString, QString> &failures)
{
  // Sorted ignoring letter case, but two paths that differ only in case are
  // two files here; a path held twice gives one row (the later record's).
  QMap<std::pair<QString, QString>, AddToTvSubsRow> byPath;
  // Records of other videos are skipped by an exact, case-sensitive compare of the video path.
  for (const structMetaDataSubs &record : records) {
    if (record.oVidFile != video)
      continue;
    // A language counts only when both name and code are present; a record with one of them shows
    // the pending text.
    const bool named = !record.sLangName.isEmpty() && !record.sLang639_1.isEmpty();
    // The key's lower-cased part sorts without case and its second part keeps case-distinct paths
    // apart: "B.srt", "a.srt", "A.srt" give rows "A.srt", "a.srt", "B.srt", since "A" sorts before
    // "a". A path not among the failures gets an empty reason, that is, not failed.
    byPath.insert({record.oSubFile.toLower(), record.oSubFile},
                  {record.oSubFile, QFileInfo(record.oSubFile).fileName(), named ? record.sLangName : QString(),
                   named ? record.sLang639_1 : QString(), failures.value(record.oSubFile)});
  }
  beginResetModel();
  m_rows = byPath.values();
  endResetModel();
}

void AddToTvSubsListModel::Clear()
{
  // An empty list is left alone, so its views see no reset for nothing.
  if (m_rows.isEmpty())
    return;
  beginResetModel();
  m_rows.clear();
  endResetModel();
}

void AddToTvSubsListModel::Remove(int row)
{
  if (!IsRow(row))
    return;
  beginRemoveRows({}, row, row);
  m_rows.removeAt(row);
  endRemoveRows();
}

void AddToTvSubsListModel::SetLanguage(int row, const QString &name, const QString &code639_1)
{
  if (!IsRow(row))
    return;
  m_rows[row].sLangName = name;
  m_rows[row].sLang639_1 = code639_1;
  // Only the language cell changes; the name and its mark stay as they are.
  emit dataChanged(index(row, 1), index(row, 1));
}

void AddToTvSubsListModel::SetFailure(const QString &path, const QString &failure)
{
  const int row = RowOf(path);
  // An unknown path or an unchanged reason changes nothing and sends no signal.
  if (!IsRow(row) || m_rows.at(row).sFailure == failure)
    return;
  m_rows[row].sFailure = failure;
  // Column 0 alone, since the mark and its description live in the name cell.
  emit dataChanged(index(row, 0), index(row, 0));
}

QVariant AddToTvSubsListModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !IsRow(index.row()))
    return {};
  const int row = index.row();
  switch (index.column()) {
  case 0:
    if (role == Qt::DisplayRole)
      return IsMarked(row) ? QString() : m_rows.at(row).sName;
    if (role == Qt::AccessibleTextRole)
      return ShownName(row);
    // The mark drawn before the name, read by what its tip says it means.
    if (role == Qt::AccessibleDescriptionRole && IsMarked(row))
      return MarkText(row);
    return {};
  case 1:
    // The display and the accessible text are the same, the pending text while the row has no
    // code.
    return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(LanguageText(row)) : QVariant();
  default:
    return {};
  }
}

int AddToTvSubsListModel::RowOf(const QString &path) const
{
  // Exact, case-sensitive compare; the first match wins.
  for (int row = 0; row < m_rows.size(); ++row)
    if (m_rows.at(row).sPath == path)
      return row;
  return -1;
}

bool AddToTvSubsListModel::IsEmbeddedName(const QString &name)
{
  // Ignores case, so "@embedded-" also counts.
  return name.startsWith(EmbeddedPrefix(), Qt::CaseInsensitive);
}

QString AddToTvSubsListModel::ShownName(int row) const
{
  if (!IsRow(row))
    return {};
  const QString &name = m_rows.at(row).sName;
  // "@Embedded-eng.srt" shows as "eng.srt"; any other name shows whole.
  return IsEmbeddedName(name) ? name.mid(EmbeddedPrefix().size()) : name;
}

QString AddToTvSubsListModel::LanguageText(int row) const
{
  if (!IsRow(row))
    return {};
  // Decided by the code alone: a row with a name but no code shows the pending text.
  return m_rows.at(row).sLang639_1.isEmpty() ? LanguagePending() : m_rows.at(row).sLangName;
}

QString AddToTvSubsListModel::LanguagePending()
{
  return Loc::kGenLanguage() + QStringLiteral("...");
}

QString AddToTvSubsListModel::LanguageTip(int row) const
{
  // The code is lower-cased before the lookup, and both the English and the native catalogue must
  // hold it.
  const QString code = IsRow(row) ? m_rows.at(row).sLang639_1.toLower() : QString();
  if (code.isEmpty() || !Globals::dicGlbSupportedLangs639_1ToName.contains(code)
      || !Globals::dicGlbSupportedLangs639_1ToNameNative.contains(code))
    return {};
  return Globals::dicGlbSupportedLangs639_1ToName.value(code) + QStringLiteral(" - ")
         + Globals::dicGlbSupportedLangs639_1ToNameNative.value(code);
}

QString AddToTvSubsListModel::MarkText(int row) const
{
  // A subtitle from the video whose read failed says both.
  QStringList meanings;
  if (IsEmbedded(row))
    meanings << Loc::kGenEmbeddedInVideo();
  if (IsFailed(row))
    meanings << m_rows.at(row).sFailure;
  return meanings.join(QLatin1Char('\n'));
}

QString AddToTvSubsListModel::MarkTip(int row, int x, int rowHeight) const
{
  // The mark's area is the first two row heights from the left edge: with a row height of 20, x
  // from 0 to 39 gives the tip.
  return x >= 0 && x < 2 * rowHeight ? MarkText(row) : QString();
}

std::optional<QString> AddToTvSubsListModel::TipAt(bool anySelected, int row, int column, int x, int rowHeight) const
{
  // With nothing selected, or off the rows, an empty text hides the tip.
  if (!anySelected || !IsRow(row))
    return QString();
  if (column == 1) {
    const QString tip = LanguageTip(row);
    // A language cell with no known language gives no value, so the tip stays as it was.
    return tip.isEmpty() ? std::nullopt : std::optional<QString>(tip);
  }
  return column == 0 ? MarkTip(row, x, rowHeight) : QString();
}

QList<AddToTvSubsMenuItem> AddToTvSubsListModel::FileMenu(bool embedded)
{
  QList<AddToTvSubsMenuItem> items;
  if (embedded) {
    items.append({QStringLiteral("saveas"), Loc::kGenSaveAs() + QStringLiteral("..."), {}});
  } else {
    items.append({QStringLiteral("upload"), Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleUploadSubtitles(),
                  QStringLiteral("Ctrl+u")});
    items.append({QStringLiteral("sync"), Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleSynchronizeSubtitles(),
                  QStringLiteral("Ctrl+s")});
  }
  // A default item has an empty tag, which marks a separator.
  items.append(AddToTvSubsMenuItem{});  // a separator
  items.append({QStringLiteral("removeitem"), Loc::kGenRemoveItem(), QStringLiteral("Delete")});
  if (!embedded)
    items.append({QStringLiteral("showinfinder"), Loc::kGenShowInFinder() + QStringLiteral("..."), {}});
  return items;
}

QList<AddToTvSubsMenuItem> AddToTvSubsListModel::LanguageMenu(const QString &current639_1)
{
  QList<AddToTvSubsMenuItem> items;
  for (const auto &language : Globals::oGlbSupportedLangs)
    items.append({language->sLang639_1,
                  language->sLangName + QStringLiteral(" - ") + language->sLangNameNative,
                  {},
                  !current639_1.isEmpty() && language->sLang639_1.compare(current639_1, Qt::CaseInsensitive) == 0});
  return items;
}
