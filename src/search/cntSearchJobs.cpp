// The Search page's work: its requests to the service helper, the metadata
// queue, the application of the answers, and Stop and Clear All.
#include "search/cntSearch.h"

#include "title/TitleSuggestionList.h"

#include "search/SearchIdRules.h"
#include "search/SearchRequests.h"
#include "title/SuggestionListModel.h"

#include "helpers/DebugLog.h"
#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/MetaParser.h"
#include "jobs/JobQueue.h"
#include "jobs/WaitingIds.h"
#include "jobs/clsMyShellGetMetadata.h"
#include "state/Globals.h"
#include "state/TitleCaches.h"
#include "util/SingleActionTimer.h"
#include "controls/ListBox.h"
#include "found/SubsFoundList.h"
#include "found/SubsFoundModel.h"
#include "i18n/Loc.h"
#include "pages/PageHost.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
const QString kQuoros = QString::fromLatin1(HelperArgs::kQuoros);
} // namespace

void cntSearch::ConnectRunners()
{
  // The search queue: every request is started at once by the page (no
  // source, no cap of its own); answers are read on the shared pool.
  m_jobs->SetCap([] { return std::numeric_limits<int>::max(); });
  m_jobs->SetParser([](const JobAnswer &answer) {
    DebugLog::WrittenTrimmed(answer.iPid, answer.oWritten);
    return QVariant::fromValue(SearchAnswerParser::Parse(answer.vTag.value<SearchJobTag>(), answer.iPid,
                                                         HelperAnswer::Text(answer.oOutput)));
  });
  connect(m_jobs, &JobQueue::Parsed, this,
          [this](const JobAnswer &, const QVariant &result) { ApplyAnswer(result.value<SearchAnswer>()); });
  // The metadata queue: the tick starts its requests, on the runner that
  // every page shares.
  clsMyShellGetMetadata::Join(*m_metaJobs);
  connect(m_metaJobs, &JobQueue::Answered, this, [](const JobAnswer &answer) {
    clsMyShellGetMetadata::Completed(answer);
  });
  for (JobQueue *queue : {m_jobs, m_metaJobs})
    connect(queue, &JobQueue::RunningChanged, this, &cntSearch::UpdateStatusBar);
  // A stored record may be the title the id field shows.
  connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, this, [this](const QString &id) {
    if (!Globals::bGlbIsClosing && tmrProcessGetInfo()->isActive()
        && SearchIdRules::Id7(m_txtIMDb->text()) == id)
      UpdMetaData();
  });
  connect(TitleCaches::instance(), &TitleCaches::CoverArtStored, this, &cntSearch::RefreshForPoster);
}

JobRequest cntSearch::Request(SearchJobTag::Kind kind, const QStringList &args, const QString &tag,
                              const QString &videoPath, const QString &savePath) const
{
  return JobRequest{kQuoros, args,
                    QVariant::fromValue(SearchJobTag{kind, tag, HelperAnswer::Delimiter(), videoPath, savePath})};
}

int cntSearch::RunningHelpers() const
{
  return m_jobs->Running() + m_metaJobs->Running();
}

// The metadata requests end with the application; a search request is
// short and ends by itself, its answer dropped once the application closes.
void cntSearch::EndHelpersOnClose()
{
  m_metaJobs->Stop();
}

void cntSearch::UpdateStatusBar()
{
  if (Host())
    Host()->RefreshStatusBar();
}

// ---- Requests --------------------------------------------------------------------

void cntSearch::LaunchList()
{
  if (std::optional<JobRequest> request = ShellLaunchList(m_txtIMDb->text()))
    m_jobs->Start(*request);
  UpdateStatusBar();
}

std::optional<JobRequest> cntSearch::ShellLaunchList(const QString &imdbId)
{
  // Only an id the field accepts is listed: never an empty or a short one.
  if (!SearchIdRules::Accepts(imdbId))
    return std::nullopt;
  const QString id7 = SearchIdRules::Id7(imdbId);
  if (dicSubImdbsRequested.contains(id7))
    return std::nullopt;
  dicSubImdbsRequested.insert(id7, false);
  return Request(SearchJobTag::List, SearchRequests::List(imdbId), imdbId);
}

std::optional<JobRequest> cntSearch::ShellLaunchMeta(const QString &imdbId) const
{
  const QString id7 = SearchIdRules::Id7(imdbId);
  if (Globals::dicGlbMetaData.contains(id7))
    return std::nullopt;
  return clsMyShellGetMetadata::Request(id7);
}

