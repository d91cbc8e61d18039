/*
 * Checks the four shell runners from the outside, each test in the same way. A test registers a
 * completion handler through Collect and submits a helper name, an argument vector and a tag with
 * the runner's static Submit. It then waits for the handler to receive the output, pid and tag.
 * MyShellArray and ActivePids show which requests are still running. A fresh QuorosFixture serves
 * each test and records the argument vectors the helper received. cleanup kills every runner and
 * clears every handler before the fixture goes, so no late completion writes into a list its test
 * has already freed.
 */
#include "common/TestMain.h"

#include "common/QuorosFixture.h"

#include "helpers/DebugLog.h"
#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "helpers/clsMyShellAddToTV.h"
#include "helpers/clsMyShellSearch.h"
#include "helpers/clsMyShellSync.h"
#include "helpers/clsMyShellUpload.h"
#include "util/MethodsTools.h"

#include <QFileInfo>

namespace {

// What one completion call delivered, with the tag reduced to a string so every runner's answers
// compare alike.
struct Answer
{
  QString sOutput;
  qint64 iPid = 0;
  QString sTag;
};

// Collects what a panel's completion handler receives.
template <class Runner>
QList<Answer> *Collect()
{
  // The handler holds only this raw pointer while the caller owns the list through a unique_ptr,
  // so the handler must be cleared (cleanup does it) before the list is destroyed.
  auto *answers = new QList<Answer>;
  Runner::SetCompletion([answers](const QByteArray &output, qint64 pid, const typename Runner::Tag_t &tag) {
    // A QString tag is stored as is. Any other tag type is dereferenced for its filePath(), and a
    // null one gives an empty string.
    if constexpr (std::is_same_v<typename Runner::Tag_t, QString>)
      answers->append({QString::fromUtf8(output), pid, tag});
    else
      answers->append({QString::fromUtf8(output), pid, tag ? tag->filePath() : QString()});
  });
  return answers;
}

// Whether the process has gone (and been reaped) from the system.
bool Gone(qint64 pid)
{
  // Relies on Linux /proc: an exited but unreaped child keeps its entry, so a missing entry means
  // the process both ended and was reaped.
  return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// The message of the error record an answer carries; empty when none.
QString ErrorMessage(const QString &output)
{
  // Takes the first record whose kind is "error" and judges its second field; value(1) yields an
  // empty string when that field is absent.
  for (const QString &line : HelperAnswer::Lines(output)) {
    const QStringList fields = HelperAnswer::Fields(line);
    if (HelperAnswer::IsKind(fields, u"error"))
      return ErrorParser::Judge(fields.value(1)).sMessage;
  }
  return QString();
}

} // namespace

class tst_ShellRunners : public QObject
{
  Q_OBJECT

private slots:
  void init() { fixture = std::make_unique<QuorosFixture>(); }
  // Killing comes first, so no run still alive can reach a handler after it is cleared or a
  // fixture after it is reset.
  void cleanup()
  {
    clsMyShellSync::KillAll();
    clsMyShellUpload::KillAll();
    clsMyShellSearch::KillAll();
    clsMyShellAddToTV::KillAll();
    clsMyShellSync::SetCompletion({});
    clsMyShellUpload::SetCompletion({});
    clsMyShellSearch::SetCompletion({});
    clsMyShellAddToTV::SetCompletion({});
    fixture.reset();
  }

  // Quotes, blanks, "$(...)", backquotes, a backslash, non-ASCII text and an
  // empty argument reach the helper unchanged: no shell ever sees them.
  void argumentsReachTheHelperUnchanged()
  {
    // This file appears only if the "$(...)" or backquoted text in the path were ever run by a
    // shell.
    const QString marker = fixture->dir.filePath("pwned");
    const QString path = fixture->dir.filePath(
      QStringLiteral("it's \"my\" $(touch %1) `touch %1` back\\slash  ünïcode.srt").arg(marker));
    // An empty argument, the field delimiter and a value with a blank sit among the flags; all
    // must come through as separate, unchanged elements.
    const QStringList args{QStringLiteral("ldetect"), path, QStringLiteral("-g"), QString(), QStringLiteral("-d"),
                           QStringLiteral("{|}"), QStringLiteral("-t"), QStringLiteral("x y"), QStringLiteral("-s")};
    std::unique_ptr<QList<Answer>> answers(Collect<clsMyShellSync>());
    clsMyShellSync::Submit(QStringLiteral("quoros"), args, path);
    QTRY_COMPARE_WITH_TIMEOUT(answers->size(), 1, 20000);
    // The fixture's first recorded request must equal the submitted vector element by element, the
    // empty argument included.
    QCOMPARE(fixture->Requests().value(0), args);
    QCOMPARE(answers->at(0).sTag, path);
    QVERIFY(!QFileInfo::exists(marker));
  }

