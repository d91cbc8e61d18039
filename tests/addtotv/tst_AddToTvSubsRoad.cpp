// The road of a video's subtitles through the page and the stand-in
// helpers: a video with subtitle files beside it is probed, the two files
// with its name attach, quorsync reads both (the Windows-1252 bytes kept as
// they are) and quoros names the language of the one without a language in
// its name; a read keeps its last bytes and is shown in the encoding they
// and the language call for; extracted tracks are listed at once; a
// detection overruled from the language menu is still logged.
#include "AddToTvVideos.h"
#include "ConversionTitles.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/ListBox.h"
#include "common/DebugLogEntries.h"
#include "common/PopupMenuChoice.h"
#include "common/QuorosFixture.h"
#include "common/RecordingPageHost.h"
#include "common/TestMain.h"
#include "controls/ListBox.h"
#include "controls/CuePreviewModel.h"
#include "controls/KxMouseTip.h"
#include "helpers/DebugLog.h"
#include "i18n/LangCatalogue.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QAccessible>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

class tst_AddToTvSubsRoad : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 60000;

  static QByteArray Cues(const QByteArray &first, const QByteArray &second)
  {
    return "1\r\n00:00:01,000 --> 00:00:03,000\r\n" + first + "\r\n\r\n2\r\n00:00:04,000 --> 00:00:06,500\r\n" + second
           + "\r\n";
  }

  static void Write(const QString &path, const QByteArray &bytes)
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      qFatal("cannot write %s", qPrintable(path));
  }

