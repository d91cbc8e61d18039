/*
 * Checks each request before handing it to the replaceable link or, when that is unset, to the
 * platform's URL opener: files must exist, addresses must be web addresses, mail must use the
 * mailto scheme. Mail messages are built by percent-encoding and cutting the body to the length
 * limit.
 */
#include "services/DesktopOpen.h"

#include <QMouseEvent>

#include "platform/DesktopServices.h"
#include "platform/UrlOpener.h"
#include "services/WebHosts.h"
#include "util/MethodsExtendsFiles.h"

#include <QFileInfo>

namespace DesktopOpen {

bool OpenWithDefaultApp(const QString &path, bool bringToFront)
{
  if (!MethodsExtends::fiFileHasDefaultApp(path, true))
    return false;
  return OpenFile(path, bringToFront);
}

bool OpenFile(const QString &path, bool bringToFront)
{
  if (path.isEmpty() || !QFileInfo::exists(path))
    return false;
  if (fnOpenFile)
    fnOpenFile(path, bringToFront);
  else
    Platform::urlOpener().open(QUrl::fromLocalFile(path));
  return true;
}

bool OpenWebAddress(const QUrl &address)
{
  if (!WebHosts::IsWebAddress(address))
    return false;
  if (fnOpenUrl)
    fnOpenUrl(address);
  else
    Platform::urlOpener().open(address);
  return true;
}

namespace {

// The percent-encoded form of the longest start of the text that has at most
// budget characters in that form; never cuts a character in two.
QByteArray encodedStart(const QString &text, qsizetype budget)
{
  QByteArray encoded = QUrl::toPercentEncoding(text);
  if (encoded.size() <= budget)
    return encoded;
  qsizetype fits = 0;
  qsizetype tooLong = text.size();
  // Binary search on the character count: left(fits) always encodes within budget and
  // left(tooLong) never does, so the loop stops when they are adjacent; for example "é" encodes to
  // six bytes, so with a budget of 5 fits stays 0 and the body is empty.
  while (tooLong - fits > 1) {
    const qsizetype middle = (fits + tooLong) / 2;
    if (QUrl::toPercentEncoding(text.left(middle)).size() <= budget)
      fits = middle;
    else
      tooLong = middle;
  }
  if (fits > 0 && text.at(fits - 1).isHighSurrogate())
    --fits;
  return QUrl::toPercentEncoding(text.left(fits));
}

} // namespace

QUrl MailMessage(const QString &to, const QString &subject, const QString &body)
{
  // The recipient keeps its "@" unescaped; the body's budget is whatever of the limit this head
  // leaves.
  const QByteArray head = "mailto:" + QUrl::toPercentEncoding(to, "@") + "?subject="
                          + QUrl::toPercentEncoding(subject) + "&body=";
  const QByteArray message = head + encodedStart(body, kMaxMailAddressChars - head.size());
  return QUrl::fromEncoded(message, QUrl::StrictMode);
}

bool OpenMailMessage(const QUrl &message)
{
  if (message.scheme() != QLatin1String("mailto"))
    return false;
  if (fnOpenUrl)
    fnOpenUrl(message);
  else
    Platform::urlOpener().open(message);
  return true;
}

bool IsContextualClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
  // Control or Meta with the left button counts whatever else is held, while Shift alone does not.
  return button == Qt::RightButton
         || (button == Qt::LeftButton && (modifiers & (Qt::ControlModifier | Qt::MetaModifier)));
}

bool IsContextualClick(const QMouseEvent &press)
{
  return IsContextualClick(press.button(), press.modifiers());
}

} // namespace DesktopOpen
