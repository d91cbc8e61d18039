/*
 * Answers the identifying requests once the caller check passes. guessit looks a parsed release
 * name up in the catalogue, info hashes a video and finds its title, and ldetect reads a subtitle
 * file and detects its language. A video's title is looked up by its movie hash first and by the
 * name guess second.
 */
#include "IdentifyRequests.h"

#include "ImdbId.h"
#include "LanguageDetector.h"
#include "NameGuesser.h"
#include "ServiceContext.h"
#include "SubtitleText.h"

#include <cstdio>

namespace {

QString numberOrEmpty(int n)
{
  return n >= 0 ? QString::number(n) : QString();
}

} // namespace

qint64 IdentifyRequests::titleOfVideo(const Catalogue &catalogue, const QString &hash, const QString &videoPath)
{
  // A hash id of 0 counts as unknown, so the name guess is tried.
  if (const qint64 byHash = catalogue.imdbOfHash(hash))
    return byHash;
  const Title *byName = catalogue.findByGuess(NameGuesser::guess(videoPath));
  return byName ? byName->imdb : 0;
}

QString IdentifyRequests::languageOfSubtitle(const QByteArray &bytes)
{
  // Decodes the bytes to text and passes only what spokenText keeps to the detector.
  return LanguageDetector::detect(SubtitleText::spokenText(SubtitleText::decode(bytes)));
}

void IdentifyRequests::guessIt(ServiceContext &context)
{
  if (!context.caller(true))
    return;
  const QString text = context.request().mainArgument;
  const NameGuess guess = NameGuesser::guess(text);
  // The parsed guess goes to standard error only; the answer carries the input text twice, around
  // the seven-digit id.
  std::fprintf(stderr, "quoros: guessed title \"%s\", year %d, season %d, episode %d\n", qPrintable(guess.title),
               guess.year, guess.season, guess.episode);
  const Title *title = context.catalogue().findByGuess(guess);
  if (!title) {
    context.out().error(QStringLiteral("nothing found"));
    return;
  }
  context.out().record({QStringLiteral("guessit"), text, ImdbId::sevenDigits(title->imdb), text});
}

// A video the catalogue does not know is answered with the id "0", so that
// the user can still type the id.
void IdentifyRequests::info(ServiceContext &context)
{
  const QString video = context.request().mainArgument;
  MovieHash hash;
  if (!context.hashVideo(video, hash) || !context.caller(true))
    return;
  const Catalogue &catalogue = context.catalogue();
  const qint64 imdb = titleOfVideo(catalogue, hash.hex(), video);
  const Title *title = catalogue.title(imdb);
  // The series is looked up only when a title was found; its name stands in for an empty title
  // name.
  const Title *series = title ? catalogue.title(title->seriesImdb) : nullptr;
  const Video *known = catalogue.video(hash.hex());
  QString name = title ? title->title : QString();
  if (name.isEmpty() && series)
    name = series->title;
  // Fields of an unknown title stay empty, and the duration is 0 for a hash the catalogue has no
  // video for.
  context.out().record({QStringLiteral("movieinfo"), video, hash.hex(),
                        imdb ? ImdbId::sevenDigits(imdb) : QStringLiteral("0"), name,
                        title ? title->fields.value(QStringLiteral("year")) : QString(),
                        title ? title->kind : QString(), numberOrEmpty(title ? title->season : -1),
                        numberOrEmpty(title ? title->episode : -1), QString::number(hash.size()),
                        QString::number(known ? known->durationMs : 0)});
}

void IdentifyRequests::detectLanguage(ServiceContext &context)
{
  const QString path = context.request().mainArgument;
  QByteArray bytes;
  if (!context.readSubtitle(path, bytes) || !context.caller(true))
    return;
  context.out().record({QStringLiteral("ldetect"), path, languageOfSubtitle(bytes), path});
}
