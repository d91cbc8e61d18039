// Which saved file of a helper's answer the Download page believes: only the
// file it asked for, existing as a regular file; and which subtitle ids it
// hands to the helper.
#include "common/TestMain.h"

#include "download/DownloadRequests.h"
#include "download/DownloadSaveCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using DownloadSaveCheck::Asked;

// Tests DownloadSaveCheck::Accept and DownloadRequests::IsSubtitleId. Every Accept row works on
// real entries in one temporary folder, which is built once before the first row runs.
class tst_DownloadSaveCheck : public QObject
{
  Q_OBJECT

private slots:
  // Builds the entries the rows need. These are empty files, including names with an LF, a CR LF
  // pair and the "{|}" sequence, a folder named like a subtitle, and a symbolic link. Movie.de.srt
  // is never created, so the "not written" row names a file that does not exist.
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    // Makes "Folder.srt" a directory, so the "get: a folder" row names an existing path that is
    // not a regular file.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Folder.srt")));
    for (const char *name : {"Movie.mkv", "Movie.srt", "Movie.en.srt", "Movie.txt", "Other.srt", "Line\nEnd.mkv",
                             "Line\nEnd.srt", "Asked.de.srt", "Cr\r\nLf.mkv", "Cr\r\nLf.srt", "Odd{|}Movie.mkv",
                             "Odd{|}Movie.en.srt"}) {
      QFile file(dir.filePath(QString::fromUtf8(name)));
      // Opening for writing creates an empty file, and the QFile destructor closes it at the end
      // of each pass.
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Movie.fr.srt becomes a link to Other.srt. Its name fits the video and its target exists, yet
    // the "best: a link" row expects it to be refused.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Other.srt")), dir.filePath(QStringLiteral("Movie.fr.srt"))));
  }

  // The columns are get, asked, named and taken. When get is true, asked is the exact subtitle
  // path that was requested; when false, asked is the video and Accept may take a subtitle beside
  // it. named is what the helper reports, and taken is the expected accepted path, empty when
  // Accept refuses.
  void accept_data()
  {
    QTest::addColumn<bool>("get");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("taken");
    const QString movie = dir.filePath(QStringLiteral("Movie.mkv"));
    // In "best" rows an accepted name has the video's base name "Movie" and ends in .srt, with or
    // without a language part.
    QTest::newRow("best: the video's name") << false << movie << p("Movie.srt") << p("Movie.srt");
    QTest::newRow("best: with a language") << false << movie << p("Movie.en.srt") << p("Movie.en.srt");
    QTest::newRow("best: another file of the system") << false << movie << "/etc/passwd" << "";
    QTest::newRow("best: another name") << false << movie << p("Other.srt") << "";
    QTest::newRow("best: no subtitle") << false << movie << p("Movie.txt") << "";
    QTest::newRow("best: not written") << false << movie << p("Movie.de.srt") << "";
    QTest::newRow("best: a link") << false << movie << p("Movie.fr.srt") << "";
    QTest::newRow("best: nothing named") << false << movie << "" << "";
    // The helper reported a space where the real name holds a line feed. The expected result is
    // the name that exists on disk, not the reported one.
    QTest::newRow("best: a line end blanked") << false << p("Line\nEnd.mkv") << p("Line End.srt") << p("Line\nEnd.srt");
    QTest::newRow("get: the path sent") << true << p("Asked.de.srt") << p("Asked.de.srt") << p("Asked.de.srt");
    QTest::newRow("get: another path") << true << p("Asked.de.srt") << p("Movie.srt") << "";
    QTest::newRow("get: a folder") << true << p("Folder.srt") << p("Folder.srt") << "";
    QTest::newRow("get: a line end blanked") << true << p("Line\nEnd.srt") << p("Line End.srt") << p("Line\nEnd.srt");
    // The helpers blank a CR and an LF one by one: a CR LF pair is two blanks.
    QTest::newRow("best: CR LF blanked") << false << p("Cr\r\nLf.mkv") << p("Cr  Lf.srt") << p("Cr\r\nLf.srt");
    QTest::newRow("get: CR LF blanked") << true << p("Cr\r\nLf.srt") << p("Cr  Lf.srt") << p("Cr\r\nLf.srt");
    // Other helpers write them otherwise: spaced out, dropped, one blank for a pair.
    const QString odd = p("Odd{|}Movie.en.srt");
    // These rows rely on "{|}", which accept() passes to Accept as its third argument.
    QTest::newRow("best: delimiter spaced") << false << p("Odd{|}Movie.mkv") << p("Odd{ | }Movie.en.srt") << odd;
    QTest::newRow("best: delimiter dropped") << false << p("Odd{|}Movie.mkv") << p("OddMovie.en.srt") << odd;
    QTest::newRow("best: CR LF as one blank") << false << p("Cr\r\nLf.mkv") << p("Cr Lf.srt") << p("Cr\r\nLf.srt");
    QTest::newRow("get: delimiter spaced") << true << odd << p("Odd{ | }Movie.en.srt") << odd;
    QTest::newRow("get: delimiter dropped") << true << odd << p("OddMovie.en.srt") << odd;
    QTest::newRow("get: CR LF dropped") << true << p("Cr\r\nLf.srt") << p("CrLf.srt") << p("Cr\r\nLf.srt");
    // What stands for them never holds a folder's separator, nor other text.
    QTest::newRow("get: a folder in their place") << true << odd << p("Odd/Movie.en.srt") << "";
    QTest::newRow("get: other letters around them") << true << odd << p("Odd Movie.de.srt") << "";
  }

  void accept()
  {
    QFETCH(bool, get);
    QFETCH(QString, asked);
    QFETCH(QString, named);
    QFETCH(QString, taken);
    // Accept receives the request as Asked{get, asked}, the reported name and the sequence that
    // helpers may write differently.
    const DownloadSaveCheck::Verdict verdict = DownloadSaveCheck::Accept(Asked{get, asked}, named, QStringLiteral("{|}"));
    QCOMPARE(verdict.sPath, taken);
    // A reason must be empty exactly when a path was taken or nothing was named. For example,
    // "best: another name" takes nothing from a non-empty name, so it needs a reason; "best:
    // nothing named" needs none.
    QCOMPARE(verdict.sReason.isEmpty(), !taken.isEmpty() || named.isEmpty());
  }

  void subtitleIds_data()
  {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("sent");
    QTest::newRow("digits") << "1954321" << true;
    QTest::newRow("an option") << "-o" << false;
    QTest::newRow("negative") << "-12" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank inside") << "12 3" << false;
    // Digits of another script are not accepted as an id.
    QTest::newRow("other digits") << QStringLiteral("١٢٣") << false;
  }

  void subtitleIds()
  {
    QFETCH(QString, id);
    QFETCH(bool, sent);
    QCOMPARE(DownloadRequests::IsSubtitleId(id), sent);
  }

private:
  // Builds an absolute path inside the temporary folder from a UTF-8 name, so names holding line
  // ends reach the file system unchanged.
  QString p(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

  // Removed with its contents when the test object is destroyed; initTestCase checks that it was
  // created.
  QTemporaryDir dir;
};

QUOR_TEST_MAIN(tst_DownloadSaveCheck)
#include "tst_DownloadSaveCheck.moc"
