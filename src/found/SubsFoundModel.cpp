#include "found/SubsFoundModel.h"

#include "state/Globals.h"
#include "i18n/Loc.h"

SubsFoundModel::SubsFoundModel(QObject *parent) : ListBoxModel(parent) {}

SubsFoundRow SubsFoundModel::RowOf(const structSubList &sub)
{
  SubsFoundRow row;
  QStringList marks;
  const QString lineEnd = QStringLiteral("\n");
  if (!sub.sSaveFile.isEmpty()) {
    marks << QStringLiteral("GREEN");
    row.sHelp += QStringLiteral("S: ") + Loc::kStsSaved() + lineEnd;
  }
  if (sub.sBest == QLatin1String("1")) {
    marks << QStringLiteral("YELLOW");
    row.sHelp += QStringLiteral("B: ") + Loc::kGenBestMatch() + lineEnd;
  }
  if (sub.sHearingImp == QLatin1String("1")) {
    marks << QStringLiteral("BLUE");
    row.sHelp += QStringLiteral("H: ") + Loc::kPrefsSavingHearingImpaired() + lineEnd;
  }
  row.sGroupKey = sub.sSubTSGroupHash;
  row.iId = sub.iId;
  // The table's codes are lower case; a code may come in capitals ("EN").
  row.sLanguage = Globals::dicGlbSupportedLangs639_1ToName.value(sub.sIso639.toLower());
  row.sImdb = sub.sIdImdb;
  row.sMarks = marks.join(QLatin1Char(','));
  row.sIso = sub.sIso639;
  row.sRelease = sub.sMovieReleaseName;
  return row;
}

void SubsFoundModel::SetRows(QList<SubsFoundRow> rows)
{
  beginResetModel();
  oRows = std::move(rows);
  endResetModel();
}

void SubsFoundModel::Clear()
{
  SetRows({});
}

void SubsFoundModel::SetGroupNo(int row, const QString &number)
{
  if (IsRow(row))
    oRows[row].sGroupNo = number;
}

QVariant SubsFoundModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !IsRow(index.row()) || role != Qt::DisplayRole)
    return {};
  if (index.column() == 0)
    return oRows.at(index.row()).sRelease;
  if (index.column() == 2)
    return oRows.at(index.row()).sLanguage;
  return {};
}
