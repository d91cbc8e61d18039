#include "PreviewPage.h"

#include "SubtitleText.h"

#include <QList>

namespace PreviewPage {
namespace {

// The subtitle's bytes in a character set whose ASCII characters are single
// bytes: as stored, without a UTF-8 byte-order mark (it would sit in the
// middle of the page); UTF-16 text as UTF-8.
QByteArray asciiCompatible(const QByteArray &bytes, QByteArray &charset)
{
  charset = SubtitleText::charsetOf(bytes);
  if (charset == SubtitleText::kUtf16) {
    charset = SubtitleText::kUtf8;
    return SubtitleText::decode(bytes).toUtf8();
  }
  return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

// The first kMaxTextBytes bytes, ending at the last line end within them.
QByteArray firstPart(const QByteArray &text)
{
  if (text.size() <= kMaxTextBytes)
    return text;
  const QByteArray part = text.left(kMaxTextBytes);
  const qsizetype lineEnd = part.lastIndexOf('\n');
  return lineEnd < 0 ? part : part.left(lineEnd + 1);
}

} // namespace

QByteArray escaped(const QByteArray &text)
{
  QByteArray out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
  }
  return out;
}

Page build(const QByteArray &subtitleBytes)
{
  Page page;
  const QByteArray text = firstPart(asciiCompatible(subtitleBytes, page.charset));
  QList<QByteArray> lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  page.html = "<!DOCTYPE html><html><head><meta charset=\"" + page.charset
              + "\"><title>Subtitle preview</title></head><body><div class=\"preview\">";
  for (QByteArray line : lines) {
    if (line.endsWith('\r'))
      line.chop(1);
    page.html += escaped(line) + "<br>\n";
  }
  page.html += "</div></body></html>\n";
  return page;
}

} // namespace PreviewPage
