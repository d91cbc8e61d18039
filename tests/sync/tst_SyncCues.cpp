// Moving, rescaling and reading cue times in the cue content:
// unordered cues, edges of the range, lines that are no cues, duplicated
// cue numbers, the frame-rate rounding, and the cue text kept byte for byte.
#include "common/TestMain.h"

#include "sync/SyncCues.h"

#include <limits>

class TestSyncCues : public QObject
{
  Q_OBJECT

private slots:
  void shifts_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<QByteArray>("shifted");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("stop");
    // Cue 2 starts before cue 1, so the span's start of 2500 comes from cue 2 and its stop of 7500
    // from cue 1: the extremes are the lowest and highest times, not those of the first and last
    // cues.
    QTest::newRow("unordered cues, later")
      << QByteArray("subtitle{|}1{|}00:00:05,000{|}00:00:06,000{|}A\nsubtitle{|}2{|}00:00:01,000{|}00:00:02,500")
      << qint64(1500)
      << QByteArray("subtitle{|}1{|}00:00:06,500{|}00:00:07,500{|}A\nsubtitle{|}2{|}00:00:02,500{|}00:00:04,000")
      << qint64(2500) << qint64(7500);
    // 1000 - 1000 = 0; the empty field and the field after it are written back as they were.
    QTest::newRow("earlier down to zero")
      << QByteArray("subtitle{|}7{|}00:00:01,000{|}00:00:02,000{|}\xe8{|}{|}x") << qint64(-1000)
      << QByteArray("subtitle{|}7{|}00:00:00,000{|}00:00:01,000{|}\xe8{|}{|}x") << qint64(0) << qint64(1000);
    // 99:59:59,000 plus 5 s would be 100:00:04; both times stop at 99:59:59,999, which is
    // 356400000 + 3540000 + 59999 = 359999999 ms.
    QTest::newRow("held at the end of the range")
      << QByteArray("subtitle{|}1{|}99:59:59,000{|}99:59:59,900") << qint64(5000)
      << QByteArray("subtitle{|}1{|}99:59:59,999{|}99:59:59,999") << qint64(359999999) << qint64(359999999);
    // Times and amounts at the ends of the 64-bit range stay at the edges.
    QTest::newRow("a time beyond any range reads 0")
      << QByteArray("subtitle{|}1{|}0:0:0,-9223372036854775808{|}00:00:02,000") << qint64(-1)
      << QByteArray("subtitle{|}1{|}00:00:00,000{|}00:00:01,999") << qint64(0) << qint64(1999);
    // Both the far negative start and 2000 ms shifted by the lowest qint64 stop at 0 instead of
    // wrapping around.
    QTest::newRow("the lowest amount on a far negative time")
      << QByteArray("subtitle{|}1{|}-2500000000000:0:0,0{|}00:00:02,000")
      << std::numeric_limits<qint64>::min() << QByteArray("subtitle{|}1{|}00:00:00,000{|}00:00:00,000") << qint64(0)
      << qint64(0);
    QTest::newRow("the highest amount")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000") << std::numeric_limits<qint64>::max()
      << QByteArray("subtitle{|}1{|}99:59:59,999{|}99:59:59,999") << qint64(359999999) << qint64(359999999);
    // The tag line and the cue line with no times are dropped from the output; only the complete
    // cue remains, moved by 10 ms.
    QTest::newRow("lines that are no cues go")
      << QByteArray("tag{|}x\nsubtitle{|}1{|}00:00:01,000{|}00:00:02,000\nsubtitle{|}2") << qint64(10)
      << QByteArray("subtitle{|}1{|}00:00:01,010{|}00:00:02,010") << qint64(1010) << qint64(2010);
  }

  void shifts()
  {
    QFETCH(QByteArray, content);
    QFETCH(qint64, delta);
    QFETCH(QByteArray, shifted);
    QFETCH(qint64, start);
    QFETCH(qint64, stop);
    const QByteArray moved = SyncCues::Shift(content, "{|}", delta);
    QCOMPARE(moved, shifted);
    // The span is read from the shifted bytes, so it also checks that the written times parse
    // back.
    const SyncCues::Span span = SyncCues::Extremes(moved, "{|}");
    QCOMPARE(span.iStartMs, start);
    QCOMPARE(span.iStopMs, stop);
  }

  // Times are multiplied by target over source and rounded, halves away
  // from zero; a conversion that would leave the range converts nothing.
  void rescales_data()
  {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<QByteArray>("converted");  // empty: refused
    // 60000 × 25 / 23.976 = 62562.56 ms, rounded to 62563.
    QTest::newRow("23.976 to 25, a minute") << 23.976 << 25.0 << QByteArray("00:01:00,000") << QByteArray("00:01:02,563");
    QTest::newRow("23.976 to 25, an hour") << 23.976 << 25.0 << QByteArray("01:00:00,000") << QByteArray("01:02:33,754");
    QTest::newRow("25 to 23.976") << 25.0 << 23.976 << QByteArray("00:01:00,000") << QByteArray("00:00:57,542");
    // 1001 × 30 / 60 = 500.5 ms, and the half goes away from zero, giving 501.
    QTest::newRow("half away from zero") << 60.0 << 30.0 << QByteArray("00:00:01,001") << QByteArray("00:00:00,501");
    QTest::newRow("23.98 to 23.976") << 23.98 << 23.976 << QByteArray("01:30:00,000") << QByteArray("01:29:59,099");
    // 180000000 ms × 60 / 23.976 ≈ 450450450 ms, which is beyond 359999999, so the whole
    // conversion is refused.
    QTest::newRow("out of range") << 23.976 << 60.0 << QByteArray("50:00:00,000") << QByteArray();
  }

  void rescales()
  {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QByteArray, time);
    QFETCH(QByteArray, converted);
    const QByteArray content = "subtitle{|}1{|}00:00:00,000{|}" + time + "{|}x";
    // The factor passed is target over source, so the same call with from / to converts back.
    const std::optional<QByteArray> rescaled = SyncCues::Rescale(content, "{|}", to / from);
    if (converted.isEmpty()) {
      QVERIFY(!rescaled);
      return;
    }
    QVERIFY(rescaled);
    QCOMPARE(*rescaled, "subtitle{|}1{|}00:00:00,000{|}" + converted + "{|}x");
    // And back again, within a millisecond.
    const std::optional<QByteArray> back = SyncCues::Rescale(*rescaled, "{|}", from / to);
    QVERIFY(back);
    const qint64 original = SyncCues::Extremes(content, "{|}").iStopMs;
    // Rounding happens in each direction, so the round trip may differ from the original by up to
    // 1 ms.
    QVERIFY(qAbs(SyncCues::Extremes(*back, "{|}").iStopMs - original) <= 1);
  }

  void noCuesNoSpan()
  {
    // With no cue at all, the count and both times are zero.
    const SyncCues::Span span = SyncCues::Extremes("tag{|}x", "{|}");
    QCOMPARE(span.iCues, 0);
    QCOMPARE(span.iStartMs, qint64(0));
    QCOMPARE(span.iStopMs, qint64(0));
  }
};

QUOR_TEST_MAIN(TestSyncCues)
#include "tst_SyncCues.moc"
