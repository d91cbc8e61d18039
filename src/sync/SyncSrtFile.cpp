// Writing SRT files and keeping copies.
#include "sync/SyncSrtFile.h"

#include "helpers/SrtText.h"
#include "shared/SafeWrite.h"
#include "util/EncodingCatalogue.h"
#include "util/IcuCodec.h"
#include "util/MethodsTools.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SyncSrtFile {

namespace {

// Text and file copies go part by part in pieces of about this size.
constexpr qsizetype kPartBytes = 64 * 1024;

bool IsUtf8(const QString &key)
{
  return key.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

// A new file in the folder, named by the microsecond clock and the suffix,
// never over another, holding what the source holds from where it stands.
QString NewFileFrom(QIODevice &source, const QString &folder, const QString &suffix)
{
  if (folder.isEmpty())
    return QString();
  const qint64 clock = QDeadlineTimer::current().deadlineNSecs() / 1000;
  for (int attempt = 0; attempt < 100; ++attempt) {
    QFile file(QDir(folder).filePath(QString::number(clock + attempt) + suffix));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      continue;
    bool written = true;
    while (written && !source.atEnd()) {
      const QByteArray piece = source.read(kPartBytes);
      written = !piece.isEmpty() && file.write(piece) == piece.size();
    }
    if (!written || !file.flush()) {
      file.close();
      file.remove();
      return QString();
    }
    return QDir::toNativeSeparators(file.fileName());
  }
  return QString();
}

} // namespace

QString FreeNameIn(const QString &folder, const QString &suffix)
{
  if (folder.isEmpty())
    return QString();
  const qint64 clock = QDeadlineTimer::current().deadlineNSecs() / 1000;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString path = QDir(folder).filePath(QString::number(clock + attempt) + suffix);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
      return QDir::toNativeSeparators(path);
  }
  return QString();
}

std::unique_ptr<IcuCodec> Decoder(const QString &key)
{
  const EncodingCatalogue::Entry *entry = EncodingCatalogue::find(key);
  if (IsUtf8(key) || !entry || !entry->converter)
    return nullptr;
  auto codec = std::make_unique<IcuCodec>(entry->converter);
  return codec->isOpen() ? std::move(codec) : nullptr;
}

std::optional<QByteArray> Bytes(const SrtRequest &request)
{
  // Parts end at line feeds, which no encoding offered uses inside a
  // character; each part's text and bytes are short-lived and small.
  const QByteArrayView content = QByteArrayView(request.oContent).trimmed();
  const std::unique_ptr<IcuCodec> decoder = Decoder(request.sReadEncoding);
  QByteArray bytes;
  bytes.reserve(content.size() + content.size() / 4);
  QString part;
  int blocks = 0;
  for (qsizetype start = 0; start < content.size();) {
    const qsizetype feed = content.indexOf('\n', qMin(content.size(), start + kPartBytes));
    const qsizetype end = feed < 0 ? content.size() : feed + 1;
    const QByteArrayView piece = content.sliced(start, end - start);
    start = end;
    const QString text = decoder ? decoder->decode(piece.toByteArray()) : QString::fromUtf8(piece);
    part.clear();
    SrtText::Append(part, text, request.sDelimiter, request.bStripHtml, request.bStripSpaces, blocks);
    if (part.isEmpty())
      continue;
    const std::optional<QByteArray> encoded = Encoded(part, request.sSaveEncoding);
    if (!encoded)
      return std::nullopt;
    bytes += *encoded;
  }
  if (bytes.isEmpty() && !Encoded(QString(), request.sSaveEncoding))
    return std::nullopt;
  return bytes;
}

std::optional<QByteArray> Encoded(const QString &text, const QString &key)
{
  if (IsUtf8(key))
    return text.toUtf8();
  const EncodedText converted = MethodsTools::eConvertEncoding(text, key);
  if (converted.encodingKey().isEmpty() || (converted.isEmpty() && !text.isEmpty()))
    return std::nullopt;
  return converted.bytes();
}

QString NewFileIn(const QString &folder, const QString &suffix, const QByteArray &bytes)
{
  QBuffer source;
  source.setData(bytes);
  source.open(QIODevice::ReadOnly);
  return NewFileFrom(source, folder, suffix);
}

QString CopyInto(const QString &file, const QString &folder, const QString &suffix)
{
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly))
    return QString();
  return NewFileFrom(source, folder, suffix);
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

SaveOutcome Save(const SaveRequest &request)
{
  SaveOutcome outcome;
  const std::optional<QByteArray> bytes = Bytes(request.oSrt);
  if (!bytes)
    return outcome;
  if (QFileInfo::exists(request.sSubtitle)) {
    outcome.sBackup = CopyInto(request.sSubtitle, request.sTempFolder, QStringLiteral(".bck"));
    outcome.bBackupFailed = outcome.sBackup.isEmpty();
    // The copy that failed still has its name, under which nothing stands
    // (a partial copy went with its own name): taking it back then finds
    // nothing to put back.
    if (outcome.bBackupFailed)
      outcome.sBackup = FreeNameIn(request.sTempFolder, QStringLiteral(".bck"));
    // Without its copy an overwrite could not be taken back: it is not made.
    if (outcome.bBackupFailed && request.sTarget == request.sSubtitle)
      return outcome;
  }
  // Another file at a chosen name is kept aside in the temporary folder.
  if (request.sTarget != request.sSubtitle && QFileInfo::exists(request.sTarget)
      && CopyInto(request.sTarget, request.sTempFolder, QString()).isEmpty())
    return outcome;
  outcome.bWritten = WriteReplacing(request.sTarget, *bytes);
  return outcome;
}

} // namespace SyncSrtFile
