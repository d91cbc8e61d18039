/*
 * Builds shared parts of helper command lines from the globals at call time. CheckValue hashes a
 * helper's check text, which CheckText looks up through kCheckSettings, together with the
 * request's main argument. Login and Meta assemble the two fixed requests from those pieces and
 * HostOverride. Nothing is cached, so each call reflects the current token, account and settings.
 */
#include "helpers/HelperArgs.h"

#include "shared/BuiltInDefaults.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "helpers/HelperAnswer.h"

#include <QCryptographicHash>

namespace HelperArgs {
namespace {

struct CheckSetting
{
  const char *helper;
  const char *key;
  const char *builtIn;
};

constexpr CheckSetting kCheckSettings[] = {
  {kQuoros, kQuorosCheckTextKey, BuiltInDefaults::kQuorosCheckText},
  {kQuorsync, kQuorsyncCheckTextKey, BuiltInDefaults::kQuorsyncCheckText},
  {kQuorconv, kQuorconvCheckTextKey, BuiltInDefaults::kQuorconvCheckText},
};

} // namespace

QString CheckText(const QString &helperName)
{
  // Names are compared exactly; a helper missing from the table gets an empty check text, so its
  // check value is the digest of the main argument alone.
  for (const CheckSetting &s : kCheckSettings) {
    if (helperName != QLatin1String(s.helper))
      continue;
    const QString builtIn = QString::fromUtf8(s.builtIn);
    // Without a preferences object the built-in default is used directly.
    return Globals::oGlbPrefs ? Globals::oGlbPrefs->LoadKey(QString::fromLatin1(s.key), builtIn) : builtIn;
  }
  return QString();
}

QString CheckValue(const QString &helperName, const QString &mainArgument)
{
  const QByteArray bytes = (CheckText(helperName) + mainArgument).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QStringList HostOverride()
{
  if (!Globals::bGlbHostOverride)
    return {};
  return {QStringLiteral("-j"), Globals::sGlbHostOverride};
}

QStringList QuorosSession(const QString &mainArgument)
{
  // The delimiter is read from Globals::sGlbDelimiter itself, not through HelperAnswer::Delimiter,
  // so the "{|}" fallback does not apply here.
  return {QStringLiteral("-d"), Globals::sGlbDelimiter, QStringLiteral("-t"), Globals::sGlbVcToken,
          CheckValue(QLatin1String(kQuoros), mainArgument)};
}

namespace {
bool HasAccount()
{
  return !Globals::sGlbVcUsername.isEmpty() && !Globals::sGlbVcPassword.isEmpty();
}
} // namespace

QStringList AccountSeparate()
{
  if (!HasAccount())
    return {};
  return {QStringLiteral("-u"), Globals::sGlbVcUsername, QStringLiteral("-p"), Globals::sGlbVcPassword};
}

QStringList AccountJoined()
{
  if (!HasAccount())
    return {};
  return {QStringLiteral("-u") + Globals::sGlbVcUsername, QStringLiteral("-p") + Globals::sGlbVcPassword};
}

QStringList Login()
{
  QStringList args{QStringLiteral("login"), QStringLiteral("-d"), HelperAnswer::Delimiter(),
                   CheckValue(QLatin1String(kQuoros), Globals::sGlbVcUsername), QStringLiteral("-s")};
  args << HostOverride();
  if (!Globals::sGlbVcUsername.isEmpty())
    args << QStringLiteral("-u") << Globals::sGlbVcUsername << QStringLiteral("-p") << Globals::sGlbVcPassword;
  return args;
}

QStringList Meta(const QString &imdbId7)
{
  QStringList args{QStringLiteral("meta"), QStringLiteral("-i"), imdbId7, QStringLiteral("-g"), imdbId7,
                   QStringLiteral("-d"), HelperAnswer::Delimiter(), QStringLiteral("-t"), Globals::sGlbVcToken,
                   CheckValue(QLatin1String(kQuoros), imdbId7), QStringLiteral("-s")};
  return args << HostOverride();
}

} // namespace HelperArgs
