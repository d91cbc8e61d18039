// The Trash of the user's data home: made when missing, with an info file
// for each item that names where it came from (byte for byte), distinct
// names for items of one name, and nothing moved anywhere else, least of
// all into the working folder, when no Trash can be had.
#include "common/TestMain.h"
#include "platform/FreedesktopTrash.h"

#include <QDateTime>

namespace {

QByteArray ReadAll(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("1\n00:00:01,000 --> 00:00:02,000\nHi\n") > 0;
}

} // namespace

class tst_FreedesktopTrash : public QObject
{
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_work;
  QString m_oldCurrent;

  QString Path(const QString &name) const { return m_dir->filePath(name); }

  // The working folder is left as it was: no files/ or info/ in it.
  void VerifyWorkingFolderUntouched() const
  {
    QCOMPARE(QDir(m_work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
  }

private slots:
  void init()
  {
    m_dir = std::make_unique<QTemporaryDir>();
    m_work = Path(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(m_work));
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work));
  }

  void cleanup()
  {
    QDir::setCurrent(m_oldCurrent);
    m_dir.reset();
  }

  // A data home that does not exist yet gets its Trash; each item has an
  // info file with its own path and the time, and a second item of the same
  // name does not replace the first.
  void movesIntoTheDataHomesTrash()
  {
    const QString home = Path(QStringLiteral("fresh/share"));
    FreedesktopTrash trash(home);
    QVERIFY(QDir().mkpath(Path(QStringLiteral("a"))));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("b c"))));
    const QString first = Path(QStringLiteral("a/movie.en.srt"));
    const QString second = Path(QStringLiteral("b c/movie.en.srt"));
    QVERIFY(Write(first) && Write(second));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    QVERIFY(trash.moveToTrash(first));
    QVERIFY(trash.moveToTrash(QStringLiteral("../b c/movie.en.srt"))); // named from the working folder
    QVERIFY(!QFileInfo::exists(first) && !QFileInfo::exists(second));

    const QString bin = home + QStringLiteral("/Trash");
    QCOMPARE(QDir(bin + QStringLiteral("/files")).entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("movie.en 2.srt"), QStringLiteral("movie.en.srt")}));
    QCOMPARE(QFileInfo(bin).permissions() & 0x0077, QFileDevice::Permissions());
    const QByteArray info = ReadAll(bin + QStringLiteral("/info/movie.en 2.srt.trashinfo"));
    const QList<QByteArray> lines = info.split('\n');
    QCOMPARE(lines.value(0), QByteArray("[Trash Info]"));
    QCOMPARE(lines.value(1), "Path=" + QFile::encodeName(second).toPercentEncoding("/"));
    QVERIFY2(lines.value(1).contains("/b%20c/"), info.constData());
    QVERIFY(lines.value(2).startsWith("DeletionDate="));
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(lines.value(2).mid(13)), Qt::ISODate);
    QVERIFY2(when >= before && when <= QDateTime::currentDateTime().addSecs(1), info.constData());
    QCOMPARE(ReadAll(bin + QStringLiteral("/files/movie.en 2.srt")).left(1), QByteArray("1"));
    VerifyWorkingFolderUntouched();
  }

  // A name beyond ASCII keeps its bytes, and its info file names it by its
  // bytes, escaped; a folder goes as a whole.
  void namesAreKeptByteForByte()
  {
    const QString home = Path(QStringLiteral("share"));
    FreedesktopTrash trash(home);
    const QString name = QStringLiteral("Caf\u00E9 #1.srt");
    QVERIFY(Write(Path(name)));
    QVERIFY(trash.moveToTrash(Path(name)));
    QVERIFY(QFileInfo::exists(home + QStringLiteral("/Trash/files/") + name));
    const QByteArray info = ReadAll(home + QStringLiteral("/Trash/info/") + name + QStringLiteral(".trashinfo"));
    QVERIFY2(info.contains("/Caf%C3%A9%20%231.srt\n"), info.constData());

    QVERIFY(QDir().mkpath(Path(QStringLiteral("Season 1/extras"))));
    QVERIFY(trash.moveToTrash(Path(QStringLiteral("Season 1"))));
    QVERIFY(QFileInfo(home + QStringLiteral("/Trash/files/Season 1/extras")).isDir());
    QCOMPARE(trash.trash(Path(QStringLiteral("Season 1"))), Trash::Result::NotMoved); // no longer there
    VerifyWorkingFolderUntouched();
  }

  // Where the data home cannot be made (it would lie under a file), no
  // Trash can be had: the item stays, and nothing is made anywhere.
  void noTrashMovesNothing()
  {
    const QString blocker = Path(QStringLiteral("blocker"));
    QVERIFY(Write(blocker));
    FreedesktopTrash trash(blocker + QStringLiteral("/share"));
    const QString video = Path(QStringLiteral("work-video.mkv"));
    QVERIFY(Write(video));
    QCOMPARE(trash.trash(video), Trash::Result::NoTrash);
    QVERIFY(QFileInfo::exists(video));
    VerifyWorkingFolderUntouched();
  }
};

QUOR_TEST_MAIN(tst_FreedesktopTrash)
#include "tst_FreedesktopTrash.moc"
