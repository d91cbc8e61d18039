// The pages the window does not show at start-up are built when first asked
// for: shown, handed a file opened with the application, looked up. A page
// built late has what it would have had from the start: its stored settings
// (or those changed meanwhile), the work period, its bars where they would
// stand, and its details drawn; the status bar counts only built pages, and a
// log-in runs the built pages' queue drivers in the pages' order.
#include "common/MainWindowFixture.h"
#include "common/QuorosFixture.h"
#include "common/TestMain.h"

#include "controls/KxSplitter.h"
#include "mainwindow/PagePanel.h"
#include "mainwindow/StatusSources.h"
#include "mainwindow/cntStatusBar.h"
#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace PanelRegistry;

class TestLazyPages : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { f.Install(); }
  void init() { f.SetStored(); }
  void cleanup() { f.Close(); }

  void onlyTheShownPageIsBuiltAtOpening()
  {
    frmMain *window = f.Open();
    QCOMPARE(window->MainPanel()->Value(), kDownload);
    QVERIFY(window->BuiltPanel(kDownload));
    for (int page : {kUpload, kSync, kAddToTV, kSearch})
      QVERIFY2(!window->BuiltPanel(page), qPrintable(FakeFeaturePanel::PanelName(page)));
    // Counting does not build anything.
    window->RefreshStatusBar();
    QCOMPARE(StatusSources::RunningHelpers(window->Panels()), 0);
    // Neither does stopping or closing.
    FakeFeaturePanel::Calls().clear();
    window->StopAll();
    window->Event_Close();
    QCOMPARE(FakeFeaturePanel::Calls().filter(QStringLiteral("StopAll")), QStringList{"Download.StopAll"});
    QCOMPARE(FakeFeaturePanel::Calls().filter(QStringLiteral("CancelPendingUpdates")),
             QStringList{"Download.CancelPendingUpdates"});
    for (int page : {kUpload, kSync, kAddToTV, kSearch})
      QVERIFY(!window->BuiltPanel(page));
    Globals::bGlbIsClosing = false;
  }

  void showingAPageBuildsItWithItsSettings()
  {
    f.Prefs().SaveKey(QStringLiteral("bStripHtmlSync"), true);
    f.Prefs().SaveKey(QStringLiteral("sSyncEncodingOpen"), QStringLiteral("CP1252"));
    f.Prefs().SaveKey(QStringLiteral("iProcessDelay"), qint64(750));
    frmMain *window = f.Open();
    QVERIFY(!window->BuiltPanel(kSync));
    FakeFeaturePanel::Calls().clear();

    window->GoSynchronizeSubtitles_Action();
    auto *sync = qobject_cast<FakeFeaturePanel *>(window->BuiltPanel(kSync));
    QVERIFY(sync);
    QCOMPARE(window->MainPanel()->Value(), kSync);
    QVERIFY(sync->isVisible());
    QTRY_COMPARE(sync->size(), window->MainPanel()->size());
    QCOMPARE(sync->bStripHtml, true);
    QCOMPARE(sync->bStripSpaces, false);
    QCOMPARE(sync->sPrefSyncEncodingOpen, QStringLiteral("CP1252"));
    QCOMPARE(sync->tmrProcessGetInfo()->interval(), 750);
    QCOMPARE(FakeFeaturePanel::Calls().filter(QStringLiteral("Sync.UpdMetaData")).size(), 1);
    QCOMPARE(window->cntStatusBar1()->Text().sFunctionName, frmMain::PageTitle(kSync));
  }

  // The work period and settings changed since opening reach a page built later.
  void aLatePageTakesWhatChangedMeanwhile()
  {
    f.Prefs().SaveKey(QStringLiteral("bStripHtmlMeta"), true);
    frmMain *window = f.Open();
    window->BuiltPanel(kDownload)->tmrProcessGetInfo()->setInterval(333);  // as the preferences set it
    window->RestoreDefaults();
    auto *tv = qobject_cast<FakeFeaturePanel *>(window->cntAddToTV1());
    QVERIFY(tv);
    QCOMPARE(tv->bStripHtml, false);
    QCOMPARE(tv->tmrProcessGetInfo()->interval(), 100);

    window->BuiltPanel(kDownload)->tmrProcessGetInfo()->setInterval(333);
    auto *upload = qobject_cast<FakeFeaturePanel *>(window->cntUpload1());
    QCOMPARE(upload->tmrProcessGetInfo()->interval(), 333);
    QCOMPARE(upload->tmrProcessUploads()->interval(), 333);
  }

  void aFileOpenedWithTheApplicationReachesItsPage()
  {
    frmMain *window = f.Open();
    Globals::iGlbOpenVidFilesWith = 1;  // videos to Add to TV
    Globals::iGlbOpenSubFilesWith = 1;  // subtitles to Sync
    QTemporaryDir dir;
    const QString subtitle = dir.filePath(QStringLiteral("movie.srt"));
    QVERIFY(QFile(subtitle).open(QIODevice::WriteOnly));
    window->HandleDroppedDocument(subtitle);
    auto *sync = qobject_cast<FakeFeaturePanel *>(window->BuiltPanel(kSync));
    QVERIFY(sync);
    QCOMPARE(sync->sRows, QStringList{subtitle});
    QVERIFY(sync->tmrProcessGetInfo()->isActive());
    // The Add-to-TV page was offered the file too, and keeps only videos.
    QVERIFY(window->BuiltPanel(kAddToTV));
    QVERIFY(!window->BuiltPanel(kUpload));
    Globals::iGlbOpenVidFilesWith = 0;
    Globals::iGlbOpenSubFilesWith = 1;
  }

  // A page never built keeps its stored values through the quit; one built
  // saves its own.
  void unbuiltPagesKeepTheirStoredValues()
  {
    f.Prefs().SaveKey(QStringLiteral("bStripSpacesMeta"), true);
    f.Prefs().SaveKey(QStringLiteral("iSplitter9"), qint64(333));
    f.Prefs().SaveKey(QStringLiteral("iSplitter6"), qint64(444));
    frmMain *window = f.Open();
    auto *sync = qobject_cast<FakeFeaturePanel *>(window->cntSync1());
    sync->bStripSpaces = true;
    f.Close();
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("bStripSpacesMeta"), false), true);
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter9"), qint64(0)), qint64(333));
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("bStripSpacesSync"), false), true);
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter6"), qint64(0)), qint64(444));
  }

  // The bars of a page never built follow the window through the quit, as
  // they would had the page been built: a stored place and a fixed default
  // move by half of the change.
  void unbuiltPagesBarsFollowTheWindowThroughTheQuit()
  {
    f.Prefs().SaveKey(QStringLiteral("iSplitter9"), qint64(222));
    frmMain *window = f.Open();
    const QSize opened = window->ContentSize();
    window->ResizeContent(opened + QSize(200, 100));
    QTRY_COMPARE(window->ContentSize(), opened + QSize(200, 100));
    QVERIFY(!window->BuiltPanel(kAddToTV));
    // The lower bar's default hangs 160 below its left panel's top, which
    // fills the page: placed at opening, it followed half of the change.
    const int pageHeight = window->BuiltPanel(kDownload)->height();
    f.Close();
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter9"), qint64(0)), qint64(322));
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter7"), qint64(0)), qint64(307));
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter8"), qint64(0)), qint64(pageHeight - 100 - 160 + 50));
  }

  // A bar of a late page stands where it would stand had it been placed at
  // opening and followed the window since; after a reset of the layout, at
  // its default. The reset writes nothing to the store: only the quit does,
  // and a page never built then opens at its default places next time.
  void aLatePagesBarsFollowTheWindow()
  {
    f.Prefs().SaveKey(QStringLiteral("iSplitter6"), qint64(400));
    f.Prefs().SaveKey(QStringLiteral("iSplitter3"), qint64(333));
    f.Prefs().SaveKey(QStringLiteral("iSplitter9"), qint64(222));
    frmMain *window = f.Open();
    const int opened = window->ContentSize().width();
    window->ResizeContent(window->ContentSize() + QSize(200, 0));
    QTRY_COMPARE(window->ContentSize().width(), opened + 200);
    KxSplitter *bar = f.Fake(kSync)->cvsSplitter(6);
    QVERIFY(bar);
    QCOMPARE(bar->x(), 500);

    window->RestoreLayout();
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter3"), qint64(0)), qint64(333));
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter6"), qint64(0)), qint64(400));
    KxSplitter *upload = f.Fake(kUpload)->cvsSplitter(3);
    const int centred = window->ContentSize().width() / 2 - upload->width() / 2;
    QCOMPARE(upload->x(), centred);

    f.Close();
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter3"), qint64(0)), qint64(centred));
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSplitter6"), qint64(0)), qint64(508));
    QVERIFY(!f.Prefs().HasKey(QStringLiteral("iSplitter9")));
  }

  // After a log-in, the queue drivers of Download, Upload, Sync and Add to
  // TV run once each, in this order, whatever order their pages were built
  // in; the Search page's driver is not run.
  void queueDriversRunAfterSignOnInPageOrder()
  {
    frmMain *window = f.Open();
    window->tmrLogin->stop();
    for (int page : {kSearch, kAddToTV, kSync, kUpload})
      QVERIFY(window->Panel(page));
    QuorosFixture quoros;
    FakeFeaturePanel::Calls().clear();
    QVERIFY(QuorosFixture::SignOn());
    QCOMPARE(FakeFeaturePanel::Calls().filter(QStringLiteral("ProcFileDrop")),
             (QStringList{"Download.ProcFileDrop", "Upload.ProcFileDrop", "Sync.ProcFileDrop", "AddToTV.ProcFileDrop"}));
    QuorosFixture::ResetSession();
  }

private:
  MainWindowFixture f;
};

QUOR_TEST_MAIN(TestLazyPages)
#include "tst_LazyPages.moc"
