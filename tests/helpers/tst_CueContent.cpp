// Deleting a cue from the cue content: by its position among the cues,
// among duplicated numbers, the other cues kept byte for byte; counting the
// cue records among records of other kinds.
#include "common/TestMain.h"

#include "helpers/CueContent.h"

class TestCueContent : public QObject
{
  Q_OBJECT

private slots:
  // A cue is deleted by its position, whatever number it carries.
  void deletesOneCueByPosition_data()
  {
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("first of two sevens") << 0
                                         << QByteArray("subtitle{|}7{|}00:00:03,000{|}00:00:04,000{|}B\n"
                                                       "subtitle{|}007{|}00:00:05,000{|}00:00:06,000{|}{|}C");
    QTest::newRow("second of two sevens") << 1
                                          << QByteArray("subtitle{|}7{|}00:00:01,000{|}00:00:02,000{|}A\n"
                                                        "subtitle{|}007{|}00:00:05,000{|}00:00:06,000{|}{|}C");
    QTest::newRow("written 007") << 2
                                 << QByteArray("subtitle{|}7{|}00:00:01,000{|}00:00:02,000{|}A\n"
                                               "subtitle{|}7{|}00:00:03,000{|}00:00:04,000{|}B");
  }

  void deletesOneCueByPosition()
  {
    QFETCH(int, position);
    QFETCH(QByteArray, left);
    const QByteArray content = "subtitle{|}7{|}00:00:01,000{|}00:00:02,000{|}A\nnote{|}x\n"
                               "subtitle{|}7{|}00:00:03,000{|}00:00:04,000{|}B\n"
                               "subtitle{|}007{|}00:00:05,000{|}00:00:06,000{|}{|}C\n";
    QCOMPARE(CueContent::Without(content, "{|}", position), left);
  }

  // The cues a content holds are its records of the kind "subtitle" (in any
  // letter case) with a number, a start and an end; an error, another kind
  // or a cut-short cue record is none.
  void countsTheCueRecords_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("cues");
    const QByteArray cue = "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}A";
    QTest::newRow("nothing") << QByteArray() << 0;
    QTest::newRow("one cue") << cue << 1;
    QTest::newRow("an error before and after")
      << "error{|}something odd\n" + cue + "\n" + cue + "\nerror{|}again\n" << 2;
    QTest::newRow("capitals, no text") << QByteArray("SUBTITLE{|}1{|}00:00:01,000{|}00:00:02,000") << 1;
    QTest::newRow("cut short") << "subtitle{|}1{|}00:00:01,000\n" + cue << 1;
    QTest::newRow("a kind that begins alike") << QByteArray("subtitles{|}1{|}00:00:01,000{|}00:00:02,000") << 0;
    QTest::newRow("the kind alone") << QByteArray("subtitle\nsubtitle{|}") << 0;
  }

  void countsTheCueRecords()
  {
    QFETCH(QByteArray, content);
    QFETCH(int, cues);
    QCOMPARE(CueContent::Count(content, "{|}"), cues);
  }
};

QUOR_TEST_MAIN(TestCueContent)
#include "tst_CueContent.moc"
