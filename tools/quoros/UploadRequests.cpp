/*
 * Answers the three upload requests against the catalogue and the state file. A subtitle is
 * matched by the MD5 of its bytes against the content of every catalogue subtitle. checkHash
 * reports that match. tryUpload also finds the video's title by its hash or by a guess from the
 * subtitle's file name. upload checks the file and its arguments, then adds a record to the state
 * inside one update. Each handler returns early when a file read or the caller check fails.
 */
#include "UploadRequests.h"

#include "IdentifyRequests.h"
#include "ImdbId.h"
#include "Languages.h"
#include "NameGuesser.h"
#include "ServiceContext.h"
#include "SubtitleText.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace {

// A subtitle is known by the MD5 of its bytes.
QString subtitleHash(const QByteArray &bytes)
{
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Reads and hashes the content of every catalogue subtitle, so the cost grows with the catalogue.
// A subtitle whose content cannot be read is skipped, and the first match is returned.
const Subtitle *knownSubtitle(const Catalogue &catalogue, const QString &hash)
{
  for (const Subtitle &s : catalogue.subtitles()) {
    QByteArray bytes;
    QString ignored;
    if (catalogue.content(s, bytes, ignored) && subtitleHash(bytes) == hash)
      return &s;
  }
  return nullptr;
}

QString uploadError(const QString &reason)
{
  return QStringLiteral("UploadError: 402 ") + reason;
}

// The video's hash and the subtitle's bytes, or the error record.
bool readPair(ServiceContext &context, MovieHash &hash, QByteArray &bytes)
{
  const Request &r = context.request();
  return context.hashVideo(r.operand(0), hash) && context.readSubtitle(r.operand(1), bytes);
}

// The technical data of a video the catalogue knows; zeros otherwise.
QStringList videoFields(const Video *video, qint64 size)
{
  if (!video)
    return {QString::number(size), QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("0")};
  // The frame count comes from duration and rate: 5400000 ms at "25" fps gives 135000 frames.
  const qint64 frames = std::llround(double(video->durationMs) * video->fps.toDouble() / 1000.0);
  // The fifth field is "1" for a height of 720 or more, otherwise "0".
  return {QString::number(size), video->fps, QString::number(video->durationMs), QString::number(frames),
          video->height >= 720 ? QStringLiteral("1") : QStringLiteral("0"), QString::number(video->width),
          QString::number(video->height)};
}

bool isUploaded(const QJsonObject &state, const QString &hash)
{
  // Matches on subHash among the upload records in the state; upload uses this to refuse a second
  // copy.
  for (const QJsonValue &upload : StateStore::uploads(state)) {
    if (upload.toObject().value(QLatin1String("subHash")).toString() == hash)
      return true;
  }
  return false;
}

} // namespace

void UploadRequests::checkHash(ServiceContext &context)
{
  const QString path = context.request().mainArgument;
  QByteArray bytes;
  // The file is read before the caller check, so an unreadable file is the error reported.
  if (!context.readSubtitle(path, bytes) || !context.caller(true))
    return;
  const Subtitle *known = knownSubtitle(context.catalogue(), subtitleHash(bytes));
  // An unknown subtitle gets file id "0" and the language detected from its bytes.
  context.out().record({QStringLiteral("chksubhash"), path, known ? known->fileId : QStringLiteral("0"),
                        known ? known->language : IdentifyRequests::languageOfSubtitle(bytes), path});
}

// "1" with the id when the title is known, "2" with "0" when the user must
// give it, "0" with the file id when the subtitle is on the service already.
void UploadRequests::tryUpload(ServiceContext &context)
{
  const Request &r = context.request();
  MovieHash hash;
  QByteArray bytes;
  if (!readPair(context, hash, bytes) || !context.caller(true))
    return;
  const Catalogue &catalogue = context.catalogue();
  const QString subHash = subtitleHash(bytes);
  const Subtitle *known = knownSubtitle(catalogue, subHash);
  // The title comes from the known subtitle, or else from the video's hash and path. The guess
  // from the subtitle's file name counts only when both give 0.
  qint64 imdb = known ? known->imdb : IdentifyRequests::titleOfVideo(catalogue, hash.hex(), r.operand(0));
  if (!imdb) {
    const Title *bySubtitleName = catalogue.findByGuess(NameGuesser::guess(r.operand(1)));
    imdb = bySubtitleName ? bySubtitleName->imdb : 0;
  }
  // A known subtitle gives "0" even when a title was found.
  const QString result = known ? QStringLiteral("0") : (imdb ? QStringLiteral("1") : QStringLiteral("2"));
  QStringList fields = {QStringLiteral("tryupload"), r.mainArgument, result,
                        imdb ? ImdbId::sevenDigits(imdb) : QStringLiteral("0"), r.operand(0), hash.hex()};
  fields << videoFields(catalogue.video(hash.hex()), hash.size());
  fields << r.operand(1) << subHash << (known ? known->language : IdentifyRequests::languageOfSubtitle(bytes))
         << (known ? known->fileId : QStringLiteral("0"));
  context.out().record(fields);
}

