/*
 * Maps an error text to a localized message through the ordered table kRows: Judge takes the first
 * row whose test MethodsTools::HasStr finds, and messageOf turns that row's Message into text.
 * Apply and Parse also clear Globals::bGlbVcConnected for rows marked offline, through
 * takeSessionOffline, which keeps that write on the application's thread. RowMessage only reports
 * the offline flag, and falls back to Described so that only a search that found nothing gives an
 * empty message.
 */
#include "helpers/ErrorParser.h"

#include "state/Globals.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QCoreApplication>
#include <QThread>

namespace ErrorParser {
namespace {

enum class Message {
  Maintenance,
  Connection,
  Timeout,
  UnknownSearch,
  Authentication,
  Command,
  HelperNotFound,
  SubtitleFormat,
  VideoFormat,
  VideoMissing,
  SubtitleMissing,
  Upload,
};

struct Row
{
  const char *test;
  Message message;
  // Whether a match takes the session offline: set for the maintenance, connection, timeout and
  // authentication rows only.
  bool offline;
};

// Tried in this order; "EOF" also matches inside words ("thereof"), and
// "Couldn't retrieve info." does not match "Couldn't retrieve subtitle info".
constexpr Row kRows[] = {
  {"seems to be down", Message::Maintenance, true},
  {"connection is shut down", Message::Connection, true},
  {"bad status code - 503", Message::Connection, true},
  {"no such host", Message::Connection, true},
  {"reset by peer", Message::Connection, true},
  {"EOF", Message::Connection, true},
  {"Unknown Error while communicating with Vc.", Message::Connection, true},
  {"Couldn't retrieve info.", Message::Connection, true},
  {"bad status code", Message::Connection, true},
  {"Invalid respone code:", Message::Connection, true},
  {"timeout", Message::Timeout, true},
  {"operation timed out", Message::Timeout, true},
  {"Couldn't retrieve subtitle info", Message::UnknownSearch, false},
  {"401 Unauthorized", Message::Authentication, true},
  {"Error Code 5", Message::Command, false},
  {"Unable to locate helper executable:", Message::HelperNotFound, false},
  {"Invalid Format? Unable to parse Subtitle File:", Message::SubtitleFormat, false},
  {"This doesn't seem to be a valid .srt", Message::SubtitleFormat, false},
  {"Unable to probe info from Video File.", Message::VideoFormat, false},
  {"Unable to get info from file:", Message::VideoFormat, false},
  {"Unable to locate video file", Message::VideoMissing, false},
  {"Unable to locate subtitle file", Message::SubtitleMissing, false},
  {"UploadError:", Message::Upload, false},
};

// An upload error: the service's own words after "UploadError: 402 ", or
// the general upload message when nothing but "UploadError:" is left.
QString uploadMessage(QString text)
{
  // Only the first occurrence is removed, wherever it stands: "UploadError: 402 Quota reached"
  // gives "Quota reached".
  const QString code = QStringLiteral("UploadError: 402 ");
  const qsizetype at = text.indexOf(code, 0, Qt::CaseInsensitive);
  if (at >= 0)
    text.remove(at, code.size());
  // The whole text is compared, letter case ignored but without trimming, so only a bare
  // "UploadError:" gets the general message; any other text comes back as it is.
  if (text.compare(QLatin1String("UploadError:"), Qt::CaseInsensitive) == 0)
    return Loc::kErrorUnknownUploadError() + QStringLiteral(". ") + Loc::kErrorPleaseTryAgain() + QStringLiteral(".");
  return text;
}

QString messageOf(Message message, const QString &text)
{
  const QString dot = QStringLiteral(".");
  switch (message) {
  case Message::Maintenance:
    return Loc::kErrorVcMaintenance() + QStringLiteral(". ") + Loc::kErrorVcWaiting() + QStringLiteral("...");
  case Message::Connection: return Loc::kErrorConnection() + dot;
  case Message::Timeout: return Loc::kErrorConnectionTimeout() + dot;
  case Message::UnknownSearch: return Loc::kErrorUnknownSearchError() + dot;
  case Message::Authentication: return Loc::kErrorAuthenticationFailure() + dot;
  // The command message is used as it is, without the dot the other kinds get.
  case Message::Command: return Loc::kErrorExternalApplicationCommand();
  case Message::HelperNotFound: return Loc::kErrorExternalApplicationNotfound() + dot;
  case Message::SubtitleFormat: return Loc::kErrorSubtitleFormatNotSupported() + dot;
  case Message::VideoFormat: return Loc::kErrorVideoFormatNotSupported() + dot;
  case Message::VideoMissing: return Loc::kErrorVideoFileNotFound() + dot;
  case Message::SubtitleMissing: return Loc::kErrorSubtitleFileNotFound() + dot;
  case Message::Upload: return uploadMessage(text);
  }
  return QString();
}

void takeSessionOffline()
{
  QCoreApplication *app = QCoreApplication::instance();
  // With no application object, or on its thread, the flag is written at once; from any other
  // thread the write is queued to the application's thread, so Apply returns before it takes
  // effect.
  if (!app || QThread::currentThread() == app->thread())
    Globals::bGlbVcConnected = false;
  else
    QMetaObject::invokeMethod(app, [] { Globals::bGlbVcConnected = false; }, Qt::QueuedConnection);
}

} // namespace

Verdict Judge(const QString &text)
{
  // Order decides: a text holding both a connection test and "UploadError:" gets the connection
  // message and goes offline, because the connection rows come first.
  for (const Row &row : kRows) {
    if (MethodsTools::HasStr(text, QString::fromLatin1(row.test)))
      return {messageOf(row.message, text), row.offline};
  }
  // No row matched: an empty message and no offline flag.
  return {};
}

Verdict Apply(const QString &text)
{
  const Verdict verdict = Judge(text);
  if (verdict.bOffline)
    takeSessionOffline();
  return verdict;
}

QString Parse(const QString &text)
{
  return Apply(text).sMessage;
}

QString RowMessage(const QString &text, bool *offline)
{
  const Verdict verdict = Judge(text);
  // The flag is only raised here, never cleared, so one flag passed through several texts tells
  // whether any of them goes offline; the session itself is left alone.
  if (offline)
    *offline = *offline || verdict.bOffline;
  if (!verdict.sMessage.isEmpty())
    return verdict.sMessage;
  // Checked only after the table, so a text that also matches a row keeps that row's message.
  if (MethodsTools::HasStr(text, QStringLiteral("nothing found")))
    return QString();
  return Described(text.trimmed());
}

QString Described(const QString &detail)
{
  return detail.isEmpty() ? Loc::kErrorError() : Loc::kErrorError() + QStringLiteral(": ") + detail;
}

} // namespace ErrorParser
