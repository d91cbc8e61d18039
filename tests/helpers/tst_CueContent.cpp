// Deleting a cue from the cue content: by its position among the cues,
// among duplicated numbers, the other cues kept byte for byte.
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
};

QUOR_TEST_MAIN(TestCueContent)
#include "tst_CueContent.moc"
