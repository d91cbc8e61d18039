// The converter's progress chunks: each kind recognised by how the chunk
// begins, its counts, its text and the remaining time, as one table; and
// whether a chunk tells of the adding step.
#include "addtotv/ConverterProgress.h"
#include "common/TestMain.h"

using Kind = ConverterChunk::Kind;

// Every apply row starts from the same progress value and checks each field after the call,
// including fields that must stay unchanged.
class TestConverterProgress : public QObject
{
  Q_OBJECT

private slots:
  void apply_data()
  {
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<qint64>("ticksStart");

    const qint64 none = ConverterChunk::kNoEstimate;
    // The helper puts one row in a single call, with its columns in order: chunk, current tick,
    // kind, text, done, total, remaining ticks and start tick.
    const auto row = [](const char *name, const char *chunk, qint64 now, Kind kind, const char *text, qint64 done,
                        qint64 total, qint64 remaining, qint64 start) {
      QTest::newRow(name) << QString::fromUtf8(chunk) << now << int(kind) << QString::fromUtf8(text) << done << total
                          << remaining << start;
    };
    // The progress starts at "old", 7 of 9, 42 ticks left, clock at 1000.
    row("ffmpeg counts", "ffmpeg: 150/600", 1120, Kind::Ffmpeg, "Converting: 25%", 150, 600, 360, 1000);
    // With nothing done there is no rate, so the estimate is kNoEstimate; the stored counts become
    // 0 of 100 and the text shows 0%.
    row("ffmpeg nothing done yet", "ffmpeg: 0/500", 1120, Kind::Ffmpeg, "Converting: 0%", 0, 100, none, 1000);
    // Remaining follows elapsed × (total − done) / done on the numbers as read: a total read as 0
    // gives 40 × (0 − 10) / 10 = −40, while the stored counts fall back to 0 of 100.
    row("ffmpeg total no number", "ffmpeg: 10/abc", 1040, Kind::Ffmpeg, "Converting: 0%", 0, 100, -40, 1000);
    // The estimate keeps the fraction, 30 × (100 − 7.5) / 7.5 = 370, while the stored count and
    // the percent are cut to 7.
    row("ffmpeg fraction", "ffmpeg: 7.5/100", 1030, Kind::Ffmpeg, "Converting: 7%", 7, 100, 370, 1000);
    // 599 elapsed ticks × 1 left / 599 done gives 1 tick left; the percent is cut to 99, not
    // rounded up to 100.
    row("ffmpeg almost done", "ffmpeg: 599/600", 1599, Kind::Ffmpeg, "Converting: 99%", 599, 600, 1, 1000);
    // With no elapsed tick the estimate is 0 ticks.
    row("ffmpeg no tick elapsed", "ffmpeg: 150/600", 1000, Kind::Ffmpeg, "Converting: 25%", 150, 600, 0, 1000);
    // A count no qint64 holds is malformed: it reads as no number.
    row("ffmpeg done out of range", "ffmpeg: 99999999999999999920/500", 1120, Kind::Ffmpeg, "Converting: 0%", 0, 100,
        none, 1000);
    // The total reads as 0, so the estimate is 120 × (0 − 10) / 10 = −120.
    row("ffmpeg total out of range", "ffmpeg: 10/99999999999999999999", 1120, Kind::Ffmpeg, "Converting: 0%", 0, 100,
        -120, 1000);
    // Done and total are in range but the percent is not, so the text reads 0% while the counts
    // are stored as read and the estimate is 120 × (1 − 9e18) / 9e18, cut to −120.
    row("ffmpeg percentage out of range", "ffmpeg: 9000000000000000000/1", 1120, Kind::Ffmpeg, "Converting: 0%",
        9000000000000000000, 1, -120, 1000);
    // Track rows store their counts but leave the estimate and the start tick as they were.
    row("tracks out of range", "mp4track: 99999999999999999999/2", 1120, Kind::Mp4Track, "Writing Tracks...", 0, 2,
        42, 1000);
    // Only the first line of a chunk is read; the second count is ignored.
    row("two lines read from the first", "ffmpeg: 150/600\nffmpeg: 300/600\n", 1120, Kind::Ffmpeg, "Converting: 25%",
        150, 600, 360, 1000);
    // The prefix is matched without regard to case.
    row("capitals", "FFMPEG: 150/600", 1120, Kind::Ffmpeg, "Converting: 25%", 150, 600, 360, 1000);
    // A chunk must begin with a known prefix: a blank in front or a cut-off prefix gives None and
    // changes no field.
    row("blank before", " ffmpeg: 150/600", 1120, Kind::None, "old", 7, 9, 42, 1000);
    row("tail of a line", "peg: 150/600", 1120, Kind::None, "old", 7, 9, 42, 1000);
    row("tracks", "mp4track: 1/2", 1120, Kind::Mp4Track, "Writing Tracks...", 1, 2, 42, 1000);
    // Tag and optimising chunks set both counts to 0 and keep the estimate.
    row("tags", "mp4tags: setting tags", 1120, Kind::Mp4Tags, "Writing Metadata...", 0, 0, 42, 1000);
    row("optimising in capitals", "MP4BOX: OPTIMIZING FILE", 1120, Kind::Optimizing, "Optimizing Video File...", 0, 0,
        42, 1000);
    // 100 elapsed ticks × (100 − 50) / 50 gives 100 ticks left.
    row("optimising percent", "ISO File Writing: (50/100)", 1100, Kind::IsoWriting, "Optimizing Video File: 50%", 50,
        100, 100, 1000);
    // A single digit before the slash still reads as 5: 20 × 95 / 5 = 380.
    row("one digit then slash", "ISO File Writing: (5/100)", 1020, Kind::IsoWriting, "Optimizing Video File: 5%", 5,
        100, 380, 1000);
    row("hundred reads hundred", "ISO File Writing: (100/100)", 1040, Kind::IsoWriting,
        "Optimizing Video File: 100%", 100, 100, 0, 1000);
    // Without the bracketed count the start tick moves to now, 1500, so later ISO chunks measure
    // from here; the counts become 0 of 100 and there is no estimate.
    row("no bracket restarts the clock", "ISO File Writing: nothing", 1500, Kind::IsoWriting,
        "Optimizing Video File: 0%", 0, 100, none, 1500);
    // The start tick again ends at the current 1500, so elapsed is 0 and the estimate is 0 × 99 /
    // 1 = 0.
    row("one percent right after the restart", "ISO File Writing: (01/100)", 1500, Kind::IsoWriting,
        "Optimizing Video File: 1%", 1, 100, 0, 1500);
    // The adding step is reported only by its kind; text, counts and clock stay as they were.
    row("adding to the TV", "osascript: Adding to TV", 1120, Kind::AddingToTv, "old", 7, 9, 42, 1000);
    // An error chunk is not progress: it gives None and changes nothing.
    row("error changes nothing", "error{|}boom", 1120, Kind::None, "old", 7, 9, 42, 1000);
  }

