// The choice of a converter run's outcome: stopped, page-stopped, failed by
// its last chunk, by a crash or exit status or by saying nothing of its
// progress, and finished otherwise.
#include "addtotv/ConversionOutcome.h"
#include "common/TestMain.h"

using Outcome = ConversionOutcome::Outcome;
using Cause = ConversionOutcome::Cause;

// Each row starts from a run that finished cleanly and changes only the fields its lambda sets, so
// a row's outcome and cause follow from that change alone.
class TestConversionOutcome : public QObject
{
  Q_OBJECT

private slots:
  void choose_data()
  {
    QTest::addColumn<ConverterRunEnd>("end");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("cause");

    ConverterRunEnd good;
    good.bNormalExit = true;
    good.iExitCode = 0;
    good.oLastChunk = "done";
    good.bSpokeProgress = true;
    // The lambda copies `good` and changes only the copy, so no row's edits leak into `good` or
    // into the rows after it.
    const auto with = [&good](auto change) {
      ConverterRunEnd end = good;
      change(end);
      return end;
    };
    QTest::newRow("finished") << good << int(Outcome::Finished) << int(Cause::None);
    // Closing wins over stopped: both flags are set, yet the outcome is Closing and there is no
    // cause.
    QTest::newRow("closing") << with([](auto &e) { e.bClosing = true; e.bStopped = true; }) << int(Outcome::Closing)
                             << int(Cause::None);
    // Outcome and cause are chosen apart: the stop decides the outcome, while the error chunk
    // still makes the cause ErrorChunk.
    QTest::newRow("stopped, even with an error") << with([](auto &e) { e.bStopped = true; e.oLastChunk = "error{|}x"; })
                                                 << int(Outcome::Stopped) << int(Cause::ErrorChunk);
    // A page stop likewise outranks a crash for the outcome, while the cause still reports
    // Crashed.
    QTest::newRow("page stopped") << with([](auto &e) { e.bPageStopped = true; e.bNormalExit = false; })
                                  << int(Outcome::PageStopped) << int(Cause::Crashed);
    QTest::newRow("error") << with([](auto &e) { e.oLastChunk = "error{|}disk full"; }) << int(Outcome::Failed)
                           << int(Cause::ErrorChunk);
    QTest::newRow("ERROR in capitals") << with([](auto &e) { e.oLastChunk = "ERROR{|}disk full"; })
                                       << int(Outcome::Failed) << int(Cause::ErrorChunk);
    // The error word is matched without regard to case and needs no separator after it, so "Error:
    // disk full" counts.
    QTest::newRow("Error, first letter only") << with([](auto &e) { e.oLastChunk = "Error: disk full"; })
                                              << int(Outcome::Failed) << int(Cause::ErrorChunk);
    // Only a chunk that begins with the word counts: a leading blank, or an error on a later line,
    // leaves the run Finished.
    QTest::newRow("a blank before error") << with([](auto &e) { e.oLastChunk = " error{|}indented"; })
                                          << int(Outcome::Finished) << int(Cause::None);
    QTest::newRow("error later in the chunk") << with([](auto &e) { e.oLastChunk = "done\nerror{|}after"; })
                                              << int(Outcome::Finished) << int(Cause::None);
    // Beyond what the chunk says: a converter that crashed, ended with a
    // non-zero status or never told of its progress did not convert.
    QTest::newRow("no output at all") << with([](auto &e) { e.oLastChunk.clear(); e.bSpokeProgress = false; })
                                      << int(Outcome::Failed) << int(Cause::NoProgress);
    // Text in the last chunk does not stand in for a progress report that never came.
    QTest::newRow("only text no progress row knows")
      << with([](auto &e) { e.oLastChunk = "all fine"; e.bSpokeProgress = false; }) << int(Outcome::Failed)
      << int(Cause::NoProgress);
    // An error chunk outranks missing progress as the cause.
    QTest::newRow("an error chunk, no progress before") << with([](auto &e) {
      e.oLastChunk = "error{|}no codec";
      e.bSpokeProgress = false;
    }) << int(Outcome::Failed) << int(Cause::ErrorChunk);
    QTest::newRow("crash") << with([](auto &e) { e.bNormalExit = false; }) << int(Outcome::Failed)
                           << int(Cause::Crashed);
    QTest::newRow("non-zero exit") << with([](auto &e) { e.iExitCode = 1; }) << int(Outcome::Failed)
                                   << int(Cause::ExitStatus);
    // An error chunk also outranks a non-zero exit status as the cause.
    QTest::newRow("non-zero exit after an error chunk")
      << with([](auto &e) { e.iExitCode = 1; e.oLastChunk = "error{|}disk full"; }) << int(Outcome::Failed)
      << int(Cause::ErrorChunk);
  }

  void choose()
  {
    QFETCH(ConverterRunEnd, end);
    QFETCH(int, outcome);
    // Outcome and cause are compared as ints, the form the data columns store them in.
    QCOMPARE(int(ConversionOutcome::Choose(end)), outcome);
    QFETCH(int, cause);
    QCOMPARE(int(ConversionOutcome::FailureCause(end)), cause);
    // The debug log names only a cause the converter's last chunk does not.
    const bool named = cause != int(Cause::None) && cause != int(Cause::ErrorChunk);
    // So Crashed, ExitStatus and NoProgress must give non-empty text, and None and ErrorChunk must
    // give empty text.
    QCOMPARE(!ConversionOutcome::CauseText(Cause(cause)).isEmpty(), named);
  }
};

QUOR_TEST_MAIN(TestConversionOutcome)
#include "tst_ConversionOutcome.moc"
