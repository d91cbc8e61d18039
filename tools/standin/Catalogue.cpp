/*
 * Builds the service's data in memory from one JSON object and answers lookups on it. load reads
 * accounts, titles, videos and subtitles through the read helpers below, which turn absent or
 * mistyped JSON values into defaults instead of failing. addUploads then appends earlier uploads
 * to the subtitles. Every lookup is a linear scan that returns a pointer into a vector, so a later
 * load or addUploads may invalidate pointers handed out before it. Hashes, kinds and languages are
 * stored lower-case, and content serves a subtitle's inline text or reads its file from under the
 * catalogue folder.
 */
#include "Catalogue.h"

#include "ImdbId.h"
#include "shared/WholeNumber.h"
#include "SubtitleText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <optional>

namespace {

// Only the keys present in a title's object are copied into Title::fields, so an absent key stays
// absent rather than being stored as an empty text.
const char *const kTitleFields[] = {
  "year", "rated", "released", "runtime", "genre", "director", "writer", "actors", "plot", "language",
  "country", "awards", "poster", "seriesPoster", "posterSquared", "metascore", "rating", "votes"};

// Texts may be written as JSON strings or numbers.
QString text(const QJsonObject &o, const char *key)
{
  // A missing key gives an undefined value, whose toString is an empty string, so absent texts
  // come back empty.
  const QJsonValue v = o.value(QLatin1String(key));
  // A number becomes its integer text, so 1999 gives "1999"; when WholeNumber gives no value, the
  // text is empty.
  if (v.isDouble()) {
    const std::optional<qint64> n = WholeNumber(v.toDouble());
    return n ? QString::number(*n) : QString();
  }
  return v.toString();
}

// Numbers may also be written as strings: "42" gives 42, while "42a", a missing key or any other
// type gives the fallback.
qint64 number(const QJsonObject &o, const char *key, qint64 fallback = 0)
{
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isDouble())
    return WholeNumber(v.toDouble()).value_or(fallback);
  bool ok = false;
  const qint64 n = v.toString().toLongLong(&ok);
  return ok ? n : fallback;
}

Account readAccount(const QJsonObject &o)
{
  Account a;
  a.user = text(o, "user");
  a.passwordMd5 = text(o, "passwordMd5");
  a.userId = text(o, "userId");
  a.nickname = text(o, "nickname");
  a.rank = text(o, "rank");
  a.languages = text(o, "languages");
  a.webLanguage = text(o, "webLanguage");
  a.uploads = int(number(o, "uploads"));
  a.downloads = int(number(o, "downloads"));
  // An account without a quota gets 200.
  a.quota = int(number(o, "quota", 200));
  return a;
}

Title readTitle(const QJsonObject &o)
{
  Title t;
  t.imdb = ImdbId::parse(text(o, "imdb"));
  // Without an explicit id, the record id is the parsed number as text: "tt0133093" gives
  // "133093".
  t.recordId = o.contains(QLatin1String("id")) ? text(o, "id") : QString::number(t.imdb);
  // Lower-casing the kind lets findByGuess compare it with "series" and "episode" whatever case
  // the catalogue uses.
  t.kind = text(o, "kind").toLower();
  t.title = text(o, "title");
  t.episodeTitle = text(o, "episodeTitle");
  t.seriesImdb = ImdbId::parse(text(o, "series"));
  // -1 marks a missing season or episode, so these never match a guessed episode number of 0 or
  // more.
  t.season = int(number(o, "season", -1));
  t.episode = int(number(o, "episode", -1));
  for (const char *key : kTitleFields) {
    if (o.contains(QLatin1String(key)))
      t.fields.insert(QLatin1String(key), text(o, key));
  }
  return t;
}

Video readVideo(const QJsonObject &o)
{
  Video v;
  // Hashes are stored lower-case, so video and imdbOfHash only match lower-case queries.
  v.hash = text(o, "hash").toLower();
  v.size = number(o, "size");
  v.imdb = ImdbId::parse(text(o, "imdb"));
  v.release = text(o, "release");
  v.fps = text(o, "fps");
  v.durationMs = number(o, "durationMs");
  v.width = int(number(o, "width"));
  v.height = int(number(o, "height"));
  return v;
}

