// SRT time stamps read into milliseconds, by a table of time texts.
#include "common/TestMain.h"
#include "addtotv/SrtTimeStamp.h"

class tst_SrtTimeStamp : public QObject
{
  Q_OBJECT

private slots:
  void timeStampTextToMs_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ms");
    // Hours, minutes, seconds, milliseconds: 1×3600000 + 2×60000 + 3×1000 + 456 = 3723456.
    QTest::newRow("full") << "01:02:03,456" << qint64(3723456);
    QTest::newRow("short parts") << "1:2:3,4" << qint64(3723004);
    QTest::newRow("last of the range") << "99:59:59,999" << qint64(359999999);
    // Results are capped at 99:59:59,999 = 359999999 ms, while minutes above 59 are not capped: 75
    // minutes give 4500000.
    QTest::newRow("past the range") << "100:00:00,000" << qint64(359999999);
    QTest::newRow("minutes past 59") << "00:75:00,000" << qint64(4500000);
    QTest::newRow("negative") << "-01:00:00,000" << qint64(-3600000);
    // Seconds keep their fraction, 1.5 s = 1500 ms, but milliseconds are cut, 250.9 to 250, for
    // 1750 in all.
    QTest::newRow("fractions cut at each step") << "00:00:01.5,250.9" << qint64(1750);
    // Any other shape, a full stop for the comma, a fourth part or a second comma, gives 0.
    QTest::newRow("full stop for the comma") << "00:00:01.000" << qint64(0);
    QTest::newRow("fourth part") << "00:00:00:01,000" << qint64(0);
    QTest::newRow("second comma") << "00:00:01,000,5" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // A part that is no number counts as 0, so only the 01 minutes remain: 60000.
    QTest::newRow("letters") << "aa:01:bb,cc" << qint64(60000);
  }
  void timeStampTextToMs()
  {
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    QCOMPARE(SrtTimeStamp::TimeStampTextToMs(text), ms);
  }
};

QUOR_TEST_MAIN(tst_SrtTimeStamp)
#include "tst_SrtTimeStamp.moc"
