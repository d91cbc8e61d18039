// The session with the service announces its changes, so that what shows
// them (the status bar, the pages) listens instead of being called by name:
//
//   connect(SessionState::instance(), &SessionState::ConnectedAssigned, indicator, [..] { indicator->update(); });
//   connect(SessionState::instance(), &SessionState::SessionChanged, page, &cntUpload::UpdUploadStats);
//
// The values stay in Globals (bGlbVcConnected, sGlbSignonStatus, ...); the
// signals are emitted on the main thread, where those values are written.
#pragma once

#include <QObject>

class SessionState : public QObject
{
  Q_OBJECT
public:
  // The one instance, made on first use; it lives as long as the program.
  static SessionState *instance();

signals:
  // Globals::bGlbVcConnected was assigned, even with the value it had.
  void ConnectedAssigned(bool connected);
  // An answer lowered Globals::iGlbDownlQuota: what shows the quota
  // repaints.
  void QuotaLowered();
  // Globals::sGlbSignonStatus or the log-in error changed.
  void SignonStatusChanged();
  // A log-in answer arrived: what the window shows of the session changed.
  void SessionChanged();
  // A log-in succeeded: the work that waited for a session may start (the
  // main window runs the pages' queue drivers, in their order).
  void SignedOn();
  // The account's secret has been read (or given up on): a log-in with the
  // account may go out.
  void AccountLoaded();

private:
  SessionState() = default;
};
