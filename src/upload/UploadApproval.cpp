/*
 * Checks and flips an upload item's approval, with the id pattern and the language catalogue as
 * the two conditions for approving.
 */
#include "upload/UploadApproval.h"

#include "i18n/LangCatalogue.h"
#include "state/records/structUpload.h"
#include "upload/UploadListModel.h"

#include <QRegularExpression>

namespace UploadApproval {

bool AcceptsId(const QString &id)
{
  static const QRegularExpression digits(QStringLiteral("^[0-9]{7,8}$"));
  // The pattern requires exactly 7 or 8 digits, and the value test then rejects an all-zero id
  // such as "0000000".
  return digits.match(id).hasMatch() && id.toLongLong() != 0;
}

bool IsCatalogueLanguage(const QString &code)
{
  if (code.isEmpty())
    return false;
  for (const LangCatalogue::Row &row : LangCatalogue::Rows()) {
    // A linear scan of the catalogue that compares only its ISO 639-2 column.
    if (code.compare(QLatin1String(row.lang639_2), Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

Outcome Toggle(structUpload &item)
{
  const qint64 status = item.iStatus;
  if (status != UploadListModel::kWaitingImdb && status != UploadListModel::kWaiting
      && status != UploadListModel::kApproved)
    return Outcome::Ignored;
  // Withdrawal is tested before either condition, so it is never refused.
  if (item.bApproved) {
    item.bApproved = false;
    item.iStatus = item.bImdbRequired ? UploadListModel::kWaitingImdb : UploadListModel::kWaiting;
    return Outcome::Withdrawn;
  }
  if (!AcceptsId(item.sImdb) || !IsCatalogueLanguage(item.sSubLang))
    return Outcome::Refused;
  item.bApproved = true;
  item.iStatus = UploadListModel::kApproved;
  return Outcome::Approved;
}

} // namespace UploadApproval
