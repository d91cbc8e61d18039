/*
 * Spots file names that are not valid UTF-8 and reports each one, to a given reporter or else to
 * the one installed for the main thread. Admit and AdmitAll filter paths already in hand, and
 * ReportIn reads a folder's raw names with readdir to find the names a folder listing leaves out.
 */
#include "services/UnreadableName.h"

#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFile>
#include <QStringDecoder>
#include <QThread>

#include <dirent.h>

namespace UnreadableName {
namespace {

Reporter &Installed()
{
  // Empty until SetReporter, and reports made before that are dropped.
  static Reporter report;
  return report;
}

void ReportOnMainThread(const QString &text)
{
  QCoreApplication *app = QCoreApplication::instance();
  // Without an application object, a report has nowhere to go and is dropped.
  if (!app)
    return;
  const auto show = [text] {
    if (Installed())
      Installed()(text);
  };
  if (QThread::currentThread() == app->thread())
    show();
  else
    QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
}

} // namespace

QString Message(const QString &path)
{
  return MethodsTools::ReplaceFirst(Loc::kErrorNameNotValidText(), u"{filename}", QFileInfo(path).fileName());
}

bool IsOpenable(const QString &path)
{
  // A name holding U+FFFD that exists on disk really has that character, and so is openable.
  return !path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path);
}

bool Admit(const QString &path, const Reporter &report)
{
  if (IsOpenable(path))
    return true;
  if (report)
    report(Message(path));
  else
    ReportOnMainThread(Message(path));
  return false;
}

QStringList AdmitAll(const QStringList &paths, const Reporter &report)
{
  QStringList admitted;
  for (const QString &path : paths) {
    if (Admit(path, report))
      admitted << path;
  }
  return admitted;
}

void ReportIn(const QString &folder, const std::function<bool(const QString &path)> &wanted)
{
  DIR *dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir)
    return;
  while (const dirent *entry = ::readdir(dir)) {
    const QByteArray bytes(entry->d_name);
    // A fresh stateless decoder per entry, so that one name's error does not carry over to the
    // next.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8(bytes);
    if (!utf8.hasError())
      continue;
    const QString path = folder + QLatin1Char('/') + name;
    // Without a reporter, Admit sends the message to the installed reporter on the main thread.
    if (!wanted || wanted(path))
      Admit(path);
  }
  ::closedir(dir);
}

void SetReporter(Reporter report)
{
  Installed() = std::move(report);
}

} // namespace UnreadableName
