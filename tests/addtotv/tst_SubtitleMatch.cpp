// The rules that tie subtitle files to a queued video: the language a name
// carries, the record a file starts with, which names match a video, and
// the subtitle files of a folder.
#include "addtotv/SubtitleMatch.h"
#include "common/TestMain.h"
#include "i18n/LangCatalogue.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class tst_SubtitleMatch : public QObject
{
  Q_OBJECT

private slots:
  // Set up once before every test; the language rows rely on the catalogue's codes, such as "de"
  // being known and "zz" not.
  void initTestCase()
  {
    DropTypes::Initialize();
    LangCatalogue::InitLanguages();
  }

  void langFromName_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("code");
    // The code is the file name's second extension, taken only when it has two letters and the
    // catalogue knows it.
    QTest::newRow("two-letter code") << "/v/Film.de.srt"
                                     << "de";
    QTest::newRow("letter case kept") << "/v/Film.DE.srt"
                                      << "DE";
    QTest::newRow("single extension") << "/v/Film.srt"
                                      << "";
    QTest::newRow("three letters") << "/v/Film.eng.srt"
                                   << "";
    // "zz" has the right length but is not in the catalogue, so no code is given.
    QTest::newRow("unknown code") << "/v/Film.zz.srt"
                                  << "";
    // Only the file name is read, so a dot in a folder name gives no code.
    QTest::newRow("dot in the folder only") << "/v/a.de/Film.srt"
                                            << "";
    QTest::newRow("no extension") << "/v/Film"
                                  << "";
  }
  void langFromName()
  {
    QFETCH(QString, path);
    QFETCH(QString, code);
    QCOMPARE(SubtitleMatch::LangFromName(path), code);
  }

  // A name with a language has every field from the catalogue; one without
  // waits for detection under "...".
  void newRecord()
  {
    // A known code fills both code forms, the name and the default encoding from the Globals
    // tables; the loading status starts at 0 and the content is empty.
    const structMetaDataSubs german = SubtitleMatch::NewRecord("/v/Film.de.srt", "/v/Film.mkv");
    QCOMPARE(german.oSubFile, QStringLiteral("/v/Film.de.srt"));
    QCOMPARE(german.oVidFile, QStringLiteral("/v/Film.mkv"));
    QVERIFY(german.bHasLanguage);
    QCOMPARE(german.sLang639_1, QStringLiteral("de"));
    QCOMPARE(german.sLang639_2, QStringLiteral("ger"));
    // The name comes from the global table, and the next check makes sure the table held one.
    QCOMPARE(german.sLangName, Globals::dicGlbSupportedLangs639_1ToName.value("de"));
    QVERIFY(!german.sLangName.isEmpty());
    QCOMPARE(german.sDefaultLangEncoding, Globals::dicGlbSupportedLangsDefaultsMapping.value("de"));
    QCOMPARE(german.iSubsLoadingStatus, 0);
    QVERIFY(german.sContent.isEmpty());

    const structMetaDataSubs unknown = SubtitleMatch::NewRecord("/v/Film.eng.srt", "/v/Film.mkv");
    QVERIFY(!unknown.bHasLanguage);
    QVERIFY(unknown.sLang639_1.isEmpty() && unknown.sLang639_2.isEmpty() && unknown.sDefaultLangEncoding.isEmpty());
    QCOMPARE(unknown.sLangName, QStringLiteral("..."));
  }

  void matches_data()
  {
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("video");
    QTest::addColumn<bool>("match");
    QTest::newRow("same name") << "/v/Name.srt"
                               << "/v/Name.mkv" << true;
    // Base names are compared without regard to case after one two-letter suffix is dropped,
    // whether or not the catalogue knows it; a three-letter suffix or any other name does not
    // match.
    QTest::newRow("two-letter suffix") << "/v/Name.de.srt"
                                       << "/v/Name.mkv" << true;
    QTest::newRow("unknown two-letter suffix") << "/v/Name.zz.srt"
                                               << "/v/Name.mkv" << true;
    QTest::newRow("letter case") << "/v/NAME.En.SRT"
                                 << "/v/name.mp4" << true;
    QTest::newRow("three-letter suffix") << "/v/Name.eng.srt"
                                         << "/v/Name.mkv" << false;
    QTest::newRow("other name") << "/v/Other.srt"
                                << "/v/Name.mkv" << false;
    QTest::newRow("longer name") << "/v/Name 2.srt"
                                 << "/v/Name.mkv" << false;
    // The folders must be the same and are compared with case, so "/V" and "/v" differ.
    QTest::newRow("other folder") << "/w/Name.srt"
                                  << "/v/Name.mkv" << false;
    QTest::newRow("folder differing in case") << "/V/Name.srt"
                                              << "/v/Name.mkv" << false;
    // Only the last two-letter part is dropped, so a dot inside the video's own name is kept.
    QTest::newRow("video name with a dot") << "/v/Name.part1.de.srt"
                                           << "/v/Name.part1.mkv" << true;
  }
  void matches()
  {
    QFETCH(QString, subtitle);
    QFETCH(QString, video);
    QFETCH(bool, match);
    QCOMPARE(SubtitleMatch::Matches(subtitle, video), match);
  }

  // Only the folder's own subtitle files: no subfolder, hidden file or video.
  // A link to a subtitle file counts by its own name, as a file of the
  // folder; a link to a folder or to nothing does not.
  void subtitlesIn()
  {
    // The temporary folder and all it holds are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QStringList names{"b.srt", "a.de.srt", ".hidden.srt", "movie.mkv", "notes.txt"};
    for (const QString &name : names) {
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder named like a subtitle file must not be listed.
    QVERIFY(QDir(dir.path()).mkpath("sub.srt"));
    QVERIFY(QDir(dir.path()).mkpath("inner"));
    QFile inner(dir.filePath("inner/c.srt"));
    QVERIFY(inner.open(QIODevice::WriteOnly));
    // c.en.srt links to a real subtitle in the subfolder and must be listed under the link's own
    // path, not the target's.
    QVERIFY(QFile::link(dir.filePath("inner/c.srt"), dir.filePath("c.en.srt")));
    // A link to a folder and the dangling link on the next line must both be left out.
    QVERIFY(QFile::link(dir.filePath("inner"), dir.filePath("folder.srt")));
    QVERIFY(QFile::link(dir.filePath("gone.srt"), dir.filePath("dangling.srt")));
    // The list holds full paths in name order, with no hidden, video, text or subfolder file.
    QCOMPARE(SubtitleMatch::SubtitlesIn(dir.path()),
             (QStringList{dir.filePath("a.de.srt"), dir.filePath("b.srt"), dir.filePath("c.en.srt")}));
  }
};

QUOR_TEST_MAIN(tst_SubtitleMatch)
#include "tst_SubtitleMatch.moc"
