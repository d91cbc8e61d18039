/*
 * Plain functions that map an upload item's state and fields to what the detail panes show, with
 * no widgets involved, so each rule can be checked on its own values.
 */
#include "upload/UploadDetailsRules.h"

#include "upload/UploadApproval.h"
#include "upload/UploadListModel.h"

#include "i18n/Loc.h"
#include "services/WebHosts.h"
#include "state/records/structUpload.h"

#include <QRegularExpression>

namespace UploadDetailsRules {

Layout LayoutFor(qint64 status)
{
  Layout layout;
  switch (status) {
  case UploadListModel::kNeedsVideo:
    layout.bShown = layout.bEditable = layout.bNeedsVideo = true;
    break;
  case UploadListModel::kWaitingImdb:
  case UploadListModel::kWaiting:
    layout.bShown = layout.bApprovalShown = layout.bEditable = true;
    // Only kWaiting makes the id editable; kWaitingImdb keeps it read-only.
    layout.bImdbEditable = status == UploadListModel::kWaiting;
    break;
  case UploadListModel::kApproved:
    layout.bShown = layout.bApprovalShown = layout.bApproved = true;
    break;
  default:
    // Hidden, but whatever the refresh fills stays editable.
    layout.bEditable = true;
    break;
  }
  return layout;
}

bool ShowsExisting(qint64 status)
{
  return status == UploadListModel::kUploaded || status == UploadListModel::kExistsTried
         || status == UploadListModel::kExists;
}

QString DurationText(qint64 ms)
{
  if (ms == 0)
    return Loc::kGenNotApplicableAbbreviation();
  // For 5423000 ms: 5423000 / 60000 = 90 minutes and 5423 % 60 = 23 seconds. Seconds are not
  // zero-padded, so 65000 gives "1:5 min".
  return QStringLiteral("%1:%2 min").arg(ms / 60000).arg((ms / 1000) % 60);
}

QString ResolutionText(qint64 width, qint64 height)
{
  if (width == 0 || height == 0)
    return Loc::kGenNotApplicableAbbreviation();
  const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
  // Either side above 719 counts as HD: 1280x720 and 720x576 are both marked.
  return width > 719 || height > 719 ? size + QStringLiteral(" (HD)") : size;
}

QString StoredImdb(const QString &typed)
{
  static const QRegularExpression padded(QStringLiteral("^0[0-9]{7}$"));
  // "01234567" becomes "1234567"; a 9-digit text or one without the leading zero is kept as typed.
  return padded.match(typed).hasMatch() ? typed.mid(1) : typed;
}

bool ImdbNeedsMark(bool fieldEnabled, const QString &text)
{
  return fieldEnabled && !UploadApproval::AcceptsId(text);
}

bool LanguageNeedsMark(int selectedRow)
{
  return selectedRow < 0;
}

QString ExistingPageAddress(const structUpload &item)
{
  // The address the upload answered with wins; with no such address and a file id below 1, the
  // result is empty.
  if (!item.sResultUrl.isEmpty())
    return item.sResultUrl;
  if (item.iSubFileID < 1)
    return QString();
  QUrl site = WebHosts::ServiceSiteUrl();
  QString path = site.path();
  // A trailing slash is dropped so that the joined path has a single slash: a site path of "/"
  // becomes "/en/subtitles/file-123" for file id 123.
  if (path.endsWith(QLatin1Char('/')))
    path.chop(1);
  site.setPath(path + QStringLiteral("/en/subtitles/file-") + QString::number(item.iSubFileID));
  return site.toString();
}

} // namespace UploadDetailsRules