private slots:
  void initTestCase()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    LangCatalogue::InitLanguages();
  }

  void besideTheVideo()
  {
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    AddToTvVideos videos(dir.path());
    const QString video = videos.Video("Name.mkv");
    const QByteArray english = Cues("Where are you going with the money, and what did you tell them about it?",
                                    "I think that we should have been there before the night was over.");
    const QByteArray german = Cues("Gr\xfc\xdf"
                                   "e aus M\xfcnchen, und wo ist der Schl\xfcssel f\xfcr die T\xfcr?",
                                   "Ich wei\xdf nicht, ob wir das noch schaffen, aber wir m\xfcssen es versuchen.");
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    };
    write("Name.srt", english);
    write("Name.de.srt", german);
    write("Name.eng.srt", english);
    write("Other.srt", english);

    RecordingPageHost host;
    cntAddToTV page;
    page.AttachHost(&host);
    page.FillFileDropVid(video);
    page.ProcFileDrop();
    const auto loaded = [&page, &video] {
      const QList<structMetaDataSubs> records = page.SubtitlesOf(video);
      return records.size() == 2 && std::all_of(records.cbegin(), records.cend(), [](const structMetaDataSubs &record) {
               return record.iSubsLoadingStatus == 20;
             });
    };
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), kWaitMs);
    QList<structMetaDataSubs> records = page.SubtitlesOf(video);
    std::sort(records.begin(), records.end(),
              [](const structMetaDataSubs &a, const structMetaDataSubs &b) { return a.oSubFile < b.oSubFile; });
    QCOMPARE(records.at(0).oSubFile, dir.filePath("Name.de.srt"));
    QCOMPARE(records.at(0).sLang639_2, QStringLiteral("ger"));
    QCOMPARE(records.at(1).oSubFile, dir.filePath("Name.srt"));
    // The German bytes arrive unchanged in the stored cues.
    const QByteArray stored = records.at(0).sContent.toLatin1();
    QVERIFY2(stored.startsWith("subtitle")
               && stored.contains("Gr\xfc\xdf"
                                  "e aus M\xfcnchen"),
             stored.constData());
    const auto languageOf = [&page](const QString &subtitle) {
      for (const structMetaDataSubs &record : page.oMetaDataSubs)
        if (record.oSubFile == subtitle)
          return record.sLang639_1;
      return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(languageOf(dir.filePath("Name.srt")), QStringLiteral("en"), kWaitMs);
    QVERIFY(page.dicSubsFailed.isEmpty());
  }

  // A subtitle in a folder whose name holds the delimiter or a line end:
  // its language detection, answered in another helper's form of that path,
  // still reaches the subtitle.
  void detectionInAnotherForm_data()
  {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("folder");
    QTest::newRow("spaced delimiter") << "spaced" << "Odd{|}Folder";
    QTest::newRow("dropped delimiter") << "dropped" << "Odd{|}Folder";
    QTest::newRow("spaced line feed") << "spaced" << "Odd\nFolder";
  }

  void detectionInAnotherForm()
  {
    QFETCH(QString, form);
    QFETCH(QString, folder);
    qputenv("QUOROS_FIELD_FORM", form.toUtf8());
    auto ours = qScopeGuard([] { qunsetenv("QUOROS_FIELD_FORM"); });
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(folder));
    AddToTvVideos videos(dir.filePath(folder));
    const QString video = videos.Video("Name.mkv");
    const QString subtitle = dir.filePath(folder + "/Name.srt");
    Write(subtitle, Cues("Where are you going with the money, and what did you tell them about it?",
                         "I think that we should have been there before the night was over."));
    cntAddToTV page;
    page.FillFileDropVid(video);
    page.ProcFileDrop();
    const auto languageOf = [&page, &subtitle] {
      for (const structMetaDataSubs &record : page.oMetaDataSubs)
        if (record.oSubFile == subtitle)
          return record.sLang639_1;
      return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(languageOf(), QStringLiteral("en"), kWaitMs);
    QCOMPARE(QuorosFixture::RequestsOf("ldetect", quoros.Requests()).size(), 1);
  }

  // A video queued again, by Return on its row or removed and added, finds
  // the subtitle beside it again, while another video of its folder stays
  // queued all along.
  void queuedAgainKeepsItsSubtitle()
  {
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    AddToTvVideos videos(dir.path());
    const QString name = videos.Video("Name.mkv");
    const QString other = videos.Video("Other.mkv");
    Write(dir.filePath("Name.srt"), Cues("The first line.", "The second line."));

    RecordingPageHost host;
    cntAddToTV page;
    page.AttachHost(&host);
    page.FillFileDropVid(name);
    page.FillFileDropVid(other);
    page.ProcFileDrop();
    AddToTvQueueModel *rows = page.QueueRows();
    const auto readBeside = [&page, &name, &dir] {
      const QList<structMetaDataSubs> records = page.SubtitlesOf(name);
      return records.size() == 1 && records.first().oSubFile == dir.filePath("Name.srt")
             && records.first().iSubsLoadingStatus == 20;
    };
    const auto loaded = [rows] {
      for (int row = 0; row < rows->Count(); ++row)
        if (rows->Row(row).iStatus != AddToTvQueueModel::kLoaded)
          return false;
      return rows->Count() == 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readBeside() && loaded(), kWaitMs);

    page.lbxFileDrop()->SetListIndex(rows->Find(name));
    QTest::keyClick(page.lbxFileDrop(), Qt::Key_Return);
    QVERIFY(rows->Row(rows->Find(name)).iStatus != AddToTvQueueModel::kLoaded);
    QTRY_VERIFY_WITH_TIMEOUT(readBeside() && loaded(), kWaitMs);

    page.lbxFileDrop()->SetListIndex(rows->Find(name));
    QTest::keyClick(page.lbxFileDrop(), Qt::Key_Delete);
    QCOMPARE(rows->Find(name), -1);
    QVERIFY(page.SubtitlesOf(name).isEmpty());
    page.FillFileDropVid(name);
    page.ProcFileDrop();
    QTRY_VERIFY_WITH_TIMEOUT(readBeside() && loaded(), kWaitMs);
  }

  // Subtitles dropped on the list: Start and Start All wait from the drop
  // on, through the walk of the dropped folder and the read of its file,
  // and Start follows the video again once the subtitle is read. A drop
  // that brings nothing gives it back at once.
  void dropHoldsStartUntilRead()
  {
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    AddToTvVideos videos(dir.path());
    const QString video = videos.Video("Name.mkv");
    QVERIFY(QDir(dir.path()).mkpath("dropped/deeper"));
    Write(dir.filePath("dropped/deeper/Late.de.srt"), Cues("Die erste Zeile.", "Die zweite Zeile."));
    Write(dir.filePath("notes.txt"), "not a subtitle");

    RecordingPageHost host;
    cntAddToTV page;
    page.AttachHost(&host);
    page.FillFileDropVid(video);
    page.ProcFileDrop();
    AddToTvQueueModel *rows = page.QueueRows();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(AddToTvQueueModel::kLoaded), kWaitMs);
    // The catalogue does not know the test video: its title as if found.
    auto title = std::make_shared<structMetaData>(ConversionTitles::Movie());
    title->sImdbID = QStringLiteral("1111111");
    rows->SetImdb(0, title->sImdbID);
    Globals::dicGlbMetaData.insert(title->sImdbID, title);
    const auto forget = qScopeGuard([&title] { Globals::dicGlbMetaData.remove(title->sImdbID); });
    page.lbxFileDrop()->SetListIndex(0);
    page.UpdMetaData();
    QPushButton *start = page.cntDetails()->btnConvertVideo();
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), kWaitMs);

    page.lbxSubsFound()->fnDropObject({dir.filePath("dropped")});
    QVERIFY(!start->isEnabled() && !page.cntDetails()->btnConvertAllVideos()->isEnabled());
    const auto read = [&page, &video, &dir] {
      const QList<structMetaDataSubs> records = page.SubtitlesOf(video);
      return records.size() == 1 && records.first().oSubFile == dir.filePath("dropped/deeper/Late.de.srt")
             && records.first().iSubsLoadingStatus == 20;
    };
    QTRY_VERIFY_WITH_TIMEOUT(read(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), kWaitMs);

    page.lbxSubsFound()->fnDropObject({dir.filePath("notes.txt")});
    QVERIFY(!start->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), kWaitMs);
    QCOMPARE(page.SubtitlesOf(video).size(), 1);
  }

  // Paths that differ only in letter case are different files here: two
  // folders "Films" and "films" each give their own video its own subtitle,
  // and "Name.srt" and "NAME.srt" beside one video are two subtitles.
  void pathsDifferingInCase()
  {
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    AddToTvVideos upper(dir.filePath("Films"));
    AddToTvVideos lower(dir.filePath("films"));
    QVERIFY(QDir(dir.path()).mkpath("Films") && QDir(dir.path()).mkpath("films"));
    const QString first = upper.Video("Name.mkv");
    const QString second = lower.Video("Name.mkv");
    Write(dir.filePath("Films/Name.srt"), Cues("Upper folder.", "Its second line."));
    Write(dir.filePath("Films/NAME.srt"), Cues("Upper folder, capitals.", "Its second line."));
    Write(dir.filePath("films/Name.srt"), Cues("Lower folder.", "Its second line."));

    RecordingPageHost host;
    cntAddToTV page;
    page.AttachHost(&host);
    page.FillFileDropVid(first);
    page.FillFileDropVid(second);
    page.ProcFileDrop();
    const auto filesOf = [&page](const QString &video) {
      QStringList files;
      for (const structMetaDataSubs &record : page.SubtitlesOf(video))
        files << record.oSubFile;
      files.sort();
      return files;
    };
    QTRY_COMPARE_WITH_TIMEOUT(filesOf(first), (QStringList{dir.filePath("Films/NAME.srt"), dir.filePath("Films/Name.srt")}),
                              kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(filesOf(second), QStringList{dir.filePath("films/Name.srt")}, kWaitMs);
    page.lbxFileDrop()->SetListIndex(page.QueueRows()->Find(first));
    page.UpdSubsFound();
    QCOMPARE(page.SubsList()->Count(), 2);
  }

  // A subtitle beside the video is read byte for byte and shown, and saved,
  // in the encoding its bytes and language call for, its last letter
  // intact: UTF-8 ending in "à" (last byte A0) or "х" (85), Windows-1252
  // ending in "…" (85), and Windows-1250 whose name writes its language in
  // capitals.
  void readKeepsItsText_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("last");  // the last cue's text, as the file holds it
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");  // as the preview shows it
    QTest::newRow("UTF-8 ending in a grave")
      << "Name.fr.srt" << QByteArray("Et voil\xc3\xa0") << "UTF8" << "Et voilà";
    QTest::newRow("UTF-8 ending in kha")
      << "Name.ru.srt" << QByteArray("\xd1\x81\xd0\xbc\xd0\xb5\xd1\x85") << "UTF8" << "смех";
    QTest::newRow("Windows-1252 ending in an ellipsis")
      << "Name.en.srt" << QByteArray("And then\x85") << "WindowsLatin1" << "And then…";
    QTest::newRow("Windows-1250, language in capitals")
      << "Name.CS.srt" << QByteArray("P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2") << "WindowsLatin2"
      << "Příliš žluťoučký kůň";
  }
  void readKeepsItsText()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, last);
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    AddToTvVideos videos(dir.path());
    const QString video = videos.Video("Name.mkv");
    Write(dir.filePath(name), Cues("The first line.", last));

    RecordingPageHost host;
    cntAddToTV page;
    page.AttachHost(&host);
    page.FillFileDropVid(video);
    page.ProcFileDrop();
    page.lbxFileDrop()->SetListIndex(0);
    QTRY_COMPARE_WITH_TIMEOUT(page.SubtitlesOf(video).value(0).iSubsLoadingStatus, qint64(20), kWaitMs);
    QVERIFY2(page.SubtitlesOf(video).value(0).sContent.toLatin1().endsWith("{|}" + last),
             qPrintable(page.SubtitlesOf(video).value(0).sContent));
    QTRY_COMPARE_WITH_TIMEOUT(page.PreviewRows()->Count(), 2, kWaitMs);
    QCOMPARE(page.SubtitlesOf(video).value(0).sEncodingCurrent, encoding);
    QCOMPARE(page.PreviewRows()->Row(1).sText, text);

    const QString saved = dir.filePath("Saved.srt");
    page.fnChooseSubsSavePath = [&saved](const QString &, const QString &) { return saved; };
    page.ApplySubsMenuItem(0, QStringLiteral("saveas"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()).split('\n').value(6), text);
  }

  // A read whose helper dies in mid-line, in the last cue's text: the run's
  // own words about the crash stay out of every cue, so neither the
  // preview nor the saved subtitle shows them; the cues keep what the
  // helper wrote.
  void readCutByACrash()
  {
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    AddToTvVideos videos(dir.path());
    const QString video = videos.Video("Name.mkv");
    Write(dir.filePath("Name.en.srt"), Cues("The first line.", "The second line."));
    ScopedEnv cut("QUORSYNC_CRASH_CUT", "dump=4");

    RecordingPageHost host;
    cntAddToTV page;
    page.AttachHost(&host);
    page.FillFileDropVid(video);
    page.ProcFileDrop();
    page.lbxFileDrop()->SetListIndex(0);
    QTRY_COMPARE_WITH_TIMEOUT(page.SubtitlesOf(video).value(0).iSubsLoadingStatus, qint64(20), kWaitMs);
    const QString content = page.SubtitlesOf(video).value(0).sContent;
    QVERIFY2(content.contains(QLatin1String("The second li")), qPrintable(content));
    for (const QString &line : content.split(QLatin1Char('\n')))
      QVERIFY2(!line.startsWith(QLatin1String("subtitle")) || !line.contains(QLatin1String("Error Code 5")),
               qPrintable(content));
    QTRY_COMPARE_WITH_TIMEOUT(page.PreviewRows()->Count(), 2, kWaitMs);
    QCOMPARE(page.PreviewRows()->Row(1).sText, QStringLiteral("The second li"));

    const QString saved = dir.filePath("Saved.srt");
    page.fnChooseSubsSavePath = [&saved](const QString &, const QString &) { return saved; };
    page.ApplySubsMenuItem(0, QStringLiteral("saveas"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(!written.contains("stopped unexpectedly"), written.constData());
    QVERIFY2(written.contains("The second li"), written.constData());
  }

  // A quorsync that writes an error the page does not know before the cues
  // of one sidecar: that read fails, as the error ends the answer, and the
  // list marks the sidecar before Start as one left out of the copy, with
  // the failed state of the video list: a white "!" on red before its name,
  // its reason in the mark's tip and read as the cell's description. Its
  // language stays; the sidecar read whole bears no mark.
  void sidecarWhoseReadFailsIsMarked()
  {
    QTemporaryDir helpers;
    const QString standIns = qEnvironmentVariable("QUORLIGHT_HELPERS");
    for (const char *helper : {"quoros", "quorconv"})
      QVERIFY(QFile::link(standIns + QLatin1Char('/') + helper, helpers.filePath(helper)));
    Write(helpers.filePath("quorsync"),
          "#!/bin/sh\ncase \"$*\" in *Name.en.srt*) printf '%s\\n' 'error{|}Something odd' ;; esac\nexec '"
            + QFile::encodeName(standIns) + "/quorsync' \"$@\"\n");
    QVERIFY(QFile::setPermissions(helpers.filePath("quorsync"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ScopedEnv folder("QUORLIGHT_HELPERS", QFile::encodeName(helpers.path()));
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    AddToTvVideos videos(dir.path());
    const QString video = videos.Video("Name.mkv");
    const QString odd = dir.filePath("Name.en.srt");
    const QString whole = dir.filePath("Name.de.srt");
    Write(odd, Cues("The first line.", "The second line."));
    Write(whole, Cues("Die erste Zeile.", "Die zweite Zeile."));

    RecordingPageHost host;
    cntAddToTV page;
    page.AttachHost(&host);
    page.resize(1100, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.FillFileDropVid(video);
    page.ProcFileDrop();
    const auto read = [&page, &video, &whole] {
      const QList<structMetaDataSubs> records = page.SubtitlesOf(video);
      return records.size() == 2 && std::any_of(records.cbegin(), records.cend(), [&whole](const auto &record) {
               return record.oSubFile == whole && record.iSubsLoadingStatus == 20;
             });
    };
    QTRY_VERIFY_WITH_TIMEOUT(read() && page.dicSubsFailed.contains(odd), kWaitMs);
    ListBox *videoList = page.lbxFileDrop();
    QTest::mouseClick(videoList->viewport(), Qt::LeftButton, {},
                      videoList->visualRect(videoList->model()->index(0, 0)).center());
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsList()->Count(), 2, kWaitMs);
    ListBox *list = page.lbxSubsFound();
    const int oddRow = page.SubsList()->RowOf(odd);
    const int wholeRow = page.SubsList()->RowOf(whole);
    QCOMPARE(page.SubsList()->LanguageText(oddRow), QStringLiteral("English"));

    const QString reason = QStringLiteral("Error: Something odd");
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->cellAt(oddRow, 0)->text(QAccessible::Name), QStringLiteral("Name.en.srt"));
    QCOMPARE(table->cellAt(oddRow, 0)->text(QAccessible::Description), reason);
    QVERIFY(table->cellAt(wholeRow, 0)->text(QAccessible::Description).isEmpty());

    // The mark: red across the middle of a circle at the cell's left edge.
    const QRect cell = list->visualRect(list->model()->index(oddRow, 0));
    const int diameter = cell.height() - 6;
    const auto redAcross = [&](const QRect &at) {
      const QImage shot = list->viewport()->grab().toImage();
      for (int x = at.left(); x < at.left() + diameter; ++x)
        if (shot.pixelColor(x, at.top() + 3 + diameter / 2) == Globals::cGlbColorRed)
          return true;
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(redAcross(cell), kWaitMs);
    QVERIFY(!redAcross(list->visualRect(list->model()->index(wholeRow, 0))));
    QTest::mouseMove(list->viewport(), QPoint(cell.left() + diameter / 2, cell.center().y()));
    QTRY_COMPARE_WITH_TIMEOUT(KxMouseTip::tipText(), reason, kWaitMs);
    KxMouseTip::Hide();
  }

  // A video with two text tracks: the probe counts them, the Advanced menu
  // extracts them into the temporary folder, and both attach as subtitles
  // read as they were written (UTF-8), listed as soon as the extraction ends.
  void embeddedTracks()
  {
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    AddToTvVideos videos(dir.path());
    const QString video = videos.VideoWithTextTracks(
      QStringLiteral("Keeper.mkv"), {{QStringLiteral("eng"), Cues("The keeper climbs the stairs.", "He lights it.")},
                                     {QStringLiteral("ger"), Cues("Der W\xc3\xa4rter steigt hinauf.", "Er z\xc3\xbcndet sie an.")}});
    RecordingPageHost host;
    cntAddToTV page;
    page.AttachHost(&host);
    page.FillFileDropVid(video);
    page.ProcFileDrop();
    QTRY_VERIFY_WITH_TIMEOUT(page.dicVidHasEmbededSubs.value(page.QueueRows()->Row(0).iVideo) == 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.QueueRows()->Row(0).iStatus, qint64(AddToTvQueueModel::kLoaded), kWaitMs);

    page.lbxFileDrop()->SetListIndex(0);  // the menu acts for the selected row
    page.ApplyAdvanced(0, 100);
    // The list shows the extracted files as soon as the extraction ends.
    QTRY_VERIFY_WITH_TIMEOUT(page.dicVidExtractingSubs.isEmpty(), kWaitMs);
    QCOMPARE(page.SubsList()->Count(), 2);
    QCOMPARE(page.SubsList()->Heading(0), Loc::kGenSubtitleFiles() + QStringLiteral(" (2)"));
    const auto loaded = [&page, &video] {
      const QList<structMetaDataSubs> records = page.SubtitlesOf(video);
      return records.size() == 2 && std::all_of(records.cbegin(), records.cend(), [](const structMetaDataSubs &record) {
               return record.iSubsLoadingStatus == 20;
             });
    };
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), kWaitMs);
    QStringList contents;
    for (const structMetaDataSubs &record : page.SubtitlesOf(video)) {
      QCOMPARE(QFileInfo(record.oSubFile).absolutePath(), QDir(Globals::fiGlbTempFolder).absolutePath());
      QVERIFY2(QFileInfo(record.oSubFile).fileName().startsWith("@Embedded-Keeper"), qPrintable(record.oSubFile));
      contents << record.sContent;
    }
    contents.sort();
    QVERIFY2(contents.at(0).toLatin1().contains("Der W\xc3\xa4rter steigt hinauf."), qPrintable(contents.at(0)));
    QVERIFY2(contents.at(1).toLatin1().contains("The keeper climbs the stairs."), qPrintable(contents.at(1)));
    // Extracted once per probe: the menu offers it no more.
    QVERIFY(page.AdvancedMenu(0)->actions().first()->menu());
  }

  void detectionOverruledByHandIsLogged_data()
  {
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("Control+L") << true;
    QTest::newRow("right-click on the language") << false;
  }
  // A language detection's answer goes to the debug log as its helper
  // ends, also when a language chosen from the menu meanwhile has dropped
  // the answer.
  void detectionOverruledByHandIsLogged()
  {
    QFETCH(bool, byKeys);
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir dir;
    DebugLog::Clear();
    DebugLog::SetOn(true);
    qputenv("QUOROS_HOLD_LDETECT", dir.filePath("release").toUtf8());
    const auto off = qScopeGuard([] {
      qunsetenv("QUOROS_HOLD_LDETECT");
      DebugLog::SetOn(false);
      DebugLog::Clear();
    });
    AddToTvVideos videos(dir.path());
    const QString video = videos.Video("Name.mkv");
    const QString subtitle = dir.filePath("Name.srt");
    Write(subtitle, Cues("Where are you going with the money, and what did you tell them about it?",
                         "I think that we should have been there before the night was over."));
    cntAddToTV page;
    page.resize(1100, 700);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.FillFileDropVid(video);
    page.ProcFileDrop();
    const auto detectionPid = [] {
      return DebugLogEntries::RequestPid(DebugLog::Text(), QStringLiteral("quoros"), QStringLiteral("ldetect"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(detectionPid() != 0, kWaitMs);
    const qint64 pid = detectionPid();
    ListBox *videoList = page.lbxFileDrop();
    QTest::mouseClick(videoList->viewport(), Qt::LeftButton, {},
                      videoList->visualRect(videoList->model()->index(0, 0)).center());
    ListBox *list = page.lbxSubsFound();
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsList()->Count(), 1, kWaitMs);
    const auto cell = [list](int column) { return list->visualRect(list->model()->index(0, column)).center(); };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(0));
    list->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus() && list->ListIndex() == 0, kWaitMs);
    QVERIFY(ChoosePopupMenuItem(
      [&] {
        if (byKeys)
          QTest::keyClick(list, Qt::Key_L, Qt::ControlModifier);
        else
          QTest::mouseClick(list->viewport(), Qt::RightButton, {}, cell(1));
      },
      QStringLiteral("de")));
    QCOMPARE(page.SubtitlesOf(video).value(0).sLang639_1, QStringLiteral("de"));

    Write(dir.filePath("release"), "go");
    QTRY_COMPARE_WITH_TIMEOUT(page.SubJobs()->Running(), 0, kWaitMs);
    const QString log = DebugLog::Text();
    const std::optional<QString> entry = DebugLogEntries::AnswerOf(log, pid);
    QVERIFY2(entry, qPrintable(log));
    QVERIFY2(entry->startsWith(QLatin1String("ldetect")) && entry->contains(subtitle), qPrintable(*entry));
    const QString head = QLatin1String(DebugLog::kRule) + QLatin1Char('\n') + QString::number(pid) + QLatin1String(":\n");
    QCOMPARE(log.count(head), 1);
  }
};

QUOR_TEST_MAIN(tst_AddToTvSubsRoad)
#include "tst_AddToTvSubsRoad.moc"
