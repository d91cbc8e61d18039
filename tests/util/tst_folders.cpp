// The temporary and cache folders: names, privacy, deletion and purging.
#include "common/TestFiles.h"
#include "common/TestMain.h"

#include "state/Globals.h"
#include "util/MethodsTools.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace MethodsTools;

namespace {

using TestSupport::writeFile;

// Creates a symbolic link at link that points to target. A failure aborts the whole run, because
// every later check would then be about a link that is not there.
void makeLink(const QString &target, const QString &link, qint64 ageHours = 0)
{
  if (!QFile::link(target, link))
    qFatal("cannot link %s", qPrintable(link));
  // Backdates the link by ageHours. purgeKeepsYoungFiles needs a link aged 30 hours to count as
  // older than its 24-hour limit.
  TestSupport::setAge(link, ageHours);
}

// Uses lstat, so a link reports its own mode and not its target's. The 07777 mask drops the file
// type and keeps the permission, setuid, setgid and sticky bits. A missing path gives -1, so a
// comparison with 0700 also fails when the folder was never made.
int modeOf(const QString &path)
{
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Makes one file impossible to delete, even for root: the immutable flag
// where the file system has it, else a folder without write permission.
class Undeletable
{
public:
  // Tries the immutable flag first. This needs a file system that supports the flags ioctls and
  // the right to set them. If open fails, fd is -1 and no flag is tried.
  explicit Undeletable(const QString &file) : m_file(file)
  {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    int flags = 0;
    // Reads the current flags and ORs the immutable bit into them, so that the file's other flags
    // stay as they were.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0)
      ::close(fd);
    // The fallback is used only when not root, because root ignores a folder's missing write
    // permission. Root on a file system without the flag therefore ends with works() false.
    if (!m_immutable && ::geteuid() != 0) {
      // Removing a name needs write permission on the folder that holds it, so the parent is
      // locked. Mode 0500 keeps read and search, so the file can still be seen.
      m_lockedFolder = QFileInfo(file).absolutePath();
      ::chmod(QFile::encodeName(m_lockedFolder).constData(), 0500);
    }
  }
  // Undoes the lock so that QTemporaryDir can remove the tree afterwards. Only the immutable bit
  // is cleared, and the other flags are written back unchanged.
  ~Undeletable()
  {
    if (m_immutable) {
      const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0)
        ::close(fd);
    }
    // Gives the owner 0700 back, which is enough to delete the folder's contents.
    if (!m_lockedFolder.isEmpty())
      ::chmod(QFile::encodeName(m_lockedFolder).constData(), 0700);
  }
  // False when neither way took hold, and the caller must then skip.
  bool works() const { return m_immutable || !m_lockedFolder.isEmpty(); }

private:
  QString m_file;
  QString m_lockedFolder;
  bool m_immutable = false;
};

} // namespace

class TestFolders : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void foldersAreNamedAfterTheBuildInAPrivateBase();
  void createTakesOverAndRecreates();
  void baseThatIsNotOursIsNeverUsed();
  void folderThatCannotBeMadePrivateIsNeverUsed_data();
  void folderThatCannotBeMadePrivateIsNeverUsed();
  void deletingNothingGivesZero();
  void deleteRemovesTreeButNeverFollowsLinks();
  void folderGivenAsLinkIsLeftAlone();
  void purgeKeepsYoungFiles();
  void purgeOfEverythingRemovesFolder();
  void errorsStopOrGoOn_data();
  void errorsStopOrGoOn();

private:
  QString m_work;  // a scratch folder of each test
  QString m_outside; // what links point at: must survive every deletion
  // Replaced in every init(), so each test and each data row gets a fresh root. Deleting the
  // previous QTemporaryDir removes its tree.
  QScopedPointer<QTemporaryDir> m_dir;
};

// Both globals are cleared so that no test sees a folder set by the one before it. m_work is only
// named here, never created.
void TestFolders::init()
{
  Globals::fiGlbTempFolder.clear();
  Globals::fiGlbCacheFolder.clear();
  m_dir.reset(new QTemporaryDir);
  m_work = m_dir->filePath("work");
  m_outside = m_dir->filePath("outside");
  // The outside files are 48 hours old, so any purge or delete that followed a link into them
  // would remove them.
  writeFile(m_outside + "/keep.txt", 48);
  writeFile(m_outside + "/inner/keep.txt", 48);
}

