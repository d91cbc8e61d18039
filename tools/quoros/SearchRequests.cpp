/*
 * Answers the subtitle searches. getBest and listForVideo share searchForVideo, which checks the
 * hearing-impaired choice, hashes the video, identifies the caller and returns the filtered and
 * ranked candidates, or writes one error record and returns nothing; listForImdb runs the same
 * filtering and ranking on a search by IMDb id, without hashing or that choice. getBest saves
 * through saveBest before writing any record, so its subtitle records appear only when no save
 * step failed. Each candidate becomes one record from subtitleRecord, the first marked as the
 * best.
 */
#include "SearchRequests.h"

#include "ImdbId.h"
#include "InputFiles.h"
#include "Languages.h"
#include "ServiceContext.h"
#include "SubtitleDelivery.h"
#include "SubtitleSearch.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString kNothingFound = QStringLiteral("nothing found");

// Fifteen fields in a fixed order; best puts "1" in the third. The field before savedPath is "0"
// only when a path was saved and empty otherwise, and quota is empty unless given. c.subtitle is
// dereferenced, so it must point at a subtitle.
QStringList subtitleRecord(const QString &mainArgument, const Candidate &c, bool best,
                           const QString &savedPath = QString(), const QString &quota = QString())
{
  const Subtitle &s = *c.subtitle;
  return {QStringLiteral("subtitle"), mainArgument, best ? QStringLiteral("1") : QStringLiteral("0"), s.fileId,
          s.syncGroup, s.language, Languages::twoLetterOf(s.language), ImdbId::sevenDigits(s.imdb), s.release,
          QString::number(c.downloads), s.rank, s.hearingImpaired ? QStringLiteral("1") : QStringLiteral("0"),
          savedPath.isEmpty() ? QString() : QStringLiteral("0"), savedPath, quota};
}

// The video's folder, its name without the last extension, the language code
// when asked for, and ".srt".
QString savePathFor(const QString &videoPath, const QString &code, bool withCode)
{
  // For "/v/Film.2020.mkv" with code "en": base "Film.2020", giving "/v/Film.2020.en.srt", or
  // "/v/Film.2020.srt" without the code. The folder is cut from the path as given, so a relative
  // path stays relative. A name without a dot is kept whole; ".x" leaves an empty base.
  const QFileInfo video(videoPath);
  QString base = video.fileName();
  const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0)
    base.truncate(dot);
  if (withCode)
    base += QLatin1Char('.') + code;
  return videoPath.left(videoPath.size() - video.fileName().size()) + base + QStringLiteral(".srt");
}

bool hearingImpairedChoice(const ServiceContext &context, SubtitleSearch::HearingImpaired &choice)
{
  const Request &r = context.request();
  // No "-h" means Any; "1" selects Only and "2" selects None; any other value returns false.
  choice = SubtitleSearch::HearingImpaired::Any;
  if (!r.has(QStringLiteral("-h")))
    return true;
  const QString value = r.value(QStringLiteral("-h"));
  if (value == QLatin1String("1"))
    choice = SubtitleSearch::HearingImpaired::Only;
  else if (value == QLatin1String("2"))
    choice = SubtitleSearch::HearingImpaired::None;
  else
    return false;
  return true;
}

// Hashes the video, checks the caller and finds the ranked subtitles; on any
// failure the error record is written and nothing is returned.
std::optional<std::vector<Candidate>> searchForVideo(ServiceContext &context, QString &user)
{
  const Request &r = context.request();
  SubtitleSearch::HearingImpaired hearingImpaired;
  // Checked before hashing, so a bad "-h" is reported without touching the video.
  if (!hearingImpairedChoice(context, hearingImpaired)) {
    context.out().error(QStringLiteral("Error Code 5: the hearing-impaired choice must be 1 or 2"));
    return std::nullopt;
  }
  MovieHash hash;
  if (!context.hashVideo(r.mainArgument, hash))
    return std::nullopt;
  // The caller is checked after hashing, so a bad video path is reported before a bad account or
  // token; hashVideo and caller write their own error records.
  const std::optional<QString> caller = context.caller(true);
  if (!caller)
    return std::nullopt;
  user = *caller;
  // One snapshot of the state serves the whole search.
  const QJsonObject state = context.state().read();
  const SubtitleSearch search(context.catalogue(), state);
  std::vector<Candidate> found = search.forVideo(hash.hex(), r.mainArgument);
  search.filterAndRank(found, SubtitleSearch::languages(r.value(QStringLiteral("-l"))), hearingImpaired);
  // An empty result after filtering gets the "nothing found" record instead of any subtitle
  // records.
  if (found.empty()) {
    context.out().error(kNothingFound);
    return std::nullopt;
  }
  return found;
}