  void apply()
  {
    QFETCH(QString, chunk);
    QFETCH(qint64, now);
    // Built anew for each row, in field order text, done, total, start tick, remaining ticks.
    ConverterProgress progress{QStringLiteral("old"), 7, 9, 1000, 42};
    QFETCH(int, kind);
    // Apply returns the kind and also writes into progress in place, which the checks below read.
    QCOMPARE(int(ConverterChunk::Apply(chunk, progress, now)), kind);
    QFETCH(QString, text);
    QCOMPARE(progress.sProgressTxt, text);
    QFETCH(qint64, done);
    QCOMPARE(progress.iProgressDone, done);
    QFETCH(qint64, total);
    QCOMPARE(progress.iProgressTotal, total);
    QFETCH(qint64, remaining);
    QCOMPARE(progress.iTicksRemaining, remaining);
    QFETCH(qint64, ticksStart);
    QCOMPARE(progress.iTicksStart, ticksStart);
  }

  // The adding step counts wherever in a chunk it comes: a late read joins
  // it to the chunk before it, with or without a line end between.
  void tellsOfAdding_data()
  {
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<bool>("tells");
    QTest::newRow("alone") << "osascript: Adding to TV" << true;
    // The adding prefix may follow another chunk's text directly, with no line end between.
    QTest::newRow("behind a count") << "ISO File Writing: (99/100)osascript: Adding to TV" << true;
    QTest::newRow("on a later line, other capitals") << "mp4tags: setting tags\nOSASCRIPT: adding to TV" << true;
    // Without that prefix anywhere, the chunk does not tell of adding.
    QTest::newRow("not told") << "ISO File Writing: (99/100)done" << false;
  }
  void tellsOfAdding()
  {
    QFETCH(QString, chunk);
    QFETCH(bool, tells);
    QCOMPARE(ConverterChunk::TellsOfAdding(chunk), tells);
  }

  // The progress label's tip: nothing before the first progress text or
  // under a second; whole seconds, minutes and seconds, hours from an hour.
  void timeRemaining_data()
  {
    QTest::addColumn<QString>("progress");
    QTest::addColumn<qint64>("ticks");
    QTest::addColumn<QString>("tip");
    QTest::newRow("no progress text yet") << "" << qint64(600) << "";
    // Ticks run at 60 a second here: 59 is under a second and shows nothing, 60 shows 00:01.
    QTest::newRow("under a second") << "Converting: 5%" << qint64(59) << "";
    QTest::newRow("one second") << "Converting: 5%" << qint64(60) << "Time Remaining: 00:01";
    // 7319 / 60 is 121.98 seconds, cut to 121 and shown as 02:01.
    QTest::newRow("fraction dropped") << "Converting: 5%" << qint64(7319) << "Time Remaining: 02:01";
    // 3723 seconds is 1 h 2 min 3 s; from an hour on the text gains an hours field.
    QTest::newRow("an hour and more") << "Converting: 5%" << qint64(3723 * 60) << "Time Remaining: 01:02:03";
    // kNoEstimate gives no tip, even with a progress text.
    QTest::newRow("no estimate") << "Converting: 0%" << ConverterChunk::kNoEstimate << "";
  }
  void timeRemaining()
  {
    QFETCH(QString, progress);
    QFETCH(qint64, ticks);
    QFETCH(QString, tip);
    QCOMPARE(ConverterChunk::TimeRemainingText(progress, ticks), tip);
  }
};

QUOR_TEST_MAIN(TestConverterProgress)
#include "tst_ConverterProgress.moc"