Subtitle readSubtitle(const QJsonObject &o)
{
  Subtitle s;
  s.fileId = text(o, "id");
  s.imdb = ImdbId::parse(text(o, "imdb"));
  s.language = text(o, "language").toLower();
  s.release = text(o, "release");
  s.hearingImpaired = o.value(QLatin1String("hearingImpaired")).toBool();
  s.downloads = number(o, "downloads");
  s.rank = text(o, "rank");
  for (const QJsonValue &h : o.value(QLatin1String("hashes")).toArray())
    s.hashes << h.toString().toLower();
  s.syncGroup = text(o, "syncGroup");
  // Without a sync group, the subtitle is grouped by its first hash, or by its own id when it
  // lists no hashes.
  if (s.syncGroup.isEmpty())
    s.syncGroup = s.hashes.value(0, s.fileId);
  s.timingReference = o.value(QLatin1String("timingReference")).toBool();
  s.file = text(o, "file");
  // The key's presence alone marks inline text, so an empty "srt" still counts as text, and
  // content then never falls back to the file.
  if (o.contains(QLatin1String("srt"))) {
    s.text = text(o, "srt").toUtf8();
    s.hasText = true;
  }
  return s;
}

// Example: "2016–2018" gives first 2016 and, from the four characters after the dash, last 2018.
// "2016–" leaves rest empty, so a series runs to 9999 and anything else ends in 2016. An empty or
// non-numeric year gives first 0, which never fits.
bool yearFits(const Title &t, int year)
{
  // A series runs over a range such as "2016–2018" or "2016–".
  const QString years = t.fields.value(QStringLiteral("year"));
  const int first = years.left(4).toInt();
  const QString rest = years.mid(5, 4);
  const int last = rest.size() == 4 ? rest.toInt() : (t.kind == QLatin1String("series") ? 9999 : first);
  return first > 0 && year >= first && year <= last;
}

} // namespace

bool Catalogue::load(const QString &path, QString &error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read the catalogue ") + path;
    return false;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (!doc.isObject()) {
    // The parse error text helps even when the JSON is valid but its top level is an array.
    error = QStringLiteral("the catalogue %1 is no JSON object (%2)").arg(path, parseError.errorString());
    return false;
  }
  const QJsonObject root = doc.object();
  // The absolute folder is the base that content's containment check compares against.
  m_folder = QFileInfo(path).absolutePath();
  m_site = root.value(QLatin1String("site")).toString(QStringLiteral("https://www.vellumcatalog.example"));
  // Without a value in the file, anonymous users get a quota of 20.
  m_anonymousQuota = int(number(root, "anonymousQuota", 20));
  for (const QJsonValue &v : root.value(QLatin1String("accounts")).toArray())
    m_accounts.push_back(readAccount(v.toObject()));
  for (const QJsonValue &v : root.value(QLatin1String("titles")).toArray())
    m_titles.push_back(readTitle(v.toObject()));
  for (const QJsonValue &v : root.value(QLatin1String("videos")).toArray())
    m_videos.push_back(readVideo(v.toObject()));
  for (const QJsonValue &v : root.value(QLatin1String("subtitles")).toArray())
    m_subtitles.push_back(readSubtitle(v.toObject()));
  return true;
}

void Catalogue::addUploads(const QJsonArray &uploads)
{
  for (const QJsonValue &v : uploads) {
    const QJsonObject o = v.toObject();
    Subtitle s = readSubtitle(o);
    // An upload's bytes come base64-encoded in "content"; clearing file makes content serve these
    // inline bytes and never a path taken from the state file.
    s.text = QByteArray::fromBase64(o.value(QLatin1String("content")).toString().toLatin1());
    s.hasText = true;
    s.file.clear();
    m_subtitles.push_back(s);
  }
}