void TestFolders::foldersAreNamedAfterTheBuildInAPrivateBase()
{
  // The base lives in the real cache location, not in m_dir, so it persists between tests. Later
  // tests clean it up themselves.
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/quorlight";
  QCOMPARE(TempFolderItem(), base + "/com.quorlight.quorlight.667.temp");
  QCOMPARE(CacheFolderItem(), base + "/com.quorlight.quorlight.667.cache");
  // Merely asking for the name is expected to create the base and make it private.
  QCOMPARE(modeOf(base), 0700);
  QVERIFY(!QFileInfo::exists(TempFolderItem())); // named, not created

  // A base of ours with wider rights is closed again.
  QVERIFY(QFile::setPermissions(base, QFileDevice::Permissions(0x7755)));
  QCOMPARE(TempFolderItem(), base + "/com.quorlight.quorlight.667.temp");
  QCOMPARE(modeOf(base), 0700);
}

void TestFolders::createTakesOverAndRecreates()
{
  TempFolderCreate();
  CacheFolderCreate();
  QCOMPARE(Globals::fiGlbTempFolder, TempFolderItem());
  QCOMPARE(Globals::fiGlbCacheFolder, CacheFolderItem());
  QCOMPARE(modeOf(Globals::fiGlbTempFolder), 0700);
  QCOMPARE(modeOf(Globals::fiGlbCacheFolder), 0700);

  writeFile(Globals::fiGlbTempFolder + "/job.json");
  TempFolderCreate();
  QVERIFY(QFileInfo::exists(Globals::fiGlbTempFolder + "/job.json"));

  // Returns 0 on success. The second argument is whether to go on after errors, as
  // errorsStopOrGoOn shows.
  QCOMPARE(TempFolderDelete(Globals::fiGlbTempFolder, true), 0);
  QVERIFY(!QFileInfo::exists(TempFolderItem()));
  TempFolderCreate();
  QVERIFY(QFileInfo(Globals::fiGlbTempFolder).isDir());
  QCOMPARE(TempFolderDelete(Globals::fiGlbTempFolder, true), 0);
  // An age limit of 0 hours makes every file old enough, so the whole cache folder goes.
  QCOMPARE(CacheFolderDelete(Globals::fiGlbCacheFolder, true, 0), 0);
}

