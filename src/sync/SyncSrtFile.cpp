// Writing SRT files and keeping copies.
#include "sync/SyncSrtFile.h"

#include "util/MethodsTools.h"
#include "util/SafeWrite.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace SyncSrtFile {

std::optional<QByteArray> Encoded(const QString &text, const QString &key)
{
  if (key.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0)
    return text.toUtf8();
  const EncodedText converted = MethodsTools::eConvertEncoding(text, key);
  if (converted.encodingKey().isEmpty() || (converted.isEmpty() && !text.isEmpty()))
    return std::nullopt;
  return converted.bytes();
}

QString NewFileIn(const QString &folder, const QString &suffix, const QByteArray &bytes)
{
  if (folder.isEmpty())
    return QString();
  const qint64 clock = QDeadlineTimer::current().deadlineNSecs() / 1000;
  for (int attempt = 0; attempt < 100; ++attempt) {
    QFile file(QDir(folder).filePath(QString::number(clock + attempt) + suffix));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      continue;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
      file.close();
      file.remove();
      return QString();
    }
    return QDir::toNativeSeparators(file.fileName());
  }
  return QString();
}

QString CopyInto(const QString &file, const QString &folder, const QString &suffix)
{
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly))
    return QString();
  return NewFileIn(folder, suffix, source.readAll());
}

bool WriteReplacing(const QString &target, const QByteArray &bytes, QString *error)
{
  return SafeWrite::Replace(target, bytes, error);
}

bool Restore(const QString &backup, const QString &file, QString *error)
{
  QFile source(backup);
  if (!source.open(QIODevice::ReadOnly)) {
    if (error)
      *error = source.errorString();
    return false;
  }
  const QByteArray bytes = source.readAll();
  source.close();
  if (!WriteReplacing(file, bytes, error))
    return false;
  QFile::remove(backup);
  return true;
}

} // namespace SyncSrtFile
