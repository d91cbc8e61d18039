// Cue time texts and milliseconds: the lenient reading with its cap, the
// strict writing with its range, and the round trip.
#include "common/TestMain.h"

#include "helpers/TimeStamp.h"

class TestTimeStamp : public QObject
{
  Q_OBJECT

private slots:
  void reads_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("zero") << "00:00:00,000" << qint64(0);
    // 1 h is 3600000, 2 min is 120000, 3 s is 3000, plus 4 ms, giving 3723004.
    QTest::newRow("every part") << "01:02:03,004" << qint64(3723004);
    QTest::newRow("half a second") << "00:00:01,500" << qint64(1500);
    // ",5" is 5 ms, not 500: 1000 + 5 = 1005.
    QTest::newRow("short milliseconds count as milliseconds") << "00:00:01,5" << qint64(1005);
    // ",5000" adds 5000 ms to 1 s, giving 6000.
    QTest::newRow("no digit limit") << "00:00:01,5000" << qint64(6000);
    QTest::newRow("one-digit parts, seconds above 59") << "0:0:75,0" << qint64(75000);
    QTest::newRow("minutes above 59") << "00:90:00,000" << qint64(5400000);
    // 1.5 hours is 5400000 ms.
    QTest::newRow("fractions count") << "1.5:00:00,000" << qint64(5400000);
    // 99·3600000 + 59·60000 + 59·1000 + 999 = 359999999.
    QTest::newRow("largest written") << "99:59:59,999" << qint64(359999999);
    QTest::newRow("capped") << "100:00:00,000" << qint64(359999999);
    // Only values above the cap are reduced; negative results pass through.
    QTest::newRow("no cap below zero") << "-01:00:00,000" << qint64(-3600000);
    // A text without exactly three colon parts and one comma is malformed and reads as 0.
    QTest::newRow("no comma") << "00:00:01.500" << qint64(0);
    QTest::newRow("two parts") << "00:01,500" << qint64(0);
    QTest::newRow("four parts") << "00:00:00:01,500" << qint64(0);
    QTest::newRow("three pieces after the colons") << "00:00:01,500,0" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("letters") << "ab:cd:ef,gh" << qint64(0);
    // A non-numeric part counts as zero, so only the minute part adds 60000.
    QTest::newRow("letters in some parts") << "aa:01:bb,cc" << qint64(60000);
    QTest::newRow("short parts") << "1:2:3,4" << qint64(3723004);
    // 1.5 s gives 1500 and 250.9 ms gives 250, so the sum is 1750.
    QTest::newRow("fractions cut at each step") << "00:00:01.5,250.9" << qint64(1750);
    // The written form is capped like any other.
    QTest::newRow("written, one past the largest") << "99:59:60,000" << qint64(359999999);
    QTest::newRow("written, every field past its range") << "99:99:99,999" << qint64(359999999);
    QTest::newRow("general, every field past its range") << "99:99:99,9999" << qint64(359999999);
    // 60 minutes is 3600000, well under the cap, so it is kept.
    QTest::newRow("written, minutes past their range") << "00:60:00,000" << qint64(3600000);
    // Fields no 64-bit sum can hold read as malformed.
    QTest::newRow("hours beyond the range") << "7777777777777::," << qint64(0);
    QTest::newRow("milliseconds beyond the range") << "0:0:0,99999999999999999999" << qint64(0);
    QTest::newRow("negative beyond the range") << "0:0:0,-9223372036854775808999" << qint64(0);
    QTest::newRow("sum leaves the range") << "2500000000000:5000000000000:0,0" << qint64(0);
    QTest::newRow("hundreds of digits") << "0:0:" + QString(400, u'9') + ",0" << qint64(0);
  }

  void reads()
  {
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    // The QString and byte-view overloads must agree on every row.
    QCOMPARE(TimeStamp::TextToMs(text), ms);
    // The same text held as bytes reads the same.
    QCOMPARE(TimeStamp::TextToMs(QByteArrayView(text.toLatin1())), ms);
    // A text of the written form read by the general rule (a leading zero
    // more on the hours) gives the same value.
    if (text.size() == 12 && text.at(0).isDigit()) {
      // Only rows of the 12-character "HH:MM:SS,mmm" form that begin with a digit get the extra
      // leading zero.
      QCOMPARE(TimeStamp::TextToMs(QString(u'0' + text)), ms);
      QCOMPARE(TimeStamp::TextToMs(QByteArrayView(('0' + text).toLatin1())), ms);
    }
  }

  void writes_data()
  {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00,000";
    QTest::newRow("padded milliseconds") << qint64(1005) << "00:00:01,005";
    QTest::newRow("every part") << qint64(3723004) << "01:02:03,004";
    QTest::newRow("largest") << qint64(359999999) << "99:59:59,999";
    // A hundred hours needs three hour digits, so nothing is written.
    QTest::newRow("a hundred hours") << qint64(360000000) << "";
    QTest::newRow("negative") << qint64(-1) << "";
  }

  void writes()
  {
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(TimeStamp::MsToText(ms), text);
    // The "x" prefix checks that AppendText adds to the existing bytes; the out-of-range rows
    // append nothing.
    QByteArray bytes("x");
    TimeStamp::AppendText(bytes, ms);
    QCOMPARE(bytes, "x" + text.toLatin1());
  }

  void roundTrips()
  {
    // Steps of 999983 ms sample about 360 values across the range.
    for (qint64 ms = 0; ms <= TimeStamp::kMaxMs; ms += 999983)
      QCOMPARE(TimeStamp::TextToMs(TimeStamp::MsToText(ms)), ms);
    // The step does not land exactly on kMaxMs, so the top value is checked separately.
    QCOMPARE(TimeStamp::TextToMs(TimeStamp::MsToText(TimeStamp::kMaxMs)), TimeStamp::kMaxMs);
  }
};

QUOR_TEST_MAIN(TestTimeStamp)
#include "tst_TimeStamp.moc"
