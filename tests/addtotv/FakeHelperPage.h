// The Add-to-TV page on a fake helper launcher, for the tests that drive it
// without helpers: a temporary folder for its videos, signed on, an empty
// metadata cache.
//
//   FakeHelperPage fixture;        // a member of the test
//   fixture.Start();               // in init()
//   fixture.page->FillFileDropVid(fixture.Video("a.mkv"));
//   fixture.page->AddSubtitleFile(fixture.Subtitle("a.srt"), ...);
//   fixture.End();                 // in cleanup()
#pragma once

#include "addtotv/cntAddToTV.h"
#include "mock/FakeHelperLauncher.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

struct FakeHelperPage
{
  std::unique_ptr<QTemporaryDir> dir;
  FakeHelperLauncher *launcher = nullptr;  // owned by the page
  std::unique_ptr<cntAddToTV> page;

  // Once per test program.
  static void Prepare()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    Globals::sGlbDelimiter = QStringLiteral("{|}");
  }

  void Start()
  {
    dir = std::make_unique<QTemporaryDir>();
    launcher = new FakeHelperLauncher;
    page = std::make_unique<cntAddToTV>(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    Globals::bGlbVcConnected = true;
    Globals::dicGlbMetaData.clear();
  }

  void End()
  {
    page.reset();
    dir.reset();
  }

  // A one-cue SRT file at that path below the folder, its folders made.
  QString Subtitle(const QString &name) const
  {
    const QString path = dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.write("1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    return path;
  }

  // A file of that name above the queue's size floor.
  QString Video(const QString &name) const
  {
    const QString path = dir->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.resize(12000000);
    return path;
  }
};
