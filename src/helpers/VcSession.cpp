#include "helpers/VcSession.h"

#include "state/Globals.h"
#include "state/records/structVcUserInfo.h"
#include "helpers/DebugLog.h"
#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/VcAccount.h"
#include "helpers/clsMyShellMain.h"
#include "i18n/Loc.h"
#include "state/SessionState.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The answer for the debug log: the token of each `login` record hidden.
QString withTokensHidden(const QStringList &lines)
{
  QStringList shown;
  for (const QString &line : lines) {
    QStringList fields = HelperAnswer::Fields(line);
    if (HelperAnswer::IsKind(fields, u"login") && fields.size() > 1)
      fields[1] = QStringLiteral("***");
    shown << fields.join(HelperAnswer::Delimiter());
  }
  return shown.join(QLatin1Char('\n'));
}

} // namespace

VcSession &VcSession::instance()
{
  static VcSession session;
  return session;
}

void VcSession::Reset()
{
  oVcTokenTime = QDateTime();
  oLoginSent = QDateTime();
}

bool VcSession::IsFresh(const QDateTime &now) const
{
  if (!Globals::bGlbVcConnected || Globals::sGlbVcToken.isEmpty() || !oVcTokenTime.isValid())
    return false;
  return oVcTokenTime.secsTo(now) <= kTokenLifetimeSeconds;
}

bool VcSession::IsLoginRunning(const QDateTime &now) const
{
  return !clsMyShellMain::ActivePids().isEmpty() && oLoginSent.isValid()
         && oLoginSent.secsTo(now) < kLoginPatienceSeconds;
}

void VcSession::ShellLaunchLogin(bool force)
{
  if (!force) {
    if (IsFresh(fnNow()))
      return;
    // One unforced log-in at a time: a helper that hangs would otherwise
    // gain another process at every tick (but only for so long).
    if (IsLoginRunning(fnNow()))
      return;
    Globals::bGlbVcConnected = false;
    emit SessionState::instance()->SessionChanged();
  }
  SetSignonStatus();
  // No log-in goes out with an account whose password the keyring has not
  // given yet: it would go without it and fail. The sign-on text meanwhile
  // says that the session is being connected.
  if (VcAccount::IsLoading())
    return;
  oLoginSent = fnNow();
  clsMyShellMain::Submit(QString::fromLatin1(HelperArgs::kQuoros), HelperArgs::Login(), QString());
}

void VcSession::SetSignonStatus()
{
  QString text;
  if (Globals::bGlbVcConnected)
    text = Globals::oGlbVcUserInfo ? Globals::oGlbVcUserInfo->UserNickName : QString();
  else if (!Globals::sGlbLoginError.isEmpty())
    text = QString(Globals::sGlbLoginError).replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral(" "));
  else
    text = Loc::kStsConnecting() + QStringLiteral("...");
  Globals::sGlbSignonStatus = text;
  emit SessionState::instance()->SignonStatusChanged();
}

void VcSession::ShellCompleted(const QString &output, qint64 pid, const QString &, const QString &written)
{
  Globals::sGlbLoginError.clear();
  const QStringList lines = HelperAnswer::Lines(output);
  if (lines.isEmpty())
    return;
  const QStringList writtenLines = HelperAnswer::Lines(written);
  if (DebugLog::IsOn() && !writtenLines.isEmpty())
    DebugLog::AnswerEntry(pid, withTokensHidden(writtenLines));
  for (const QString &line : lines) {
    const QStringList fields = HelperAnswer::Fields(line);
    if (HelperAnswer::IsKind(fields, u"error"))
      ApplyError(fields);
    else if (HelperAnswer::IsKind(fields, u"login"))
      ApplyLogin(fields);
  }
}

void VcSession::ApplyError(const QStringList &fields)
{
  Globals::sGlbLoginError = ErrorParser::Apply(fields.value(1)).sMessage;
  SetSignonStatus();
  emit SessionState::instance()->SessionChanged();
}

void VcSession::ApplyLogin(const QStringList &fields)
{
  if (fields.size() < 2)
    return;  // no token: not a log-in
  Globals::sGlbVcToken = fields.at(1);
  DebugLog::NoteSecrets();
  // A quota that is no number, or none a qint64 holds, is malformed: none left.
  const qint64 quota = HelperAnswer::WholeNumber(fields.value(2)).value_or(0);
  Globals::iGlbDownlQuota = quota > 0 ? quota : 0;
  oVcTokenTime = fnNow();
  Globals::bGlbVcConnected = true;
  FillUserInfo(fields);
  SetSignonStatus();
  emit SessionState::instance()->SessionChanged();
  emit SessionState::instance()->SignedOn();
}

void VcSession::FillUserInfo(const QStringList &fields)
{
  if (!Globals::oGlbVcUserInfo)
    Globals::oGlbVcUserInfo = std::make_shared<structVcUserInfo>();
  structVcUserInfo &user = *Globals::oGlbVcUserInfo;
  if (fields.size() >= 4 && !fields.at(3).isEmpty()) {
    user.bIsLoggedIn = true;
    user.IDUser = fields.at(3);
    user.UserNickName = fields.value(4);
    user.UserRank = fields.value(5);
    user.UploadCnt = fields.value(6);
    user.UserPreferedLanguages = fields.value(7);
    user.DownloadCnt = fields.value(8);
    user.UserWebLanguage = fields.value(9);
  } else {
    user.bIsLoggedIn = false;
    user.UploadCnt = QStringLiteral("0");
    user.UserNickName = Loc::kStsAnonymousUser();
  }
}