void TestFolders::baseThatIsNotOursIsNeverUsed()
{
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/quorlight";
  // Clears whatever earlier tests left in the base, so that a link can take its name.
  QCOMPARE(TempFolderDelete(base, true), 0);
  makeLink(m_outside, base);
  // Once the base is a link, no name is given at all.
  QCOMPARE(TempFolderItem(), QString());
  // Declares the warning as expected. QTest also fails the test if the warning never comes.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("temp folder .* cannot be made private"));
  QVERIFY(!TempFolderCreate());
  QCOMPARE(Globals::fiGlbTempFolder, QString());
  // Nothing may be created through the link, inside the folder it points at.
  QVERIFY(!QFileInfo::exists(m_outside + "/com.quorlight.quorlight.667.temp"));
  // Removes only the link; m_outside stays.
  QVERIFY(QFile::remove(base));

  // Only root can chown a folder to another user, so this half runs only as root.
  if (::geteuid() == 0) {
    QVERIFY(QDir().mkpath(base));
    // User id 65534 is not 0, so the base becomes a real folder owned by someone other than the
    // test's root user.
    QCOMPARE(::chown(QFile::encodeName(base).constData(), 65534, 65534), 0);
    QCOMPARE(CacheFolderItem(), QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cache folder .* cannot be made private"));
    QVERIFY(!CacheFolderCreate());
    QCOMPARE(Globals::fiGlbCacheFolder, QString());
    QVERIFY(QDir(base).isEmpty());
    QVERIFY(QDir().rmdir(base));
  }
}

// Six rows: temp and cache, each with a link to a folder, a link to a file, and a plain file.
void TestFolders::folderThatCannotBeMadePrivateIsNeverUsed_data()
{
  QTest::addColumn<bool>("temp");
  QTest::addColumn<QString>("occupant");
  for (const bool temp : {true, false}) {
    const char *which = temp ? "temp" : "cache";
    for (const char *occupant : {"link to a folder", "link to a file", "file"})
      QTest::addRow("%s: %s", which, occupant) << temp << QString::fromLatin1(occupant);
  }
}

// The folder's name is taken by something that is no private folder: the
// global is cleared (also when it named the folder before), a warning says
// so, and the thing is left as it was.
void TestFolders::folderThatCannotBeMadePrivateIsNeverUsed()
{
  QFETCH(bool, temp);
  QFETCH(QString, occupant);
  // The name is taken while the base is still sound, before anything occupies it.
  const QString item = temp ? TempFolderItem() : CacheFolderItem();
  // A reference, so that the same checks work on whichever global the row is about.
  QString &global = temp ? Globals::fiGlbTempFolder : Globals::fiGlbCacheFolder;
  // Creating first puts the name in the global, so the later check proves it is cleared, not just
  // never set.
  QVERIFY(temp ? TempFolderCreate() : CacheFolderCreate());
  QCOMPARE(global, item);
  // TempFolderDelete removes the cache folder too. This frees the name for the occupant.
  QCOMPARE(TempFolderDelete(item, true), 0);
  if (occupant == QLatin1String("file"))
    writeFile(item);
  else
    makeLink(occupant.endsWith(QLatin1String("folder")) ? m_outside : m_outside + "/keep.txt", item);

  // Taken before the create attempt, so a chmod that went through a link to make the folder
  // private would show.
  const int outsideMode = modeOf(m_outside);
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be made private"));
  QVERIFY(!(temp ? TempFolderCreate() : CacheFolderCreate()));
  QCOMPARE(global, QString());
  QCOMPARE(QFileInfo(item).isSymLink(), occupant != QLatin1String("file"));
  // entryList sorts by name, so "inner" comes before "keep.txt". Any extra entry would show that
  // something was created through the link.
  QCOMPARE(QDir(m_outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"inner", "keep.txt"}));
  QCOMPARE(modeOf(m_outside), outsideMode);
  // Needed because the base persists: the next row must find the name free. For a link, remove
  // deletes the link and not its target.
  QVERIFY(QFile::remove(item));
}

// An empty path and a missing folder both count as nothing to do, never as an error. This holds
// for both kinds of folder.
void TestFolders::deletingNothingGivesZero()
{
  QCOMPARE(TempFolderDelete(QString(), false), 0);
  QCOMPARE(TempFolderDelete(m_work + "/missing", false), 0);
  QCOMPARE(CacheFolderDelete(QString(), false, 24), 0);
  QCOMPARE(CacheFolderDelete(m_work + "/missing", false, 24), 0);
  QVERIFY(QFileInfo::exists(m_outside + "/keep.txt"));
}

void TestFolders::deleteRemovesTreeButNeverFollowsLinks()
{
  writeFile(m_work + "/a.srt");
  // A dot file, which directory listings skip unless asked, must go as well.
  writeFile(m_work + "/.hidden");
  writeFile(m_work + "/sub/b.srt");
  writeFile(m_work + "/sub/deeper/c.srt");
  makeLink(m_outside, m_work + "/folderLink");
  makeLink(m_outside + "/keep.txt", m_work + "/sub/fileLink");
  makeLink(m_outside + "/inner", m_work + "/sub/deeper/innerLink");
  // A dangling link: QFileInfo::exists is false for it, yet it must still be removed for m_work to
  // disappear.
  makeLink(m_work + "/nowhere", m_work + "/dangling");

  // With goOn false, any error would stop the walk and give a nonzero result.
  QCOMPARE(TempFolderDelete(m_work, false), 0);
  QVERIFY(!QFileInfo::exists(m_work));
  QVERIFY(QFileInfo::exists(m_outside + "/keep.txt"));
  QVERIFY(QFileInfo::exists(m_outside + "/inner/keep.txt"));
}

