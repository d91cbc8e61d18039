// The job queue's rules (cap, starts per turn, stale answers, delivery order,
// progress, Idle) as one table of scenarios played against the fake launcher,
// and one run of the queue against the real stand-in helper.
//
// A scenario is a list of steps. Actions:
//   kick | start TAG | finish TAG | fail TAG | stream TAG TEXT | forget TAG |
//   abort TAG | stop | cap N | hold TAG | release | turn | settle
// and checks "WHAT [values...]", compared at once, or "await WHAT [values...]",
// waited for. WHAT is one of launched, running, pids, ended, answered,
// parsed, errors, aborted, progress, wanted, idle. Source requests are tagged s1..sN
// and stream their output; requests of "start" are the page's own and do not.
// "hold" makes the parse of a tag's answer wait until "release"; "turn" runs
// one turn of the event loop; "settle" lets every parse not held end and
// delivers what that posted.
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "common/QuorosFixture.h"
#include "jobs/JobQueue.h"
#include "jobs/ShellLauncher.h"
#include "mock/FakeHelperLauncher.h"

#include "helpers/HelperAnswer.h"

#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>

#include <memory>

namespace {

// Where the test makes chosen parses wait. Shared with the pool's threads,
// so it locks; the queue itself never sees it.
class ParseGate
{
public:
  void Hold(const QString &tag)
  {
    QMutexLocker lock(&mutex);
    held.insert(tag);
  }

  void ReleaseAll()
  {
    QMutexLocker lock(&mutex);
    held.clear();
    // They count as let through at once, before their threads wake, so
    // that no one waits for them as if they still waited here.
    waiting = 0;
    opened.wakeAll();
  }

  // Parses held at the gate now.
  int Waiting()
  {
    QMutexLocker lock(&mutex);
    return waiting;
  }

  void Pass(const QString &tag)
  {
    QMutexLocker lock(&mutex);
    if (!held.contains(tag))
      return;
    ++waiting;
    while (held.contains(tag))
      opened.wait(&mutex);
  }

private:
  QMutex mutex;
  QWaitCondition opened;
  QSet<QString> held;
  int waiting = 0;
};

QByteArray Parse(ParseGate &gate, const JobAnswer &answer)
{
  gate.Pass(answer.vTag.toString());
  return "read " + answer.oOutput;
}

// One scenario's queue over the fake, and what it saw.
struct Scenario
{
  FakeHelperLauncher fake;
  JobQueue queue{fake};
  std::shared_ptr<ParseGate> gate = std::make_shared<ParseGate>();
  int cap = 1;
  QStringList sources;
  QHash<QString, quint64> requests;  // by tag, from Started
  QHash<quint64, JobAnswer> answers;  // by request, from Answered
  QStringList ended, answered, parsed, errors, progress, faults;
  int idle = 0;
  bool parse = false;

  Scenario(int capAtStart, int perTurn, int queued, bool withParser) : cap(capAtStart), parse(withParser)
  {
    for (int i = 1; i <= queued; ++i)
      sources << QStringLiteral("s%1").arg(i);
    queue.SetCap([this] { return cap; });
    queue.SetStartsPerTurn(perTurn);
    queue.SetSource([this]() -> std::optional<JobRequest> {
      if (sources.isEmpty())
        return std::nullopt;
      const QString tag = sources.takeFirst();
      return JobRequest{QStringLiteral("quoros"), {QStringLiteral("list"), tag}, tag, true};
    });
    if (withParser)
      queue.SetParser([gate = gate](const JobAnswer &answer) { return QVariant(Parse(*gate, answer)); });
    QObject::connect(&queue, &JobQueue::Started, [this](quint64 request, const QVariant &tag) {
      if (request != quint64(requests.size()) + 1)
        faults << QStringLiteral("request ids do not grow from 1");
      requests.insert(tag.toString(), request);
    });
    QObject::connect(&queue, &JobQueue::Ended, [this](const JobAnswer &answer) {
      if (answered.contains(answer.vTag.toString()))
        faults << QStringLiteral("an end after its answer");
      ended << answer.vTag.toString();
    });
    QObject::connect(&queue, &JobQueue::Answered, [this](const JobAnswer &answer) { Answered(answer); });
    QObject::connect(&queue, &JobQueue::Parsed, [this](const JobAnswer &answer, const QVariant &result) {
      Parsed(answer, result);
    });
    QObject::connect(&queue, &JobQueue::Progress, [this](quint64 request, const QByteArray &chunk) {
      progress << requests.key(request) + QLatin1Char(':') + QString::fromUtf8(chunk);
    });
    QObject::connect(&queue, &JobQueue::Idle, [this] { ++idle; });
  }

