// The default application of a file as xdg-mime reports it for the file's
// type, resolved through its desktop entry to the program it runs.
//
// xdg-mime is a shell script that takes a while, seconds on a busy machine,
// and the window asks for every selected video. So the answer for each type
// is kept: a fresh one is used as it is, an older one too while a new one is
// asked for in the background; only a type never asked for waits for
// xdg-mime, and prefetch asks for the usual types ahead.
#pragma once
#include "platform/DefaultApplication.h"

#include <memory>

class XdgDefaultApplication final : public DefaultApplication
{
public:
  // How long xdg-mime may take to answer before the file counts as having
  // no default application.
  static constexpr int kQueryTimeoutMs = 5000;

  // How long an answer counts as fresh (milliseconds).
  static constexpr qint64 kFreshMs = 60000;

  // Tests on busy machines give xdg-mime more time.
  explicit XdgDefaultApplication(int queryTimeoutMs = kQueryTimeoutMs);
  ~XdgDefaultApplication() override;

  QString applicationFor(const QString &file) override;
  void prefetch(const QStringList &mimeTypes) override;

  // The program of a desktop entry's Exec line, as a full path where it can
  // be found; empty when the entry has no Exec line.
  static QString programOfDesktopEntry(const QString &desktopFile);

private:
  struct Answers;

  // The desktop entry id for the type, from the kept answers where they
  // allow it.
  QString entryFor(const QString &mimeType);
  // Asks xdg-mime for the type on a background thread, unless a question
  // for it is under way.
  void refreshLater(const QString &mimeType);

  int iQueryTimeoutMs;
  // Shared with the background questions, which may end after this object.
  std::shared_ptr<Answers> m_answers;
};
