// The title-suggestion client: the request rules, the fetch and the answer.
#include "services/TitleSuggestions.h"

#include "services/WebFetch.h"
#include "services/WebHosts.h"
#include "state/Globals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

TitleSuggestions::TitleSuggestions(QObject *parent) : QObject(parent)
{
  // By default a request goes to Fetch; tests replace fnSend.
  fnSend = [this](quint64 serial, const QUrl &url) { Fetch(serial, url); };
}

QString TitleSuggestions::Key(const QString &text)
{
  static const QRegularExpression dropped(QStringLiteral("[^a-zA-Z0-9\\-]"));
  // "The Matrix 2" gives "thematrix2".
  return text.toLower().remove(dropped);
}

QUrl TitleSuggestions::Address(const QString &key)
{
  QUrl address = WebHosts::SuggestSiteUrl();
  QString path = address.path();
  // A trailing slash goes, so that no double slash arises: key "thematrix" gives
  // <site>/suggests/t/thematrix.json.
  if (path.endsWith(QLatin1Char('/')))
    path.chop(1);
  address.setPath(path + QStringLiteral("/suggests/") + key.left(1) + QLatin1Char('/') + key
                  + QStringLiteral(".json"));
  return address;
}

std::optional<QList<TitleSuggestions::Suggestion>> TitleSuggestions::ParseAnswer(const QByteArray &body)
{
  // The callback's name and "(" go, and the closing ")".
  QByteArray json = body.mid(body.indexOf('(') + 1);
  // Without "(", indexOf gives -1 and mid(0) keeps the whole body; the chop still drops its last
  // byte.
  json.chop(1);
  // A body that is not UTF-8 is read with its bad bytes replaced.
  const QJsonDocument document = QJsonDocument::fromJson(QString::fromUtf8(json).toUtf8());
  const QJsonValue d = document.object().value(QStringLiteral("d"));
  // object() of a non-object is empty, so d is then undefined and the array test also fails.
  if (!document.isObject() || !d.isArray())
    return std::nullopt;
  // "tt" alone matches with an empty capture.
  static const QRegularExpression titleId(QStringLiteral("^tt([0-9]*)$"));
  QList<Suggestion> rows;
  for (const QJsonValue &element : d.toArray()) {
    const QJsonObject item = element.toObject();
    const QString kind = item.value(QStringLiteral("q")).toString();
    if (kind.compare(QLatin1String("feature"), Qt::CaseInsensitive) != 0
        && kind.compare(QLatin1String("TV Series"), Qt::CaseInsensitive) != 0)
      continue;
    // A title without an id, or with "tt" alone, is still listed, with no
    // id to take. Any other id than "tt" and digits is not listed: its
    // leading digits would name another title ("tt12ab" as 0000012), and a
    // text id would reach the helpers as an argument of the user's choosing.
    const QString idText = item.value(QStringLiteral("id")).toString();
    const QRegularExpressionMatch id = titleId.match(idText);
    if (!idText.isEmpty() && !id.hasMatch())
      continue;
    // A title with no id, or with "tt" alone, gets an empty sImdb.
    rows << Suggestion{item.value(QStringLiteral("l")).toString(), id.captured(1)};
  }
  return rows;
}

bool TitleSuggestions::Consider(const QString &text, const QString &selectedTitle, bool focusAllows)
{
  // A blank at the end returns false, and the text is not remembered as the last search.
  if (text.isEmpty() || text.endsWith(QLatin1Char(' ')))
    return false;
  if (!selectedTitle.isNull() && text.compare(selectedTitle, Qt::CaseInsensitive) == 0)
    return false;
  if (text.compare(m_lastSearch, Qt::CaseInsensitive) == 0)
    return false;
  // Remembered before Send, so a text whose send is refused still counts as the last search.
  m_lastSearch = text;
  return Send(Key(text), focusAllows);
}

bool TitleSuggestions::Ask(const QString &text, bool focusAllows)
{
  if (text.endsWith(QLatin1Char(' ')))
    return false;
  return Send(Key(text), focusAllows);
}

bool TitleSuggestions::Send(const QString &key, bool focusAllows)
{
  if (key.isEmpty() || !focusAllows)
    return false;
  const QUrl address = Address(key);
  // The stem is the URL without ".json", so ".../t/thematrix" refuses
  // ".../t/thematrixreloaded.json" and also ".../t/thematrix.json" itself.
  if (!m_refusedStem.isEmpty() && address.toString().startsWith(m_refusedStem))
    return false;
  // The serial is raised before the send, so only the answer to this request can match m_newest in
  // Receive.
  fnSend(++m_newest, address);
  return true;
}

QString TitleSuggestions::StemOf(const QUrl &url)
{
  QString stem = url.toString();
  // Only the first ".json" is removed, five characters.
  const qsizetype json = stem.indexOf(QLatin1String(".json"));
  if (json >= 0)
    stem.remove(json, 5);
  return stem;
}

void TitleSuggestions::Fetch(quint64 serial, const QUrl &url)
{
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", Globals::sGlbUserAgentFake.toUtf8());
  request.setRawHeader("Accept-Language", "en-US");
  request.setRawHeader("Connection", "keep-alive");
  // The answer may come after this client is destroyed; the pointer then reads null and the answer
  // is dropped.
  const QPointer<TitleSuggestions> self(this);
  WebFetch::Get(request, WebFetch::kJsonLimits, [self, serial](const QUrl &address, int status, const QByteArray &body) {
    if (self)
      self->Receive(serial, address, status, body);
  });
}

void TitleSuggestions::Receive(quint64 serial, const QUrl &url, int status, const QByteArray &body)
{
  if (Globals::bGlbIsClosing)
    return;
  // A 403 sets the stem whatever its serial, stale answers included.
  if (status == 403) {
    m_refusedStem = StemOf(url);
    return;
  }
  m_refusedStem.clear();
  // An older serial, another status, an empty body or an empty field drop the rows, after the stem
  // has already been cleared.
  if (serial != m_newest || status != 200 || body.isEmpty() || (fnFieldEmpty && fnFieldEmpty()))
    return;
  const std::optional<QList<Suggestion>> rows = ParseAnswer(body);
  if (!rows)
    return;
  // Zero or one row marks this URL as a stem, so longer keys that begin with it are not sent.
  if (bStemOnFewRows && rows->size() <= 1)
    m_refusedStem = StemOf(url);
  emit Suggested(*rows);
}
