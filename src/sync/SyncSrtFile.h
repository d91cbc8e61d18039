// The SRT files the Sync page writes and the copies it keeps: the SRT text
// of a record's cues as the preview shows them, its bytes in UTF-8 or
// another encoding (no byte-order mark), and files replaced only once their
// new content is complete: a failed write or restore leaves the file as it
// was. A save reads only its request, so that it runs on a worker.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class IcuCodec;

namespace SyncSrtFile {

// How the cues are read and written: the content, the encoding it is read
// in, the delimiter, the preview's strip toggles and the encoding written.
struct SrtRequest
{
  QByteArray oContent;
  QString sReadEncoding;
  QString sDelimiter;
  bool bStripHtml = false;
  bool bStripSpaces = false;
  QString sSaveEncoding;
};

// The SRT bytes of the cues as the preview shows them, in the encoding
// written; none when that key has no encoding. The content is read and
// written part by part, so that a long subtitle needs no text of its whole
// length besides its bytes.
std::optional<QByteArray> Bytes(const SrtRequest &request);

// The reader of an encoding key; none for UTF-8, which Qt reads itself (and
// for a key without a converter, read as UTF-8 too).
std::unique_ptr<IcuCodec> Decoder(const QString &key);

// The text's bytes in the encoding of the key; none when the key has no
// encoding.
std::optional<QByteArray> Encoded(const QString &text, const QString &key);

// A new file in the folder, named by the microsecond clock and the suffix
// (".bck", ".srt", or none), holding the bytes; never over another file.
// Empty when none could be made.
QString NewFileIn(const QString &folder, const QString &suffix, const QByteArray &bytes);

// A name in the folder, by the microsecond clock and the suffix, under
// which no file stands now; empty when none was found.
QString FreeNameIn(const QString &folder, const QString &suffix);

// A copy of the file as a new file in the folder; empty when it failed,
// with no partial copy left behind.
QString CopyInto(const QString &file, const QString &folder, const QString &suffix);

// Writes the bytes to a new file beside the target that then replaces it.
// False (with the reason) when that failed; the target is then untouched.
bool WriteReplacing(const QString &target, const QByteArray &bytes, QString *error = nullptr);

// Puts the backup's bytes in place of the file (as WriteReplacing), then
// deletes the backup. False when the backup could not be read or the file
// not replaced; the backup is then kept.
bool Restore(const QString &backup, const QString &file, QString *error = nullptr);

// A save: the cues as written, the subtitle saved from, the target and the
// temporary folder for the copies.
struct SaveRequest
{
  SrtRequest oSrt;
  QString sSubtitle;
  QString sTarget;
  QString sTempFolder;
};

struct SaveOutcome
{
  bool bWritten = false;
  // The copy of the subtitle as it was; empty when the subtitle was not
  // there. When its copy could not be made, a name under which no file
  // stands: no copy holds what this save replaced, so an older one must not
  // be taken for it.
  QString sBackup;
  bool bBackupFailed = false;
};

// Writes the SRT bytes to the target after a copy of the subtitle into the
// temporary folder and, for another file at a chosen name, a copy of that
// one too. An overwrite whose copy failed is not made; nothing is written
// for text the encoding cannot take.
SaveOutcome Save(const SaveRequest &request);

} // namespace SyncSrtFile
