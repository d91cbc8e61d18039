// The session with the service: signing on with the quoros request "login",
// keeping the session fresh (a new log-in once the token is older than 1800
// seconds), the sign-on text of the status bar, and the answers of the log-in.
// The main window's ShellLaunchLogin and oVcTokenTime forward here; its timer
// tmrLogin calls ShellLaunchLogin(false) every 5 seconds.
//
// The state lives in Globals (sGlbVcToken, bGlbVcConnected, iGlbDownlQuota,
// oGlbVcUserInfo, sGlbLoginError, sGlbSignonStatus); the time of the last
// log-in answer lives here.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class VcSession
{
public:
  static VcSession &instance();

  // A token older than this many seconds is renewed by the next tick.
  static constexpr qint64 kTokenLifetimeSeconds = 1800;

  // Sends a "login" request, unless the call is not forced and the session
  // is fresh (connected, with a token at most 1800 s old). An unforced call
  // also waits while a log-in is still running. A refused account is sent
  // again at the next tick, like any other failed log-in. A forced call
  // always sends, and leaves the connected flag as it is until the answer.
  void ShellLaunchLogin(bool force);

  // Recomputes the sign-on text: the nickname while connected, else the last
  // log-in error on one line, else "Connecting...".
  void SetSignonStatus();

  // Applies the answer of a "login" request: `login` records sign on, `error`
  // records become the log-in error. The debug entry is `written`, what the
  // helper itself wrote, never a record the run added for a helper that
  // could not start.
  void ShellCompleted(const QString &output, qint64 pid, const QString &tag, const QString &written);

  // Local date and time of the last `login` answer; invalid before the first.
  QDateTime oVcTokenTime;
  // When the last log-in was sent.
  QDateTime oLoginSent;

  // The clock of the session; tests move it forward.
  std::function<QDateTime()> fnNow = [] { return QDateTime::currentDateTime(); };

  // Forgets the time of the last log-in (for tests).
  void Reset();

  // How long a running log-in holds up the next unforced one: a helper that
  // hangs must not keep the session off for the rest of the run.
  static constexpr qint64 kLoginPatienceSeconds = 60;

private:
  VcSession() = default;

  bool IsFresh(const QDateTime &now) const;
  // A log-in runs and has not yet outlived the patience below.
  bool IsLoginRunning(const QDateTime &now) const;
  void ApplyLogin(const QStringList &fields);
  void ApplyError(const QStringList &fields);
  void FillUserInfo(const QStringList &fields);
};