void UploadRequests::upload(ServiceContext &context)
{
  const Request &r = context.request();
  if (!r.hasAccount) {
    context.out().error(uploadError(QStringLiteral("Uploading needs a signed-in account")));
    return;
  }
  // The user name is needed below for the uploader field and the account's rank.
  const std::optional<QString> user = context.caller(false);
  MovieHash hash;
  QByteArray bytes;
  if (!user || !readPair(context, hash, bytes))
    return;
  // The id goes in its 7-digit form, or with 8 digits for a newer title.
  static const QRegularExpression idForm(QStringLiteral("^[0-9]{7,8}$"));
  const QString idText = r.value(QStringLiteral("-i"));
  // An id that is not 7 or 8 digits, such as "123" or "tt0111161", is taken as 0 and refused
  // below.
  const qint64 imdb = idForm.match(idText).hasMatch() ? ImdbId::parse(idText) : 0;
  const QString language = r.value(QStringLiteral("-l")).toLower();
  const QString subHash = subtitleHash(bytes);
  QString refusal;
  // The checks run in this order and only the first failing one is reported. The SRT check's text
  // has no UploadError prefix.
  if (!SubtitleText::looksLikeSrt(SubtitleText::decode(bytes)))
    refusal = QStringLiteral("This doesn't seem to be a valid .srt file");
  else if (imdb == 0)
    refusal = uploadError(QStringLiteral("The IMDb id is missing"));
  else if (!Languages::isKnown(language))
    refusal = uploadError(QStringLiteral("Unknown subtitle language"));
  else if (knownSubtitle(context.catalogue(), subHash))
    refusal = uploadError(QStringLiteral("This subtitle is already on the service"));
  if (!refusal.isEmpty()) {
    context.out().error(refusal);
    return;
  }
  // An account missing from the catalogue leaves the rank empty.
  const Account *account = context.catalogue().account(*user);
  QJsonObject record{
    {QStringLiteral("imdb"), ImdbId::sevenDigits(imdb)},
    {QStringLiteral("language"), language},
    {QStringLiteral("release"), QFileInfo(r.operand(0)).completeBaseName()},
    {QStringLiteral("hearingImpaired"), r.has(QStringLiteral("--hearingimp"))},
    {QStringLiteral("comment"), r.value(QStringLiteral("-c"))},
    {QStringLiteral("uploader"), *user},
    {QStringLiteral("rank"), account ? account->rank : QString()},
    {QStringLiteral("hashes"), QJsonArray{hash.hex()}},
    {QStringLiteral("subHash"), subHash},
    {QStringLiteral("content"), QString::fromLatin1(bytes.toBase64())},
    {QStringLiteral("uploaded"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
  QString fileId;
  QString error;
  // The duplicate check is repeated inside the update against the state as it is then. An empty
  // fileId afterwards means the subtitle was already stored.
  const bool stored = context.state().update([&](QJsonObject &state) {
    if (!isUploaded(state, subHash))
      fileId = StateStore::addUpload(state, record);
  }, error);
  // A failed update reports its own error text. A stored upload answers with the subtitle page
  // address that SitePages serves under /en/subtitles/.
  if (!stored)
    context.out().error(error);
  else if (fileId.isEmpty())
    context.out().error(uploadError(QStringLiteral("This subtitle is already on the service")));
  else
    context.out().record({QStringLiteral("upload"), r.mainArgument, r.operand(1),
                          context.site() + QStringLiteral("/en/subtitles/") + fileId});
}