struct Saved
{
  QString path;
  QString quota;
};

// Saves the best subtitle of each language, or only the very best with
// "--langpriority". Without "-o" an existing file is left alone; two
// subtitles that would get the same name are not both saved.
bool saveBest(ServiceContext &context, const QString &user, const std::vector<Candidate> &found,
              std::vector<Saved> &saved)
{
  const Request &r = context.request();
  const bool onlyFirst = r.has(QStringLiteral("--langpriority"));
  const bool withCode = r.has(QStringLiteral("--langcode"));
  const bool overwrite = r.has(QStringLiteral("-o"));
  SubtitleDelivery delivery(context, user);
  QSet<QString> languagesDone;
  QSet<QString> pathsDone;
  // One slot per candidate, so getBest can pair them by index; slots of skipped candidates stay
  // empty.
  saved.assign(found.size(), Saved());
  for (size_t i = 0; i < found.size(); ++i) {
    const Subtitle &s = *found[i].subtitle;
    // Candidates arrive ranked, so the first of each language is its best. The language is marked
    // done before the path test, so no later candidate of that language is tried even when this
    // one is skipped.
    if ((onlyFirst && i > 0) || languagesDone.contains(s.language))
      continue;
    languagesDone.insert(s.language);
    const QString path = savePathFor(r.mainArgument, Languages::twoLetterOf(s.language), withCode);
    // Without "--langcode" every language maps to the same path, so only the first language gets
    // saved; with it, two languages sharing a two-letter code collide the same way.
    if (pathsDone.contains(path))
      continue;
    pathsDone.insert(path);
    QString error;
    // An existing file without "-o" is skipped silently; any other refusal of the path becomes a
    // failure carrying checkSavePath's error text.
    const InputFiles::SaveCheck check = InputFiles::checkSavePath(path, overwrite, error);
    if (check == InputFiles::SaveCheck::Exists)
      continue;
    int quotaLeft = 0;
    const SubtitleDelivery::Outcome outcome = check == InputFiles::SaveCheck::Ok
                                                ? delivery.save(s, path, quotaLeft, error)
                                                : SubtitleDelivery::Outcome::Failed;
    // A spent quota stops the saving without failing: the records are still written, those not
    // saved with empty save fields.
    if (outcome == SubtitleDelivery::Outcome::QuotaExhausted)
      break;
    if (outcome == SubtitleDelivery::Outcome::Failed) {
      context.out().error(error);
      return false;
    }
    // The quota stored is what was left right after this download.
    saved[i] = {path, QString::number(quotaLeft)};
  }
  return true;
}

} // namespace

void SearchRequests::getBest(ServiceContext &context)
{
  QString user;
  const std::optional<std::vector<Candidate>> found = searchForVideo(context, user);
  std::vector<Saved> saved;
  // When either step fails its error record is already written, and no subtitle records follow.
  if (!found || !saveBest(context, user, *found, saved))
    return;
  for (size_t i = 0; i < found->size(); ++i)
    context.out().record(subtitleRecord(context.request().mainArgument, (*found)[i], i == 0, saved[i].path,
                                        saved[i].quota));
}

void SearchRequests::listForVideo(ServiceContext &context)
{
  QString user;
  const std::optional<std::vector<Candidate>> found = searchForVideo(context, user);
  if (!found)
    return;
  for (size_t i = 0; i < found->size(); ++i)
    context.out().record(subtitleRecord(context.request().mainArgument, (*found)[i], i == 0));
}

void SearchRequests::listForImdb(ServiceContext &context)
{
  // A caller is required, though the account name is not used further here.
  if (!context.caller(true))
    return;
  const Request &r = context.request();
  const QJsonObject state = context.state().read();
  const SubtitleSearch search(context.catalogue(), state);
  std::vector<Candidate> found = search.forImdb(ImdbId::parse(r.mainArgument));
  // No hearing-impaired filter applies to this search.
  search.filterAndRank(found, SubtitleSearch::languages(r.value(QStringLiteral("-l"))),
                       SubtitleSearch::HearingImpaired::Any);
  if (found.empty()) {
    context.out().error(kNothingFound);
    return;
  }
  for (size_t i = 0; i < found.size(); ++i)
    context.out().record(subtitleRecord(r.mainArgument, found[i], i == 0));
}