  ~Scenario()
  {
    // No parse may wait on the pool after the test.
    gate->ReleaseAll();
    QThreadPool::globalInstance()->waitForDone();
  }

  void Answered(const JobAnswer &answer)
  {
    const QString tag = answer.vTag.toString();
    const FakeHelperLauncher::Run &run = fake.Runs().at(qsizetype(fake.RunWith(tag)) - 1);
    if (answer.iRequest != requests.value(tag) || answer.iPid != run.iPid)
      faults << tag + QStringLiteral(": answer of another request or process");
    answered << tag;
    answers.insert(answer.iRequest, answer);
    if (answer.oOutput.startsWith("error" + HelperAnswer::Delimiter().toUtf8()))
      errors << tag;
  }

  void Parsed(const JobAnswer &answer, const QVariant &result)
  {
    const QString tag = answer.vTag.toString();
    const QVariant expected = parse ? QVariant("read " + answer.oOutput) : QVariant();
    if (result != expected || answers.value(answer.iRequest).oOutput != answer.oOutput)
      faults << tag + QStringLiteral(": parsed result of another answer");
    parsed << tag;
  }

  QString TagOf(quint64 run) const { return fake.Runs().at(qsizetype(run) - 1).oArgs.last(); }

  QStringList Observe(const QString &what) const
  {
    QStringList seen;
    if (what == QLatin1String("launched")) {
      for (const FakeHelperLauncher::Run &run : fake.Runs())
        seen << run.oArgs.last();
    } else if (what == QLatin1String("running")) {
      seen << QString::number(queue.Running());
    } else if (what == QLatin1String("pids")) {
      for (qint64 pid : queue.RunningPids())
        seen << fake.Runs().at(qsizetype(pid - fake.Runs().first().iPid)).oArgs.last();
    } else if (what == QLatin1String("aborted")) {
      for (quint64 run : fake.Aborted())
        seen << TagOf(run);
    } else if (what == QLatin1String("wanted")) {
      for (const FakeHelperLauncher::Run &run : fake.Runs()) {
        if (queue.IsWanted(requests.value(run.oArgs.last())))
          seen << run.oArgs.last();
      }
    } else if (what == QLatin1String("idle")) {
      seen << QString::number(idle);
    } else if (what == QLatin1String("ended")) {
      seen = ended;
    } else if (what == QLatin1String("answered")) {
      seen = answered;
    } else if (what == QLatin1String("parsed")) {
      seen = parsed;
    } else if (what == QLatin1String("errors")) {
      seen = errors;
    } else if (what == QLatin1String("progress")) {
      seen = progress;
    } else {
      seen << QStringLiteral("unknown check ") + what;
    }
    return seen;
  }

  // Lets every parse that is not held end, then delivers what the ends
  // posted, and what that delivery posted in turn.
  void Settle()
  {
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int round = 0; round < 2; ++round) {
      QTRY_COMPARE_WITH_TIMEOUT(pool->activeThreadCount(), gate->Waiting(), TestSupport::kWaitMs);
      QCoreApplication::sendPostedEvents();
    }
  }

  void Act(const QString &verb, const QString &tag, const QString &text)
  {
    if (verb == QLatin1String("kick"))
      queue.Kick();
    else if (verb == QLatin1String("start"))
      queue.Start({QStringLiteral("quoros"), {QStringLiteral("get"), tag}, tag, false});
    else if (verb == QLatin1String("finish"))
      fake.Finish(fake.RunWith(tag), "out " + tag.toUtf8());
    else if (verb == QLatin1String("fail"))
      fake.Fail(fake.RunWith(tag));
    else if (verb == QLatin1String("stream"))
      fake.Stream(fake.RunWith(tag), text.toUtf8());
    else if (verb == QLatin1String("forget"))
      queue.Forget(requests.value(tag));
    else if (verb == QLatin1String("abort"))
      queue.Abort(requests.value(tag));
    else if (verb == QLatin1String("stop"))
      queue.Stop();
    else if (verb == QLatin1String("cap"))
      cap = tag.toInt();
    else if (verb == QLatin1String("hold"))
      gate->Hold(tag);
    else if (verb == QLatin1String("release"))
      gate->ReleaseAll();
    else if (verb == QLatin1String("turn"))
      QCoreApplication::sendPostedEvents();
    else if (verb == QLatin1String("settle"))
      Settle();
    else
      QFAIL(qPrintable(QStringLiteral("unknown step ") + verb));
  }

