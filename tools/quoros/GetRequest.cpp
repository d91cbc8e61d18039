/*
 * Answers "get" in steps, each of which may end it with one error record: the caller must pass,
 * the subtitle must be in the catalogue, the save path must be allowed and the delivery must
 * succeed. On success it writes a savedsrt record with the file id, the -g value, a zero, the path
 * and the downloads left.
 */
#include "GetRequest.h"

#include "InputFiles.h"
#include "ServiceContext.h"
#include "SubtitleDelivery.h"

void GetRequest::run(ServiceContext &context)
{
  const Request &r = context.request();
  const std::optional<QString> user = context.caller(true);
  if (!user)
    return;
  const Subtitle *subtitle = context.catalogue().subtitle(r.mainArgument);
  if (!subtitle) {
    context.out().error(QStringLiteral("Couldn't retrieve subtitle info: no such subtitle file"));
    return;
  }
  const QString path = r.operand(1);
  QString error;
  switch (InputFiles::checkSavePath(path, r.has(QStringLiteral("-o")), error)) {
  case InputFiles::SaveCheck::Exists:
    context.out().error(QStringLiteral("File already exists"));
    return;
  case InputFiles::SaveCheck::Refused:
    context.out().error(error);
    return;
  case InputFiles::SaveCheck::Ok:
    break;
  }
  // Filled by save with the quota left, and reported only in the savedsrt record.
  int quotaLeft = 0;
  switch (SubtitleDelivery(context, *user).save(*subtitle, path, quotaLeft, error)) {
  case SubtitleDelivery::Outcome::Saved:
    context.out().record({QStringLiteral("savedsrt"), r.mainArgument, r.value(QStringLiteral("-g")),
                          QStringLiteral("0"), path, QString::number(quotaLeft)});
    return;
  case SubtitleDelivery::Outcome::QuotaExhausted:
    context.out().error(QStringLiteral("Download limit reached for today"));
    return;
  case SubtitleDelivery::Outcome::Failed:
    context.out().error(error);
    return;
  }
}