void TestFolders::folderGivenAsLinkIsLeftAlone()
{
  makeLink(m_outside, m_dir->filePath("linkToOutside"));
  // A folder given as a link to a folder gets a nonzero result from both functions. Neither the
  // link nor its target changes.
  QVERIFY(TempFolderDelete(m_dir->filePath("linkToOutside"), true) != 0);
  QVERIFY(CacheFolderDelete(m_dir->filePath("linkToOutside"), true, 0) != 0);
  QVERIFY(QFileInfo::exists(m_outside + "/keep.txt"));
  QVERIFY(QFileInfo(m_dir->filePath("linkToOutside")).isSymLink());
}

void TestFolders::purgeKeepsYoungFiles()
{
  // Ages in hours around the limit of 24: files aged 25 go and files aged 1 stay.
  writeFile(m_work + "/old.srt", 25);
  writeFile(m_work + "/young.srt", 1);
  writeFile(m_work + "/sub/old.srt", 25);
  writeFile(m_work + "/sub/young.srt", 1);
  writeFile(m_work + "/oldOnly/old.srt", 25);
  // The link is aged 30 hours and points at files aged 48 hours. It must be removed as an entry of
  // its own, without the purge going into its target.
  makeLink(m_outside, m_work + "/oldLink", 30);

  // The test expects a nonzero result when young files keep the folder in place, unlike the zero
  // in purgeOfEverythingRemovesFolder.
  QVERIFY(CacheFolderDelete(m_work, true, 24) != 0);
  QVERIFY(!QFileInfo::exists(m_work + "/old.srt"));
  QVERIFY(!QFileInfo::exists(m_work + "/sub/old.srt"));
  // isSymLink tests the link itself. exists would follow the link to m_outside, which is still
  // there.
  QVERIFY(!QFileInfo(m_work + "/oldLink").isSymLink());
  QVERIFY(!QFileInfo::exists(m_work + "/oldOnly")); // emptied, so removed
  QVERIFY(QFileInfo::exists(m_work + "/young.srt"));
  QVERIFY(QFileInfo::exists(m_work + "/sub/young.srt"));
  QVERIFY(QFileInfo::exists(m_outside + "/keep.txt"));
  QVERIFY(QFileInfo::exists(m_outside + "/inner/keep.txt"));
}

void TestFolders::purgeOfEverythingRemovesFolder()
{
  writeFile(m_work + "/now.srt");
  writeFile(m_work + "/sub/old.srt", 100);
  // With a limit of 0, even the file written just now goes. The folder is then removed and the
  // result is 0.
  QCOMPARE(CacheFolderDelete(m_work, true, 0), 0);
  QVERIFY(!QFileInfo::exists(m_work));

  // A file from the future is not old enough for anything.
  writeFile(m_work + "/future.srt", -2);
  // The file is younger than a limit of 0, so it stays, the folder stays, and the result is
  // nonzero.
  QVERIFY(CacheFolderDelete(m_work, true, 0) != 0);
  QVERIFY(QFileInfo::exists(m_work + "/future.srt"));
}

void TestFolders::errorsStopOrGoOn_data()
{
  QTest::addColumn<bool>("goOn");
  QTest::newRow("stop at the first error") << false;
  QTest::newRow("go on after errors") << true;
}

void TestFolders::errorsStopOrGoOn()
{
  QFETCH(bool, goOn);
  writeFile(m_work + "/stuck.srt");
  writeFile(m_work + "/sub/b.srt");
  // Lives until the end of the function, so its destructor unlocks the file even after QSKIP or a
  // failed check.
  Undeletable stuck(m_work + "/stuck.srt");
  if (!stuck.works())
    QSKIP("no way to make a file undeletable here");

  // The result is an errno value: unlinking an immutable file fails with EPERM, and unlinking in a
  // folder without write permission fails with EACCES.
  const qint64 status = TempFolderDelete(m_work, goOn);
  QVERIFY(status == EPERM || status == EACCES);
  QVERIFY(QFileInfo::exists(m_work + "/stuck.srt"));
  QVERIFY(QFileInfo::exists(m_work)); // the folder itself stays after an error
  // Files come before folders: stopping leaves the subfolder untouched.
  QCOMPARE(QFileInfo::exists(m_work + "/sub/b.srt"), !goOn);
}

QUOR_TEST_MAIN(TestFolders)
#include "tst_folders.moc"
