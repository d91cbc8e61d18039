// The accepted file types and how drop targets and dialogs match files to them.
#include "common/TestMain.h"

#include "state/DropTypes.h"

// Slots run in declaration order. beforeInitialize must come first, and every slot after
// afterInitialize relies on the Initialize call made there, since no initTestCase makes it.
class TestDropTypes : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  // Creates an empty file under m_dir and returns its path. A failed open is not checked, so the
  // path is returned either way.
  QString file(const QString &name)
  {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    return path;
  }

private slots:
  void beforeInitialize()
  {
    // Before Initialize the type pointers are null, while All() already holds the full list of
    // type names: 194 characters joined by ';'.
    QVERIFY(!DropTypes::Subrip());
    QVERIFY(!DropTypes::Jpeg());
    QCOMPARE(DropTypes::All().size(), 194);
    QVERIFY(DropTypes::All().startsWith(QStringLiteral("application/x-subrip;special/folder;video/avi;")));
  }

  void afterInitialize()
  {
    DropTypes::Initialize();
    QStringList names;
    // Every type in pAllFileTypes comes out imported and with an empty MimeType. Their names
    // joined by ';' must give All() exactly, in the same order.
    for (const FileTypePtr &type : DropTypes::pAllFileTypes) {
      names.append(type->Name);
      QVERIFY(type->Imported);
      QVERIFY(type->MimeType.isEmpty());
    }
    QCOMPARE(names.join(QLatin1Char(';')), DropTypes::All());
    QCOMPARE(DropTypes::Subrip(), DropTypes::Subrip());
    QCOMPARE(DropTypes::Subrip()->MacType, QStringLiteral("srt"));
    QCOMPARE(DropTypes::VideoXM4v()->MacType, QStringLiteral("M4V "));
    QCOMPARE(DropTypes::VideoAvi()->Extensions, QStringLiteral(".avi;.vfw;.avi"));
    // The Jpeg list holds "jpeg" without a dot; joiningAndPatterns shows it still yields "*.jpeg".
    QCOMPARE(DropTypes::Jpeg()->Extensions, QStringLiteral("jpeg;.jpg"));
    QCOMPARE(DropTypes::VideoQuicktime()->UTI, QStringLiteral("com.apple.quicktime-movie"));
    QCOMPARE(DropTypes::Png()->ConformsTo, QStringLiteral("public.image"));
    QVERIFY(DropTypes::VideoMkv()->MacCreator.isEmpty());
    QCOMPARE(FileTypeRegistry::Registered().size(), 15);
  }

  void typeOfAFile_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<bool>("isVideo");
    QTest::newRow("avi, upper case") << "Movie.AVI" << "video/x-msvideo" << true << true;
    QTest::newRow("avi in the avi type") << "movie.avi" << "video/avi" << true << true;
    QTest::newRow("transport stream") << "show.ts" << DropTypes::AllVideos() << true << true;
    QTest::newRow("jpeg without a dot in its list") << "cover.jpeg" << "image/jpeg" << true << false;
    QTest::newRow("png passes the drop target") << "poster.png" << DropTypes::All() << true << false;
    QTest::newRow("png is no subtitle") << "poster.png" << "application/x-subrip" << false << false;
    QTest::newRow("subtitle") << "movie.en.srt" << "application/x-subrip" << true << false;
    QTest::newRow("unknown") << "notes.txt" << DropTypes::All() << false << false;
  }

  void typeOfAFile()
  {
    QFETCH(QString, name);
    QFETCH(QString, accepted);
    QFETCH(bool, accepts);
    QFETCH(bool, isVideo);
    const QString path = file(name);
    // accepted is a ';'-joined list of type names. "Movie.AVI" passes "video/x-msvideo", so the
    // extension match ignores letter case.
    QCOMPARE(FileTypeRegistry::Accepts(accepted, path), accepts);
    // The watched-folder rule: a registered name in All that is no folder, picture or subtitle.
    const QString type = FileTypeRegistry::TypeNameOf(path);
    const QStringList notVideos{"special/folder", "image/jpeg", "image/png", "application/x-subrip"};
    const bool video = !type.isEmpty() && DropTypes::All().split(QLatin1Char(';')).contains(type) && !notVideos.contains(type);
    QCOMPARE(video, isVideo);
  }

  void folders()
  {
    QVERIFY(FileTypeRegistry::Accepts(DropTypes::All(), m_dir.path()));
    // A folder's type is "special/folder", which All() lists and AllVideos() does not, so only
    // All() accepts it.
    QCOMPARE(FileTypeRegistry::TypeNameOf(m_dir.path()), QStringLiteral("special/folder"));
    QVERIFY(!FileTypeRegistry::Accepts(DropTypes::AllVideos(), m_dir.path()));
  }

  void joiningAndPatterns()
  {
    // Adding two types, or a type and a string, yields the ';'-joined string of their names, the
    // same form as All().
    QCOMPARE(DropTypes::Png() + DropTypes::Jpeg(), QStringLiteral("image/png;image/jpeg"));
    QCOMPARE(DropTypes::Subrip() + QStringLiteral(";video/mp4"), QStringLiteral("application/x-subrip;video/mp4"));
    QCOMPARE(FileTypeRegistry::Patterns(DropTypes::Subrip()->toString()), QStringList{QStringLiteral("*.srt")});
    // Png and Jpeg give one pattern per listed extension, in list order. All video types together
    // give 15 patterns.
    QCOMPARE(FileTypeRegistry::Patterns(DropTypes::Png() + DropTypes::Jpeg()),
             (QStringList{"*.png", "*.jpeg", "*.jpg"}));
    QCOMPARE(FileTypeRegistry::Patterns(DropTypes::AllVideos()).size(), 15);
  }
};

QUOR_TEST_MAIN(TestDropTypes)
#include "tst_droptypes.moc"
