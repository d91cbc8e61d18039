// Saves a subtitle of the catalogue to a file for an account: counts the
// download against the account's daily quota and the subtitle's downloads.
#pragma once
#include <QString>

class ServiceContext;
struct Subtitle;

class SubtitleDelivery
{
public:
  enum class Outcome { Saved, QuotaExhausted, Failed };

  SubtitleDelivery(ServiceContext &context, const QString &user);

  // On Saved, quotaLeft is the quota after this download; on Failed, error
  // is the text of the error record.
  Outcome save(const Subtitle &subtitle, const QString &path, int &quotaLeft, QString &error);

private:
  ServiceContext &m_context;
  QString m_user;
};
