// What the desktop is asked to open or show, recorded for a test: files
// handed to their default application (the path with " in front" or
// " behind"), web addresses, and files shown in the file manager. The
// default applications come from the fake's table.
//
//   DesktopOpenRecorder desktop;   // a member of the test object
//   desktop.Install();             // in initTestCase
//   desktop.defaultApps->programs.insert(file, "/usr/bin/editor");
//   QCOMPARE(desktop.opened, QStringList{file + " in front"});
#pragma once

#include "mock/DefaultApplicationFake.h"
#include "mock/FileRevealerFake.h"
#include "platform/DesktopServices.h"
#include "services/DesktopOpen.h"

#include <QStringList>
#include <QUrl>

#include <memory>

struct DesktopOpenRecorder
{
  DesktopOpenRecorder() = default;
  DesktopOpenRecorder(const DesktopOpenRecorder &) = delete;
  DesktopOpenRecorder &operator=(const DesktopOpenRecorder &) = delete;

  void Install()
  {
    auto apps = std::make_unique<DefaultApplicationFake>();
    defaultApps = apps.get();
    Platform::setDefaultApplication(std::move(apps));
    auto revealer = std::make_unique<FileRevealerFake>();
    revealed = revealer.get();
    Platform::setFileRevealer(std::move(revealer));
    DesktopOpen::fnOpenFile = [this](const QString &path, bool front) {
      opened << path + (front ? QStringLiteral(" in front") : QStringLiteral(" behind"));
    };
    DesktopOpen::fnOpenUrl = [this](const QUrl &url) { opened << url.toString(); };
  }

  // Forgets what was opened and shown, and the default applications.
  void Clear()
  {
    opened.clear();
    revealed->revealed.clear();
    defaultApps->programs.clear();
  }

  DefaultApplicationFake *defaultApps = nullptr;
  FileRevealerFake *revealed = nullptr;
  QStringList opened;
};
