/*
 * Saves one subtitle for one caller while charging that caller's daily quota in the state file.
 * save reads the bytes from the catalogue, refuses early when a plain read of the state shows no
 * quota left, then inside state().update checks the quota again, writes the file, charges the
 * quota and counts the download.
 */
#include "SubtitleDelivery.h"

#include "InputFiles.h"
#include "ServiceContext.h"

#include <cstdio>

SubtitleDelivery::SubtitleDelivery(ServiceContext &context, const QString &user)
  : m_context(context)
  , m_user(user)
{
}

SubtitleDelivery::Outcome SubtitleDelivery::save(const Subtitle &subtitle, const QString &path, int &quotaLeft,
                                                 QString &error)
{
  QByteArray bytes;
  QString why;
  if (!m_context.catalogue().content(subtitle, bytes, why)) {
    std::fprintf(stderr, "quoros: %s\n", qPrintable(why));
    error = QStringLiteral("Couldn't retrieve subtitle info: the subtitle file is missing on the service");
    return Outcome::Failed;
  }
  // Most refusals need no lock: the quota only ever runs down during a day.
  quotaLeft = m_context.quotaLeft(m_context.state().read(), m_user);
  if (quotaLeft <= 0)
    return Outcome::QuotaExhausted;
  Outcome outcome = Outcome::Failed;
  const bool stored = m_context.state().update([&](QJsonObject &state) {
    quotaLeft = m_context.quotaLeft(state, m_user);
    // This second test, made inside the update, is the one that decides.
    if (quotaLeft <= 0) {
      outcome = Outcome::QuotaExhausted;
      return;
    }
    // A failed write leaves the outcome Failed and charges nothing.
    if (!InputFiles::writeSubtitle(path, bytes, error))
      return;
    StateStore::useQuota(state, m_user);
    StateStore::countDownload(state, subtitle.fileId, m_user);
    --quotaLeft;
    outcome = Outcome::Saved;
  }, error);
  // If the update itself fails the answer is Failed, whatever the callback set.
  return stored ? outcome : Outcome::Failed;
}
