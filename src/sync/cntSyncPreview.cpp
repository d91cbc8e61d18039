// The Sync page's preview of the selected file's cues, in one pass: each
// cue's number, its text read in the record's encoding (markup and double
// blanks stripped while the toggles are on), and its times. The choice of
// encoding in the popup and the two-stage load come later; the preview is
// already what the shift limits and the shift rely on.
#include "sync/cntSync.h"

#include "sync/SyncAnswerParser.h"
#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"

#include "helpers/HelperAnswer.h"
#include "util/EncodedText.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QRegularExpression>

namespace {

QString Cleaned(QString text, bool stripHtml, bool stripSpaces)
{
  if (stripHtml) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>|\\{\\\\[^}]*\\}"));
    text.remove(tags);
  }
  if (stripSpaces) {
    static const QRegularExpression blanks(QStringLiteral("  +"));
    text.replace(blanks, QStringLiteral(" "));
  }
  return text;
}

} // namespace

QString cntSync::PreviewEncoding(const structSyncSubs &record) const
{
  for (const QString &key : {record.sEncodingSelected, QStringLiteral("UTF8"), sPrefSyncEncodingOpen}) {
    if (!key.isEmpty() && record.dicValidEncodings.contains(key))
      return key;
  }
  return record.dicValidEncodings.isEmpty() ? QStringLiteral("UTF8") : record.dicValidEncodings.firstKey();
}

void cntSync::UpdSubsPreview(const QVariant &)
{
  const int scroll = int(iScrollPosition);
  iScrollPosition = 0;
  bIsFullyLoaded = false;
  m_previewRows->Clear();
  UpdLbxHeaders();
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (!record || record->sContent.isEmpty())
    return;
  record->sEncodingCurrent = PreviewEncoding(*record);
  const QByteArray delimiter = HelperAnswer::Delimiter().toUtf8();
  QList<SyncPreviewRow> rows;
  for (const QByteArray &line : record->sContent.split('\n')) {
    const QList<QByteArray> fields = SyncAnswerParser::Fields(line, delimiter);
    if (fields.size() < 4 || fields.first().compare("subtitle", Qt::CaseInsensitive) != 0)
      continue;
    QStringList text;
    for (qsizetype i = 4; i < fields.size(); ++i)
      text << Cleaned(EncodedText(fields.at(i), record->sEncodingCurrent).toString(), bStripHtml, bStripSpaces);
    rows << SyncPreviewRow{QString::number(rows.size() + 1), text.join(QLatin1Char('\n')),
                           QString::fromLatin1(fields.at(2)), QString::fromLatin1(fields.at(3))};
  }
  m_previewRows->Append(rows);
  m_previewRows->SetHeading(1, Loc::kGenSubtitles() + QStringLiteral(" (") + QString::number(rows.size())
                                 + QStringLiteral(")"));
  if (scroll != 0)
    m_lbxSubsPreview->SetScrollPosition(scroll);
  bIsFullyLoaded = true;
  UpdShiftLimits();
}
