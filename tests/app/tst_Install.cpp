// The installation: `cmake --install` of the build tree into a temporary
// prefix lays out the executable, its helpers in the library folder, the
// launcher entry and the icons; the entry is valid and names a MIME type for
// every video and subtitle extension the application accepts; and the
// installed program, started with a video, finds its installed helpers.
#include "common/TestMain.h"
#include "tools/QuorosHarness.h"

#include "state/DropTypes.h"

#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

class tst_Install : public QObject
{
  Q_OBJECT

  QTemporaryDir m_prefix;

  QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

  static QString entryPath() { return QStringLiteral("share/applications/quorlight.desktop"); }

  // The entry's MIME types, from its MimeType line.
  QStringList entryMimeTypes() const
  {
    for (const QByteArray &line : QuorosHarness::readFile(installed(entryPath())).split('\n')) {
      if (line.startsWith("MimeType="))
        return QString::fromUtf8(line.mid(9)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_prefix.isValid());
    const QString build = qEnvironmentVariable("QUOR_BUILD_DIR");
    QVERIFY2(!build.isEmpty(), "QUOR_BUILD_DIR is not set");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(qEnvironmentVariable("QUOR_CMAKE", QStringLiteral("cmake")),
                  {QStringLiteral("--install"), build, QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
  }

  void filesAreInPlace_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("program") << "bin/quorlight" << true;
    for (const char *helper : {"quoros", "quorsync", "quorsite"})
      QTest::newRow(helper) << QStringLiteral("lib/quorlight/Helpers/%1").arg(QLatin1String(helper)) << true;
    QTest::newRow("program beside the helpers' folder") << "lib/quorlight/quorlight" << true;
    QTest::newRow("entry") << entryPath() << false;
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/quorlight.svg" << false;
  }

  void filesAreInPlace()
  {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(installed(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    QCOMPARE(file.isExecutable(), executable);
  }

  void iconsAtEverySize_data()
  {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256})
      QTest::addRow("%d", size) << size;
  }

  void iconsAtEverySize()
  {
    QFETCH(int, size);
    const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/quorlight.png").arg(size)));
    QCOMPARE(icon.size(), QSize(size, size));
    // Drawn, not blank: the middle of our icon is opaque.
    QCOMPARE(icon.pixelColor(size / 2, size / 2).alpha(), 255);
  }

  void demoCatalogueIsNotInstalled()
  {
    QDirIterator it(m_prefix.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      QVERIFY2(!it.next().endsWith(QLatin1String(".json")), qPrintable(it.filePath()));
  }

  void entryIsValid()
  {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing (package desktop-file-utils)");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {installed(entryPath())});
    QVERIFY(validate.waitForFinished(30000));
    const QByteArray said = validate.readAll();
    QVERIFY2(validate.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
    QSettings entry(installed(entryPath()), QSettings::IniFormat);
    QCOMPARE(entry.value(QStringLiteral("Desktop Entry/Exec")).toString(), QStringLiteral("quorlight %F"));
    QCOMPARE(entry.value(QStringLiteral("Desktop Entry/Icon")).toString(), QStringLiteral("quorlight"));
  }

  // Every extension of the accepted videos and subtitles that the MIME
  // database knows falls under a type of the entry, and folders are taken.
  void entryOpensEveryAcceptedType()
  {
    DropTypes::Initialize();
    const QStringList types = entryMimeTypes();
    QVERIFY(types.contains(QStringLiteral("inode/directory")));
    const QMimeDatabase mime;
    for (const FileTypePtr &type : DropTypes::pAllFileTypes) {
      if (!type->Name.startsWith(QLatin1String("video/")) && type != DropTypes::Subrip())
        continue;
      for (const QString &extension : type->Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // ".ts" is also Qt Linguist's: one of an extension's types is enough.
        const QList<QMimeType> known = mime.mimeTypesForFileName(QStringLiteral("name") + extension);
        if (known.isEmpty())
          continue;  // no shared type for it (".vfw", ".xvid", ".mqv")
        QVERIFY2(std::any_of(known.begin(), known.end(), [&](const QMimeType &t) { return types.contains(t.name()); }),
                 qPrintable(extension + QStringLiteral(" is ") + known.first().name()));
      }
    }
  }

  void installedProgramFindsItsHelpers()
  {
    QuorosHarness::Fixture harness;
    const QString video = harness.makeVideo(QStringLiteral("Installed.Film.2004.mkv"));
    const QString text = QuorosHarness::srt({QStringLiteral("Found by the installed helper.")});
    const QJsonObject title{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}};
    harness.writeCatalogue(
      {{"anonymousQuota", 50},
       {"titles", QJsonArray{title}},
       {"subtitles", QJsonArray{QuorosHarness::subtitle("7002", "0133093", "eng",
                                                         {QuorosHarness::movieHash(video)}, text)}}});
    QProcessEnvironment env = harness.env();
    env.remove(QStringLiteral("QUORLIGHT_HELPERS"));  // only the installed helpers are there to find
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUOROS_RECORD"), harness.path(QStringLiteral("requests.jsonl")));
    // A private runtime folder: a copy of the application that another test
    // runs must not take the video over.
    QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess app;
    app.setProcessEnvironment(env);
    app.start(installed(QStringLiteral("bin/quorlight")), {video});
    QVERIFY(app.waitForStarted(20000));
    const QString saved = harness.path(QStringLiteral("Installed.Film.2004.srt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(saved), 60000);
    QCOMPARE(QString::fromUtf8(QuorosHarness::readFile(saved)), text);
    QVERIFY(QuorosHarness::readFile(harness.path(QStringLiteral("requests.jsonl"))).contains("getbest"));
    app.kill();
    app.waitForFinished(10000);
  }
};

QUOR_TEST_MAIN(tst_Install)
#include "tst_Install.moc"