const Account *Catalogue::account(const QString &user) const
{
  // The user name matches case-insensitively, and the first of several equal names wins.
  for (const Account &a : m_accounts) {
    if (a.user.compare(user, Qt::CaseInsensitive) == 0)
      return &a;
  }
  return nullptr;
}

const Title *Catalogue::title(qint64 imdb) const
{
  for (const Title &t : m_titles) {
    // Id 0 stands for an unparsed id, so it never finds a title, even one stored with id 0.
    if (t.imdb == imdb && imdb != 0)
      return &t;
  }
  return nullptr;
}

const Video *Catalogue::video(const QString &hash) const
{
  for (const Video &v : m_videos) {
    if (v.hash == hash)
      return &v;
  }
  return nullptr;
}

const Subtitle *Catalogue::subtitle(const QString &fileId) const
{
  for (const Subtitle &s : m_subtitles) {
    if (s.fileId == fileId)
      return &s;
  }
  return nullptr;
}

qint64 Catalogue::imdbOfHash(const QString &hash) const
{
  // A known video with a title answers first; otherwise the first subtitle that lists the hash and
  // has a title decides.
  if (const Video *v = video(hash); v && v->imdb != 0)
    return v->imdb;
  for (const Subtitle &s : m_subtitles) {
    if (s.hashes.contains(hash) && s.imdb != 0)
      return s.imdb;
  }
  return 0;
}

const Title *Catalogue::findByGuess(const NameGuess &guess) const
{
  // Both sides go through the same normalization, so the comparison ignores whatever
  // NameGuesser::normalized removes.
  const QString wanted = NameGuesser::normalized(guess.title);
  if (wanted.isEmpty())
    return nullptr;
  const Title *found = nullptr;
  const Title *partial = nullptr;
  int partialCount = 0;
  for (const Title &t : m_titles) {
    // Episodes are never matched by name; they are only reached through their series below.
    if (t.kind == QLatin1String("episode"))
      continue;
    const QString name = NameGuesser::normalized(t.title);
    if (name == wanted) {
      // The first exact match stays unless a later one fits the guessed year while the kept one
      // does not; with no year, the earliest title wins.
      if (!found || (guess.year > 0 && yearFits(t, guess.year) && !yearFits(*found, guess.year)))
        found = &t;
    } else if ((QLatin1Char(' ') + name + QLatin1Char(' ')).contains(QLatin1Char(' ') + wanted + QLatin1Char(' '))) {
      partial = &t;
      ++partialCount;
    }
  }
  // A partial match is used only when it is the only one, so an ambiguous fragment gives no title.
  if (!found && partialCount == 1)
    found = partial;
  // Only a series with a guessed season and episode goes on to look for the episode; if that
  // episode is not in the catalogue, the series itself is returned.
  if (!found || !guess.isEpisode() || found->kind != QLatin1String("series"))
    return found;
  for (const Title &t : m_titles) {
    if (t.seriesImdb == found->imdb && t.season == guess.season && t.episode == guess.episode)
      return &t;
  }
  return found;
}

bool Catalogue::content(const Subtitle &subtitle, QByteArray &bytes, QString &error) const
{
  if (subtitle.hasText) {
    bytes = subtitle.text;
    return true;
  }
  // Subtitle files must lie inside the catalogue's folder.
  const QString path = QDir::cleanPath(m_folder + QLatin1Char('/') + subtitle.file);
  if (subtitle.file.isEmpty() || QDir::isAbsolutePath(subtitle.file)
      || !path.startsWith(m_folder + QLatin1Char('/'))) {
    error = QStringLiteral("subtitle %1 has no file inside the catalogue folder").arg(subtitle.fileId);
    return false;
  }
  QFile file(path);
  // The size is checked before opening; a file that does not exist reports size 0 and then fails
  // to open, giving the same error.
  if (file.size() > SubtitleText::kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read the subtitle file of %1").arg(subtitle.fileId);
    return false;
  }
  bytes = file.readAll();
  return true;
}
