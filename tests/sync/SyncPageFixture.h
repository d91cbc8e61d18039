// A Sync page for a test: signed on, the language tables built, a private
// folder of subtitle files, notifications written down by the platform's
// recording fake, and the page's helpers faked (or real, when asked).
#pragma once

#include "common/TestWait.h"
#include "mock/AlertSoundFake.h"
#include "mock/DesktopNotifierFake.h"
#include "mock/FakeHelperLauncher.h"

#include "sync/SyncQueueModel.h"
#include "sync/cntSync.h"

#include "i18n/LangCatalogue.h"
#include "jobs/JobQueue.h"
#include "state/AppInfo.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "util/KxNotification.h"
#include "util/MethodsTools.h"
#include "platform/DesktopServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class SyncPageFixture
{
public:
  SyncPageFixture()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    LangCatalogue::InitLanguages();
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::bGlbVcConnected = true;
    Globals::dicGlbMetaData.clear();
    MethodsTools::TempFolderCreate();
    m_notifier = std::make_shared<DesktopNotifierFake>();
    m_notification = std::make_unique<KxNotification>(m_notifier);
    AppInfo::oNotification = m_notification.get();
    auto sound = std::make_unique<AlertSoundFake>();
    m_sound = sound.get();
    Platform::setAlertSound(std::move(sound));
  }
  ~SyncPageFixture() { AppInfo::oNotification = nullptr; }

  // A page on the fake launcher, in the parent given (a window's page
  // panel) or on its own; Launcher() reaches it.
  cntSync *NewPage(QWidget *parent)
  {
    auto launcher = std::make_unique<FakeHelperLauncher>();
    m_launcher = launcher.get();
    auto *page = new cntSync(parent, std::move(launcher));
    page->tmrProcessGetInfo()->setInterval(1);
    return page;
  }
  std::unique_ptr<cntSync> FakePage() { return std::unique_ptr<cntSync>(NewPage(nullptr)); }
  FakeHelperLauncher &Launcher() { return *m_launcher; }

  // A file of the private folder with the bytes given.
  QString Write(const QString &name, const QByteArray &bytes = QByteArray()) const
  {
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.write(bytes);
    return path;
  }
  QString Path(const QString &name) const { return m_dir.filePath(name); }

  // The subtitles of the notifications shown so far.
  QStringList NotificationSubtitles() const
  {
    QStringList subtitles;
    for (const DesktopNotifierFake::Entry &entry : m_notifier->oShown)
      subtitles << entry.oNotification.sSubtitle;
    return subtitles;
  }
  const DesktopNotifierFake &Notifier() const { return *m_notifier; }
  // Whether the notification queue has shown all it was asked for: then a
  // notification raised before now would be among NotificationSubtitles().
  bool NotificationsSettled() const { return !m_notification->IsRunning() && m_notification->WaitingCount() == 0; }
  // The alert sounds played so far.
  const QStringList &Sounds() const { return m_sound->played; }

  // The run of the helper request with that word whose arguments hold the file.
  quint64 RunOf(const QString &word, const QString &file) const
  {
    for (const FakeHelperLauncher::Run &run : m_launcher->Runs())
      if (run.oArgs.value(0) == word && run.oArgs.contains(file))
        return run.iRun;
    return 0;
  }

private:
  QTemporaryDir m_dir;
  std::shared_ptr<DesktopNotifierFake> m_notifier;
  AlertSoundFake *m_sound = nullptr;  // owned by the platform layer
  std::unique_ptr<KxNotification> m_notification;
  FakeHelperLauncher *m_launcher = nullptr;
};
