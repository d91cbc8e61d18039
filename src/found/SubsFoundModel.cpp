/*
 * Turns candidate records into rows of the list and serves them to the view. RowOf builds one row,
 * and SetRows swaps every row inside a model reset. The painting later writes each row's group
 * number through SetGroupNo. GroupText and MarksText put the drawn columns into words for tips and
 * screen readers; data gives display text only for columns 0 and 2.
 */
#include "found/SubsFoundModel.h"

#include "state/Globals.h"
#include "i18n/Loc.h"

SubsFoundModel::SubsFoundModel(QObject *parent) : ListBoxModel(parent) {}

SubsFoundRow SubsFoundModel::RowOf(const structSubList &sub)
{
  SubsFoundRow row;
  QStringList marks;
  const QString lineEnd = QStringLiteral("\n");
  // A non-empty save path marks the row saved; best and hearing impaired need the field to be
  // exactly "1". Each help line ends in a line feed. Example: saved and hearing impaired give
  // sMarks "GREEN,BLUE" and two help lines.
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
  // The reset brackets are what SubsFoundList::Open listens to when it checks for a lost
  // selection.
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
  // A row out of range is ignored.
  if (IsRow(row))
    oRows[row].sGroupNo = number;
}

QString SubsFoundModel::GroupText(int row) const
{
  // The row must exist; at() is not checked here.
  const QString number = oRows.at(row).sGroupNo;
  return Loc::kGenSyncGroup() + QStringLiteral(": ") + (number.isEmpty() ? Loc::kGenNotApplicableAbbreviation() : number);
}

QString SubsFoundModel::MarksText(int row) const
{
  // The trailing line feed is trimmed before the lines are joined, so two marks read "S: …, H: …".
  return oRows.at(row).sHelp.trimmed().replace(QLatin1Char('\n'), QStringLiteral(", "));
}

QVariant SubsFoundModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !IsRow(index.row()))
    return {};
  // The dot and the marks are only drawn: a screen reader hears what their
  // tips tell, the group with its number and each mark with its meaning.
  if (role == Qt::AccessibleTextRole && index.column() == 1)
    return GroupText(index.row());
  if (role == Qt::AccessibleTextRole && index.column() == 3)
    return MarksText(index.row());
  // Columns 1 and 3 have no display text because they are painted.
  if (role != Qt::DisplayRole)
    return {};
  if (index.column() == 0)
    return oRows.at(index.row()).sRelease;
  if (index.column() == 2)
    return oRows.at(index.row()).sLanguage;
  return {};
}