void cntSearch::ShellLaunchGuessIt(const QString &text)
{
  m_jobs->Start(Request(SearchJobTag::GuessIt, SearchRequests::GuessIt(text), text));
  UpdateStatusBar();
}

void cntSearch::ShellLaunchGetImdb(const QString &videoPath)
{
  m_jobs->Start(Request(SearchJobTag::Info, SearchRequests::Info(videoPath), QFileInfo(videoPath).fileName(),
                        videoPath));
  UpdateStatusBar();
}

// ---- The metadata queue --------------------------------------------------------------

void cntSearch::tmrProcessGetInfo_Action()
{
  ProcFileDrop();
}

void cntSearch::ProcFileDrop()
{
  // The limit counts this page's searches and the metadata requests of
  // every page. The first waiting id goes even at the limit; each after it
  // only while the limit is not reached.
  const auto running = [this] { return m_jobs->Running() + clsMyShellGetMetadata::Running(); };
  if (running() > kMetaLimit || !Globals::bGlbVcConnected)
    return;
  const bool sent = WaitingIds::StartWaiting(
    dicMetaRequestsQ, *m_metaJobs, [this](const QString &id) { return ShellLaunchMeta(id); },
    [&running] { return running() >= kMetaLimit; });
  if (sent) {
    if (!tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
  } else if (running() == 0) {
    tmrProcessGetInfo()->stop();
    UpdMetaData();
  }
  UpdateStatusBar();
}

// ---- Answers ---------------------------------------------------------------------

void cntSearch::ApplyAnswer(const SearchAnswer &answer)
{
  if (Globals::bGlbIsClosing)
    return;
  const SearchJobTag &tag = answer.oTag;
  bool resultsArrived = false;
  for (const SearchAnswerRecord &record : answer.oRecords)
    ApplyRecord(record, answer, resultsArrived);
  if (!answer.sParseError.isEmpty())
    TellUser(answer.sParseError);
  else if (answer.oRecords.isEmpty())
    // Output that holds no record at all is no empty result: say so.
    TellUser(ErrorParser::Described(Loc::kErrorServiceAnswerUnreadable() + QStringLiteral(".")));
  // A list that brought neither results nor "nothing found" leaves its id
  // free, so that entering it again lists it.
  if (tag.eKind == SearchJobTag::List && !SearchAnswerParser::AnswersList(answer)) {
    const QString id7 = SearchIdRules::Id7(tag.sTag);
    if (dicSubImdbsRequested.value(id7, true) == false)
      dicSubImdbsRequested.remove(id7);
  }
  UpdateStatusBar();
  if (resultsArrived)
    UpdSubsFound(true);
}

void cntSearch::ApplyRecord(const SearchAnswerRecord &record, const SearchAnswer &answer, bool &resultsArrived)
{
  const SearchJobTag &tag = answer.oTag;
  switch (record.eKind) {
  case SearchAnswerRecord::Subtitle: {
    resultsArrived = true;
    auto sub = std::make_shared<structSubList>(record.oSub);
    sub->iId = ++iSubsFound;
    oSubList << sub;
    dicSubImdbsRequested.insert(sub->sIdImdb, true);
    if (!sub->sSaveFile.isEmpty())
      CountSave(sub->sSaveFile, record.sQuota);
    break;
  }
  case SearchAnswerRecord::NothingFound:
    if (tag.eKind == SearchJobTag::List)
      dicSubImdbsRequested.insert(SearchIdRules::Id7(tag.sTag), true);
    TellUser(Loc::kStsNothingFound());
    break;
  case SearchAnswerRecord::Error:
    ErrorParser::Apply(record.sText);
    TellUser(ErrorMessage(record.sText));
    break;
  case SearchAnswerRecord::MovieInfo:
    // Only while the field still names that video; the cache keeps the
    // video's id under its file name.
    if (m_txtFileNameGuess->text().compare(tag.sTag, Qt::CaseInsensitive) == 0) {
      m_txtIMDb->setText(record.sImdb7);
      dicGuessItCache.insert(tag.sTag, record.sImdb7);
    }
    break;
  case SearchAnswerRecord::GuessIt: {
    // The helper echoes the query; one holding the delimiter or a line end
    // it can only write in a form of its own: that is the query asked.
    const bool asked = tag.eKind == SearchJobTag::GuessIt
                       && HelperAnswer::Writes(record.sText, tag.sTag, tag.sDelimiter, Qt::CaseInsensitive);
    const QString query = asked ? tag.sTag : record.sText;
    if (m_txtFileNameGuess->text().compare(query, Qt::CaseInsensitive) == 0)
      m_txtIMDb->setText(record.sImdb7);
    dicGuessItCache.insert(query, record.sImdb7);
    break;
  }
  case SearchAnswerRecord::Saved:
    ApplySaved(record, answer);
    break;
  }
}

void cntSearch::ApplySaved(const SearchAnswerRecord &savedRecord, const SearchAnswer &answer)
{
  // The file saved is the one asked for, also when the helper wrote a
  // delimiter or line end of its path in a form of its own.
  SearchAnswerRecord record = savedRecord;
  if (!record.sPath.isEmpty() && HelperAnswer::NamesFile(record.sPath, answer.oTag.sSavePath, answer.oTag.sDelimiter))
    record.sPath = answer.oTag.sSavePath;
  const qint64 number = answer.oTag.sTag.toLongLong();
  for (const std::shared_ptr<structSubList> &sub : std::as_const(oSubList)) {
    if (!record.sPath.isEmpty() && sub->sSaveFile == record.sPath) {
      sub->sSaveFile.clear();
      sub->sUtf8Converted.clear();
    }
  }
  if (const std::shared_ptr<structSubList> sub = Result(number)) {
    sub->sUtf8Converted = record.sUtf8;
    sub->sSaveFile = record.sPath;
  }
  if (!record.sPath.isEmpty())
    CountSave(record.sPath, record.sQuota);
  UpdSubsFound(true);
}

QString cntSearch::ErrorMessage(const QString &text)
{
  // A helper that crashed or ended without a word is named as such, not
  // only as a failed command.
  QString message = ErrorParser::RowMessage(text);
  if (text.startsWith(QLatin1String("Error Code 5: "), Qt::CaseInsensitive))
    message += QStringLiteral(": ") + text.section(QStringLiteral(": "), 1).trimmed();
  return message;
}

void cntSearch::TellUser(const QString &text)
{
  if (!text.isEmpty() && Host())
    Host()->ShowStatusText(text);
}

void cntSearch::CountSave(const QString &, const QString &quota)
{
  ++iSubsSaved;
  if (quota.isEmpty())
    return;
  const qint64 left = HelperAnswer::WholeNumber(quota).value_or(0);
  if (left < Globals::iGlbDownlQuota)
    Globals::iGlbDownlQuota = std::max<qint64>(0, left);
}

std::shared_ptr<structSubList> cntSearch::Result(qint64 number) const
{
  for (const std::shared_ptr<structSubList> &sub : oSubList) {
    if (sub->iId == number)
      return sub;
  }
  return nullptr;
}

// ---- Stop and Clear All ------------------------------------------------------------

void cntSearch::StopAll()
{
  // Only this page's requests end: another page's "meta" goes on.
  tmrProcessGetInfo()->stop();
  m_jobs->Stop();
  m_metaJobs->Stop();
  dicMetaRequestsQ.clear();
  // A "list" stopped before its answer leaves its id free again.
  for (auto it = dicSubImdbsRequested.begin(); it != dicSubImdbsRequested.end();) {
    if (!it.value())
      it = dicSubImdbsRequested.erase(it);
    else
      ++it;
  }
}

void cntSearch::ClearAll()
{
  StopAll();
  m_suggest->sImdbSearchLast.clear();
  m_txtFileNameGuess->setText(QString());
  m_txtIMDb->setText(QString());
  m_txtIMDbSearch->setText(QString());
  SuggestionRows()->Clear();
  const bool hadRows = m_subsFound->Count() > 0;
  m_subsFound->Clear();
  oSubList.clear();
  dicMetaRequestsQ.clear();
  dicSubImdbsRequested.clear();
  sGuessFile.clear();
  // Setting the fields may have scheduled work again.
  SingleActionTimer::CancelCall(this, &cntSearch::LaunchList);
  SingleActionTimer::CancelCall(this, &cntSearch::GuessIt);
  tmrProcessGetInfo()->stop();
  if (hadRows)
    UpdLbxHeaders();
  UpdateStatusBar();
}

void cntSearch::CancelPendingUpdates()
{
  SingleActionTimer::CancelCall(this, &cntSearch::UpdMetaData);
  SingleActionTimer::CancelCall(this, &cntSearch::LaunchList);
  SingleActionTimer::CancelCall(this, &cntSearch::GuessIt);
}
