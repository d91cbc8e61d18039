// Benchmark of the stand-in sync helper: a "dump" of a generated subtitle of
// 20,000 cues and a "suggest" for it against a timing reference of as many
// cues, each printed beside baselines measured in the same run: starting
// quorsync with a request it refuses at once (a wrong check value), and
// reading the subtitle file through cat. Medians and worst of several runs.
//
//   QUORLIGHT_HELPERS=build/bin/Helpers build/bench/bench_quorsync [cues]
#include "BenchTiming.h"

#include "shared/BuiltInDefaults.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each command below is run this many times, and the shared measure reports the median and the
// worst of those runs.
constexpr int kRuns = 9;
// The subtitle under test is written this much later than the timing reference, so suggest is
// expected to answer -1500 (see the check of its answer below).
constexpr qint64 kLateMs = 1500;


Timing measure(const std::function<void()> &work)
{
  return ::measure(kRuns, work);
}

QByteArray timeText(qint64 ms)
{
  // Formats milliseconds as an SRT time stamp HH:MM:SS,mmm; for example 3723456 gives hours 1,
  // minutes 62 % 60 = 2, seconds 3723 % 60 = 3 and 456 left over, so "01:02:03,456".
  return QStringLiteral("%1:%2:%3,%4")
    .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
    .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
    .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
    .arg(ms % 1000, 3, 10, QLatin1Char('0'))
    .toLatin1();
}

// Cue starts at uneven gaps, as speech falls.
std::vector<qint64> cueStarts(int cues)
{
  // Gaps run from 1800 to 5099 ms (for example i = 1 gives 1800 + 7919 % 3300 = 3119), so the 1600
  // ms cues never overlap; starts begin 5000, 6800, 9919.
  std::vector<qint64> starts;
  qint64 at = 5000;
  for (int i = 0; i < cues; ++i) {
    starts.push_back(at);
    at += 1800 + (i * 7919) % 3300;
  }
  return starts;
}