  // A finished request hands on its answer with its id and tag and leaves
  // its runner; the debug log shows the request, its secrets hidden.
  void finishedRequestLeavesItsRunner()
  {
    // The token and password digest are placed in the arguments so the log must show them masked
    // as "***".
    Globals::sGlbVcToken = QStringLiteral("token-7f3a");
    Globals::sGlbVcPassword = VcAccount::PasswordDigest("pw");
    DebugLog::SetOn(true);
    std::unique_ptr<QList<Answer>> answers(Collect<clsMyShellUpload>());
    const QStringList args{QStringLiteral("chksubhash"), QStringLiteral("/no/such.srt"), QStringLiteral("-t"),
                           Globals::sGlbVcToken, QStringLiteral("-p"), Globals::sGlbVcPassword};
    clsMyShellUpload::Submit(QStringLiteral("quoros"), args, QStringLiteral("the tag"));
    // Submit adds the run to MyShellArray at once, so its pid can be read before any answer
    // arrives.
    QCOMPARE(clsMyShellUpload::MyShellArray.size(), 1);
    const qint64 pid = clsMyShellUpload::MyShellArray.first()->IDPid;
    QVERIFY(pid > 0);
    QTRY_COMPARE_WITH_TIMEOUT(answers->size(), 1, 20000);
    QCOMPARE(answers->at(0).iPid, pid);
    QCOMPARE(answers->at(0).sTag, QStringLiteral("the tag"));
    // The path does not exist, so the helper answers with an error record.
    QVERIFY(answers->at(0).sOutput.startsWith(QStringLiteral("error{|}")));
    QVERIFY(clsMyShellUpload::MyShellArray.isEmpty());
    QVERIFY(clsMyShellUpload::ActivePids().isEmpty());
    // The entry is a rule line, the request with its secret values masked, and the pid line;
    // startsWith allows later lines for the answer.
    const QString entry = QStringLiteral("----------------------------------\n"
                                         "Request: quoros chksubhash /no/such.srt -t *** -p ***\n"
                                         "Got PID: %1\n").arg(pid);
    QVERIFY2(DebugLog::Text().startsWith(entry), qPrintable(DebugLog::Text()));

    DebugLog::Clear();
    DebugLog::SetOn(false);
    // With logging off and an empty tag, a second request must still complete yet add nothing to
    // the cleared log.
    clsMyShellUpload::Submit(QStringLiteral("quoros"), args, QString());
    QTRY_COMPARE_WITH_TIMEOUT(answers->size(), 2, 20000);
    QCOMPARE(DebugLog::Text(), QString());
  }

