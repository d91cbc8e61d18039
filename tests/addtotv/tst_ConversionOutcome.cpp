// The choice of a converter run's outcome (stopped, page-stopped, each
// cause of failure, finished) and the MP4 check it rests on.
#include "addtotv/ConversionOutcome.h"
#include "addtotv/Mp4Check.h"
#include "common/TestMain.h"

using Outcome = ConversionOutcome::Outcome;
using Cause = ConversionOutcome::Cause;

namespace {

QByteArray box(const char *type, const QByteArray &body = QByteArray(8, '\0'))
{
  QByteArray bytes;
  const quint32 size = quint32(8 + body.size());
  bytes.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8)).append(char(size));
  return bytes + QByteArray(type, 4) + body;
}

} // namespace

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
    good.oOutput = "ffmpeg: 1/2\nosascript: Adding to TV\ndone";
    good.bOutputIsMp4 = true;
    good.bImported = true;
    const auto with = [&good](auto change) {
      ConverterRunEnd end = good;
      change(end);
      return end;
    };
    QTest::newRow("finished") << good << int(Outcome::Finished) << int(Cause::None);
    QTest::newRow("closing") << with([](auto &e) { e.bClosing = true; e.bStopped = true; }) << int(Outcome::Closing)
                             << int(Cause::None);
    QTest::newRow("stopped, even with an error") << with([](auto &e) { e.bStopped = true; e.oOutput = "error{|}x"; })
                                                 << int(Outcome::Stopped) << int(Cause::ErrorLine);
    QTest::newRow("page stopped") << with([](auto &e) { e.bPageStopped = true; e.bNormalExit = false; })
                                  << int(Outcome::PageStopped) << int(Cause::Crashed);
    QTest::newRow("crash") << with([](auto &e) { e.bNormalExit = false; }) << int(Outcome::Failed)
                           << int(Cause::Crashed);
    QTest::newRow("non-zero exit") << with([](auto &e) { e.iExitCode = 1; }) << int(Outcome::Failed)
                                   << int(Cause::ExitStatus);
    QTest::newRow("no output") << with([](auto &e) { e.oOutput = " \n"; }) << int(Outcome::Failed)
                               << int(Cause::NoOutput);
    QTest::newRow("error line inside a chunk")
      << with([](auto &e) { e.oOutput = "ffmpeg: 1/2\nERROR{|}disk full\ndone"; }) << int(Outcome::Failed)
      << int(Cause::ErrorLine);
    QTest::newRow("error later in a line does not count")
      << with([](auto &e) { e.oOutput = "done, no error\n error{|}indented"; }) << int(Outcome::Finished)
      << int(Cause::None);
    QTest::newRow("output no MP4") << with([](auto &e) { e.bOutputIsMp4 = false; }) << int(Outcome::Failed)
                                   << int(Cause::NotMp4);
    QTest::newRow("not imported") << with([](auto &e) { e.bImported = false; }) << int(Outcome::Failed)
                                  << int(Cause::NotImported);
  }

  void choose()
  {
    QFETCH(ConverterRunEnd, end);
    QFETCH(int, outcome);
    QCOMPARE(int(ConversionOutcome::Choose(end)), outcome);
    QFETCH(int, cause);
    QCOMPARE(int(ConversionOutcome::FailureCause(end)), cause);
  }

  void mp4_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isMp4");
    QTest::newRow("ftyp then moov") << box("ftyp") + box("mdat") + box("moov") << true;
    QTest::newRow("moov first after ftyp") << box("ftyp") + box("moov") << true;
    QTest::newRow("no moov") << box("ftyp") + box("mdat") << false;
    QTest::newRow("moov without ftyp first") << box("mdat") + box("ftyp") + box("moov") << false;
    QTest::newRow("cut short") << box("ftyp") + box("moov").left(6) << false;
    QTest::newRow("text") << QByteArray("error{|}nothing here") << false;
    QTest::newRow("empty") << QByteArray() << false;
  }

  void mp4()
  {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.m4v"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QFETCH(bool, isMp4);
    QCOMPARE(Mp4Check::IsMp4(path), isMp4);
  }

  void mp4MissingFile() { QVERIFY(!Mp4Check::IsMp4(QStringLiteral("/nonexistent/out.m4v"))); }
};

QUOR_TEST_MAIN(TestConversionOutcome)
#include "tst_ConversionOutcome.moc"