QByteArray srtOf(const std::vector<qint64> &starts, qint64 shift)
{
  // Each cue gets its number from 1, start and end moved by shift, two text lines and a blank
  // line, so reference and late file differ only in their times.
  QByteArray text;
  for (size_t i = 0; i < starts.size(); ++i)
    text += QByteArray::number(qulonglong(i + 1)) + '\n' + timeText(starts[i] + shift) + " --> "
            + timeText(starts[i] + shift + 1600) + "\nLine " + QByteArray::number(qulonglong(i + 1))
            + " of the bench subtitle,\nand its second line.\n\n";
  return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
  QFile file(path);
  // True only when the file opened and every byte was written.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A sparse video the catalogue knows by its file name.
bool makeVideo(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(QByteArray(65536, 'v')) == 65536 && file.resize(12000000);
}

QString syncCheck(const QString &mainArgument)
{
  // The check value is the hex MD5 of the built-in text followed by the first path argument; 32
  // zeros, as in the refused request, has the same length but does not match.
  const QByteArray bytes = (QString::fromUtf8(BuiltInDefaults::kQuorsyncCheckText) + mainArgument).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Runs the program to its end and returns its whole standard output.
QByteArray run(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  // After two minutes without an end, whatever output was read so far is returned.
  process.waitForFinished(120000);
  return process.readAllStandardOutput();
}

void print(const char *what, const Timing &t)
{
  std::printf("  %-44s median %8.1f ms   worst %8.1f ms\n", what, t.median, t.worst);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  // A count argument that is not a number gives 0 cues.
  const int cues = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
  const QString quorsync = qEnvironmentVariable("QUORLIGHT_HELPERS") + QStringLiteral("/quorsync");
  QTemporaryDir dir;
  const QString subtitle = dir.filePath(QStringLiteral("Bench.Movie.2020.1080p.late.srt"));
  const QString video = dir.filePath(QStringLiteral("Bench.Movie.2020.1080p.mkv"));
  const QString cache = dir.filePath(QStringLiteral("cache"));
  const std::vector<qint64> starts = cueStarts(cues);
  // One title and one subtitle marked as a timing reference, whose text is reference.srt beside
  // the catalogue; its hash list is empty.
  const QJsonObject catalogue{
    {QStringLiteral("titles"), QJsonArray{QJsonObject{{QStringLiteral("imdb"), QStringLiteral("0909001")},
                                                      {QStringLiteral("kind"), QStringLiteral("movie")},
                                                      {QStringLiteral("title"), QStringLiteral("Bench Movie")},
                                                      {QStringLiteral("year"), QStringLiteral("2020")}}}},
    {QStringLiteral("subtitles"),
     QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("8001")},
                            {QStringLiteral("imdb"), QStringLiteral("0909001")},
                            {QStringLiteral("language"), QStringLiteral("eng")},
                            {QStringLiteral("hashes"), QJsonArray()},
                            {QStringLiteral("timingReference"), true},
                            {QStringLiteral("file"), QStringLiteral("reference.srt")}}}}};
  // Any failed step stops the chain and the benchmark, before a helper is started.
  if (!dir.isValid() || !QDir().mkpath(cache) || !makeVideo(video) || !writeFile(subtitle, srtOf(starts, kLateMs))
      || !writeFile(dir.filePath(QStringLiteral("reference.srt")), srtOf(starts, 0))
      || !writeFile(dir.filePath(QStringLiteral("catalogue.json")), QJsonDocument(catalogue).toJson())) {
    std::fprintf(stderr, "cannot write the bench files in %s\n", qPrintable(dir.path()));
    return 1;
  }
  // The helper reads the catalogue and keeps its state through these variables, both inside the
  // temporary folder.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUOROS_CATALOGUE"), dir.filePath(QStringLiteral("catalogue.json")));
  env.insert(QStringLiteral("QUOROS_STATE"), dir.filePath(QStringLiteral("state.json")));

  const QStringList dump{QStringLiteral("dump"), subtitle, QStringLiteral("-l"), QStringLiteral("{|}"),
                         syncCheck(subtitle)};
  // Unlike dump, whose check covers the subtitle path, suggest's check covers the video path, its
  // first path argument.
  const QStringList suggest{QStringLiteral("suggest"), video, subtitle, QStringLiteral("-c"), cache,
                            QStringLiteral("-a"), QStringLiteral("0"), QStringLiteral("-l"), QStringLiteral("{|}"),
                            syncCheck(video)};
  const QStringList refused{QStringLiteral("dump"), subtitle, QStringLiteral("-l"), QStringLiteral("{|}"),
                            QString(32, QLatin1Char('0'))};

  // One untimed run of each checks the answers first, so the timings below are of correct work.
  const QByteArray dumped = run(quorsync, dump, env);
  const QByteArray suggested = run(quorsync, suggest, env);
  // Suggest must open with the shift that brings the late file back onto the reference:
  // "suggestresult{|}-1500{|}".
  const QByteArray expected = "suggestresult{|}" + QByteArray::number(-kLateMs) + "{|}";
  // Dump must give one line per cue.
  if (dumped.count('\n') != cues || !suggested.startsWith(expected)) {
    std::fprintf(stderr, "unexpected answers: %lld records from dump, suggest gave %s\n",
                 static_cast<long long>(dumped.count('\n')), suggested.left(40).constData());
    return 1;
  }

  std::printf("quorsync with a subtitle of %d cues (%lld bytes), %d runs each:\n", cues,
              static_cast<long long>(QFile(subtitle).size()), kRuns);
  // Baselines are timed first, in the same run and environment as the helper requests they are set
  // beside.
  print("baseline: start, refuse a wrong check value", measure([&] { run(quorsync, refused, env); }));
  print("baseline: cat of the subtitle file", measure([&] { run(QStringLiteral("cat"), {subtitle}, env); }));
  print("dump (answer read whole)", measure([&] { run(quorsync, dump, env); }));
  print("suggest against a reference of as many cues", measure([&] { run(quorsync, suggest, env); }));
  std::printf("  suggest must stay well under 1000 ms.\n");
  return 0;
}