  void Step(const QString &step)
  {
    static const QStringList actions{"kick", "start", "finish", "fail", "stream", "forget", "abort",
                                     "stop", "cap", "hold", "release", "turn", "settle"};
    QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (actions.contains(words.first())) {
      Act(words.value(0), words.value(1), words.value(2));
      return;
    }
    const bool wait = words.first() == QLatin1String("await");
    if (wait)
      words.removeFirst();
    const QString what = words.takeFirst();
    if (wait)
      QTRY_COMPARE_WITH_TIMEOUT(Observe(what), words, TestSupport::kWaitMs);
    else
      QCOMPARE(Observe(what), words);
  }
};

} // namespace

class tst_JobQueue : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    // Held parses wait on the pool's threads; the others need threads of
    // their own even on a machine with one core.
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::max(pool->maxThreadCount(), 8));
  }

  void scenarios_data()
  {
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("perTurn");
    QTest::addColumn<int>("queued");
    QTest::addColumn<bool>("parse");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("the cap holds; an end starts the next") << 2 << 8 << 5 << false << QStringList{
      "kick", "launched s1 s2", "running 2", "pids s1 s2", "finish s1", "answered s1", "parsed s1", "running 1",
      "await launched s1 s2 s3", "running 2", "finish s2", "finish s3", "await launched s1 s2 s3 s4 s5",
      "finish s5", "finish s4", "await idle 1", "parsed s1 s2 s3 s5 s4", "running 0"};
    QTest::newRow("starts per turn go on in the next turns") << 10 << 2 << 5 << false << QStringList{
      "kick", "launched s1 s2", "turn", "launched s1 s2 s3 s4", "turn", "launched s1 s2 s3 s4 s5",
      "running 5", "pids s1 s2 s3 s4 s5", "idle 0"};
    QTest::newRow("the cap is read at every pass") << 1 << 8 << 3 << false << QStringList{
      "kick", "launched s1", "cap 3", "kick", "launched s1 s2 s3", "running 3"};
    QTest::newRow("a page's own start counts against the cap") << 2 << 8 << 3 << false << QStringList{
      "start u1", "kick", "launched u1 s1", "running 2", "finish u1", "answered u1",
      "await launched u1 s1 s2", "running 2"};
    QTest::newRow("a forgotten request runs on and hands on only its end") << 2 << 8 << 3 << true << QStringList{
      "kick", "forget s1", "wanted s2", "running 2", "pids s1 s2", "aborted", "finish s1", "ended s1",
      "finish s2", "settle", "ended s1 s2", "answered s2", "parsed s2", "await launched s1 s2 s3"};
    QTest::newRow("an aborted request ends at once and frees its place") << 1 << 8 << 2 << true << QStringList{
      "kick", "abort s1", "aborted s1", "running 0", "wanted", "await launched s1 s2", "finish s1",
      "finish s2", "settle", "ended s2", "answered s2", "parsed s2"};
    QTest::newRow("stop ends every run and the turn that was due") << 3 << 2 << 5 << false << QStringList{
      "kick", "launched s1 s2", "stop", "aborted s1 s2", "running 0", "wanted", "settle", "launched s1 s2",
      "answered", "idle 0", "kick", "launched s1 s2 s3 s4"};
    QTest::newRow("a parse under way when stop comes is dropped") << 2 << 8 << 2 << true << QStringList{
      "kick", "hold s1", "finish s1", "answered s1", "wanted s1 s2", "stop", "wanted", "release", "settle",
      "parsed", "start u1", "finish u1", "await parsed u1"};
    QTest::newRow("a parse under way when its request is forgotten is dropped") << 2 << 8 << 2 << true << QStringList{
      "kick", "hold s1", "finish s1", "finish s2", "forget s1", "await parsed s2", "release", "settle",
      "parsed s2", "ended s1 s2", "answered s1 s2"};
    QTest::newRow("answers come in the order the runs ended") << 3 << 8 << 3 << true << QStringList{
      "kick", "hold s2", "finish s2", "finish s3", "finish s1", "settle", "answered s2 s3 s1", "parsed",
      "release", "settle", "parsed s2 s3 s1"};
    QTest::newRow("streamed output is progress while wanted") << 2 << 8 << 2 << false << QStringList{
      "kick", "stream s1 ab", "stream s2 xy", "stream s1 cd", "progress s1:ab s2:xy s1:cd", "forget s1",
      "stream s1 ef", "start u1", "stream u1 gh", "progress s1:ab s2:xy s1:cd"};
    QTest::newRow("a failed run answers with its error and frees its place") << 1 << 8 << 2 << true << QStringList{
      "kick", "fail s1", "await launched s1 s2", "await parsed s1", "errors s1", "finish s2",
      "await parsed s1 s2", "errors s1"};
    QTest::newRow("idle once, after the last delivery") << 2 << 8 << 2 << true << QStringList{
      "kick", "idle 0", "finish s1", "hold s2", "finish s2", "settle", "parsed s1", "idle 0", "release",
      "await parsed s1 s2", "await idle 1", "kick", "settle", "idle 1", "start u1", "finish u1",
      "await idle 2"};
    QTest::newRow("nothing to start is idle at once") << 2 << 8 << 0 << false << QStringList{
      "kick", "idle 1", "launched", "running 0"};
  }

  void scenarios()
  {
    QFETCH(int, cap);
    QFETCH(int, perTurn);
    QFETCH(int, queued);
    QFETCH(bool, parse);
    QFETCH(QStringList, steps);
    Scenario scenario(cap, perTurn, queued, parse);
    for (const QString &step : std::as_const(steps)) {
      scenario.Step(step);
      if (QTest::currentTestFailed())
        QFAIL(qPrintable(QStringLiteral("at step \"%1\"").arg(step)));
    }
    QCOMPARE(scenario.faults, QStringList());
  }

  // The queue over real processes of the stand-in: the cap holds while the
  // helpers take their time, every answer is read and delivered in the order
  // the processes ended, each with the process id it came from.
  void runsRealHelpers()
  {
    QuorosFixture fixture;
    ScopedEnv delay("QUOROS_DELAY_MS", "300");
    ShellLauncher launcher;
    JobQueue queue(launcher);
    queue.SetCap([] { return 2; });
    QStringList texts{"one", "two", "three", "four"};
    queue.SetSource([&texts]() -> std::optional<JobRequest> {
      if (texts.isEmpty())
        return std::nullopt;
      const QString text = texts.takeFirst();
      return JobRequest{QStringLiteral("quoros"), {QStringLiteral("guessit"), text}, text, false};
    });
    queue.SetParser([](const JobAnswer &answer) { return QVariant(HelperAnswer::Lines(HelperAnswer::Text(answer.oOutput))); });
    int most = 0;
    connect(&queue, &JobQueue::RunningChanged, this, [&](int running) { most = std::max(most, running); });

    QList<JobAnswer> answered;
    QList<JobAnswer> parsed;
    connect(&queue, &JobQueue::Answered, this, [&answered](const JobAnswer &answer) { answered << answer; });
    connect(&queue, &JobQueue::Parsed, this, [&parsed](const JobAnswer &answer, const QVariant &result) {
      if (result.toStringList() == HelperAnswer::Lines(HelperAnswer::Text(answer.oOutput)) && !result.toStringList().isEmpty())
        parsed << answer;
    });
    QSignalSpy idle(&queue, &JobQueue::Idle);
    queue.Kick();
    QCOMPARE(queue.Running(), 2);
    QVERIFY(idle.wait(30000));
    QCOMPARE(most, 2);
    QCOMPARE(parsed.size(), 4);
    QCOMPARE(fixture.Requests().size(), 4);
    QSet<qint64> pids;
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(parsed.at(i).iRequest, answered.at(i).iRequest);
      // Each answer names the process that gave it.
      QVERIFY(parsed.at(i).iPid > 0);
      pids.insert(parsed.at(i).iPid);
      QVERIFY(fixture.Requests().contains(QStringList{"guessit", parsed.at(i).vTag.toString()}));
    }
    QCOMPARE(pids.size(), 4);
    QCOMPARE(queue.Running(), 0);
    QVERIFY(queue.RunningPids().isEmpty());
  }
};

QUOR_TEST_MAIN(tst_JobQueue)
#include "tst_JobQueue.moc"