  // A killed request hands on nothing, even when its process ends later;
  // killing one runner's requests leaves the other runners' requests alone.
  void killedRequestIsDropped()
  {
    // The helper's 1500 ms delay keeps all three requests alive when KillAll runs.
    ScopedEnv delay("QUOROS_DELAY_MS", "1500");
    std::unique_ptr<QList<Answer>> syncAnswers(Collect<clsMyShellSync>());
    std::unique_ptr<QList<Answer>> uploadAnswers(Collect<clsMyShellUpload>());
    const QStringList args{QStringLiteral("guessit"), QStringLiteral("x")};
    clsMyShellSync::Submit(QStringLiteral("quoros"), args, QStringLiteral("a"));
    clsMyShellSync::Submit(QStringLiteral("quoros"), args, QStringLiteral("b"));
    clsMyShellUpload::Submit(QStringLiteral("quoros"), args, QStringLiteral("c"));
    const QStringList killed = clsMyShellSync::ActivePids();
    QCOMPARE(killed.size(), 2);
    QCOMPARE(clsMyShellUpload::ActivePids().size(), 1);

    // Only clsMyShellSync's runs are killed; the upload run must keep its single pid.
    clsMyShellSync::KillAll();
    QVERIFY(clsMyShellSync::ActivePids().isEmpty());
    QVERIFY(clsMyShellSync::MyShellArray.isEmpty());
    QCOMPARE(clsMyShellUpload::ActivePids().size(), 1);
    // Waiting until each killed process is reaped gives any late end the chance to reach the
    // handler before syncAnswers is checked for zero.
    for (const QString &pid : killed)
      QTRY_VERIFY_WITH_TIMEOUT(Gone(pid.toLongLong()), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(uploadAnswers->size(), 1, 20000);
    QCOMPARE(uploadAnswers->at(0).sTag, QStringLiteral("c"));
    QCOMPARE(syncAnswers->size(), 0);
  }

  // Closing the requests of one video closes those tagged with that very
  // object, not those of another object for the same path.
  void closeTaggedKeepsOtherObjects()
  {
    ScopedEnv delay("QUOROS_DELAY_MS", "800");
    std::unique_ptr<QList<Answer>> answers(Collect<clsMyShellAddToTV>());
    // Two distinct objects with the same path: CloseTagged matches by object, not by path.
    const FileItem video = std::make_shared<QFileInfo>(QStringLiteral("/videos/a.mkv"));
    const FileItem samePath = std::make_shared<QFileInfo>(QStringLiteral("/videos/a.mkv"));
    const QStringList args{QStringLiteral("guessit"), QStringLiteral("x")};
    clsMyShellAddToTV::Submit(QStringLiteral("quoros"), args, video);
    clsMyShellAddToTV::Submit(QStringLiteral("quoros"), args, samePath);
    clsMyShellAddToTV::CloseTagged(video);
    QCOMPARE(clsMyShellAddToTV::ActivePids().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(answers->size(), 1, 20000);
    QVERIFY(clsMyShellAddToTV::MyShellArray.isEmpty());
    // Leaves 200 ms for a closed run's end to deliver an answer by mistake; the count must stay at
    // one.
    QTest::qWait(200);
    QCOMPARE(answers->size(), 1);
  }

  // While the application closes, an ending request hands on nothing and
  // writes nothing to the debug log.
  void nothingHandedOnWhileClosing()
  {
    DebugLog::SetOn(true);
    std::unique_ptr<QList<Answer>> answers(Collect<clsMyShellSync>());
    clsMyShellSync::Submit(QStringLiteral("quoros"), {QStringLiteral("guessit"), QStringLiteral("x")}, "t");
    const qint64 pid = clsMyShellSync::MyShellArray.first()->IDPid;
    // A snapshot of the log after Submit, request entry included; the process's end must add
    // nothing to it.
    const QString logged = DebugLog::Text();
    Globals::bGlbIsClosing = true;
    QTRY_VERIFY_WITH_TIMEOUT(Gone(pid), 20000);
    QTRY_VERIFY(clsMyShellSync::MyShellArray.isEmpty());
    // The flag is reset before the checks, so a failing QCOMPARE, which returns at once, cannot
    // leave it set for later tests.
    Globals::bGlbIsClosing = false;
    QCOMPARE(answers->size(), 0);
    QCOMPARE(DebugLog::Text(), logged);
  }

  // A helper that writes nothing, crashes or cannot be started still ends
  // its request, with an error record whose message tells what went wrong.
  void runWithoutAnswerEndsInError_data()
  {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");
    // A script that exits without writing.
    QTest::newRow("no output") << QByteArray("#!/bin/sh\nexit 0\n") << QStringLiteral("External Application Command Error");
    // Only blank lines, which count as no answer.
    QTest::newRow("blank output") << QByteArray("#!/bin/sh\necho\necho '  '\n") << QStringLiteral("External Application Command Error");
    // The shell kills itself with SIGSEGV before writing anything.
    QTest::newRow("crash") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << QStringLiteral("External Application Command Error");
    // An empty script is written but never made executable.
    QTest::newRow("not executable") << QByteArray() << QStringLiteral("External Application Not Found.");
    // "-" writes no file at all, so no helper exists in the folder.
    QTest::newRow("missing") << QByteArray("-") << QStringLiteral("External Application Not Found.");
  }

  void runWithoutAnswerEndsInError()
  {
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    QTemporaryDir helpers;
    // Points the runner at the temporary folder, so "quoros" is looked up there alone.
    ScopedEnv folder("QUORLIGHT_HELPERS", helpers.path().toUtf8());
    QStringList missing;
    MethodsTools::SetMissingHelperHandler([&missing](const QString &text) { missing << text; });
    // For "-" no file is written; otherwise the script is written and made executable only when it
    // is non-empty.
    if (script != "-") {
      QFile file(helpers.filePath("quoros"));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(script);
      file.close();
      if (!script.isEmpty())
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    std::unique_ptr<QList<Answer>> answers(Collect<clsMyShellSearch>());
    clsMyShellSearch::Submit(QStringLiteral("quoros"), {QStringLiteral("list")}, QStringLiteral("row 3"));
    // Even a helper that cannot start has its answer delivered later from the event loop, never
    // from within Submit.
    QVERIFY(answers->isEmpty());  // never inside Submit
    QTRY_COMPARE_WITH_TIMEOUT(answers->size(), 1, 20000);
    // Cleared before the checks, so a failing comparison cannot leave a handler that still refers
    // to the local missing list.
    MethodsTools::SetMissingHelperHandler({});
    QCOMPARE(answers->at(0).sTag, QStringLiteral("row 3"));
    QCOMPARE(ErrorMessage(answers->at(0).sOutput), message);
    QVERIFY(clsMyShellSearch::MyShellArray.isEmpty());
    // The missing-helper handler fires only when no file exists; a file that exists but cannot run
    // raises no report.
    QCOMPARE(missing.size(), script == "-" ? 1 : 0);
  }

private:
  std::unique_ptr<QuorosFixture> fixture;
};

QUOR_TEST_MAIN(tst_ShellRunners)
#include "tst_ShellRunners.moc"
