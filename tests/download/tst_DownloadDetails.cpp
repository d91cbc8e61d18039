// The details pane of the Download page on its own: how it is built and
// laid out, its colours, and what its links, tooltips and buttons do.
#include "common/ContextualPresses.h"
#include "common/TestMain.h"

#include "state/Globals.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "services/DesktopOpen.h"
#include "title/TitleArtState.h"
#include "title/cntDownloadDetails.h"
#include "mock/DesktopOpenRecorder.h"

#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

namespace {

QColor textColor(const QLabel *label)
{
  return label->palette().color(QPalette::WindowText);
}

// A point over the start of a label's text.
QPoint overText(const KxLabel *label)
{
  return QPoint(3, label->height() / 2);
}

} // namespace

class tst_DownloadDetails : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    Globals::InitColors();
    desktop.Install();
    qputenv("QUORLIGHT_IMDB_HOST", "imdb.test");
    video = dir.filePath("Film.2001.mkv");
    subtitle = dir.filePath("Film.2001.srt");
    for (const QString &path : {video, subtitle}) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
  }

  void init()
  {
    pane = std::make_unique<cntDownloadDetails>();
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    desktop.Clear();
    Globals::bGlbPlayerForeground = true;
  }

  // As built: the captions with their colons, empty values, both buttons
  // disabled and right-aligned 6 from the edge, and only "Save Subtitle"
  // in the Tab order.
  void asBuilt()
  {
    QCOMPARE(pane->size(), QSize(534, 192));
    QCOMPARE(pane->gbSubDetails()->geometry(), QRect(0, 0, 534, 192));
    QCOMPARE(pane->lblYourVideoTxt()->kxText(), QStringLiteral("Video File:"));
    QCOMPARE(pane->lblSubtitleSavedAsTxt()->kxText(), QStringLiteral("Saved As:"));
    QCOMPARE(pane->lblLanguageTxt()->text(), QStringLiteral("Language:"));
    QCOMPARE(pane->lblDownLoadsTxt()->text(), QStringLiteral("Number of Downloads:"));
    for (const QLabel *value : {pane->lblDownLoads(), pane->lblLanguage(), pane->lblBestMatch()})
      QVERIFY(value->text().isEmpty());
    QVERIFY(pane->lblYourVideo()->kxText().isEmpty());
    QVERIFY(pane->lblYourVideo()->kxEllipsis() && pane->lblYourVideo()->kxMouseDownOnText());
    QVERIFY(pane->lblSubtitleFound()->kxEllipsis() && !pane->lblSubtitleFound()->kxMouseDownOnText());
    QVERIFY(!pane->lblImdbId()->kxEllipsis() && pane->lblImdbId()->kxMouseDownOnText());
    for (KxAutoSizeButton *button : {pane->btnSaveSubtitle(), pane->btnPlayVideo()}) {
      QVERIFY(!button->isEnabled());
      QCOMPARE(button->geometry().right() + 1, 528);
      QVERIFY(button->width() >= 140);
    }
    QCOMPARE(pane->btnSaveSubtitle()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QCOMPARE(pane->btnPlayVideo()->focusPolicy() & Qt::TabFocus, 0);
    QCOMPARE(pane->lblImdbId()->focusPolicy(), Qt::NoFocus);

    // A long caption widens its button to the left.
    pane->btnSaveSubtitle()->setKxText(QStringLiteral("Save the Subtitle Chosen in the List Above"));
    QVERIFY(pane->btnSaveSubtitle()->width() > 140);
    QCOMPARE(pane->btnSaveSubtitle()->geometry().right() + 1, 528);
  }

  // Widening the pane widens the frame and the values, keeps the captions,
  // and keeps the buttons at the right and bottom edges.
  void followsItsWidth()
  {
    pane->resize(634, 192);
    QCOMPARE(pane->gbSubDetails()->width(), 634);
    QCOMPARE(pane->lblYourVideo()->geometry(), QRect(158, 7, 470, 20));
    QCOMPARE(pane->lblImdbId()->width(), 324);
    QCOMPARE(pane->lblYourVideoTxt()->geometry(), QRect(6, 7, 150, 20));
    QCOMPARE(pane->btnPlayVideo()->geometry().right() + 1, 628);
    QCOMPARE(pane->btnSaveSubtitle()->geometry().bottom() + 1, 186);
    // The buttons lie above the values of the last rows.
    const QObjectList order = pane->gbSubDetails()->children();
    QVERIFY(order.indexOf(pane->btnSaveSubtitle()) > order.indexOf(pane->lblDownLoads()));
  }

  // Captions take the caption colour and values the value colour of the
  // panel; without panel colours, dark grey and black.
  void colours()
  {
    pane->SetColors();
    QCOMPARE(textColor(pane->lblLanguageTxt()), QColor(80, 80, 80));
    QCOMPARE(textColor(pane->lblLanguage()), QColor(0, 0, 0));
    QCOMPARE(pane->lblYourVideoTxt()->kxTextColor(), QColor(80, 80, 80));
    TitleArtState art;
    art.cArtTextColor1 = QColor(250, 240, 200);
    art.cArtTextColor4 = QColor(120, 200, 220);
    pane->SetArtState(&art);
    pane->SetColors();
    for (const QLabel *caption : {pane->lblSubtitleFoundTxt(), pane->lblImdbIdTxt(), pane->lblDownLoadsTxt()})
      QCOMPARE(textColor(caption), art.cArtTextColor4);
    for (const QLabel *value : {pane->lblBestMatch(), pane->lblUploaderRank(), pane->lblDownLoads()})
      QCOMPARE(textColor(value), art.cArtTextColor1);
    QCOMPARE(pane->lblSubtitleSavedAsTxt()->kxTextColor(), art.cArtTextColor4);
    QCOMPARE(pane->lblImdbId()->kxTextColor(), art.cArtTextColor1);
  }

  void fileLinks_data()
  {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("contextual");
    QTest::addColumn<bool>("playerInFront");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("revealed");
    const QString player = QStringLiteral("/usr/bin/player");
    QTest::newRow("video") << "video" << false << true << player << " in front" << false;
    QTest::newRow("video, player stays behind") << "video" << false << false << player << " behind" << false;
    QTest::newRow("video, contextual click reveals") << "video" << true << true << player << "" << true;
    QTest::newRow("video without a player") << "video" << false << true << "" << "" << false;
    QTest::newRow("video whose player is this program") << "video" << false << true
                                                        << QCoreApplication::applicationDirPath() << "" << false;
    QTest::newRow("saved subtitle, always in front") << "saved" << false << false << player << " in front" << false;
    QTest::newRow("saved subtitle, contextual") << "saved" << true << false << player << "" << true;
    QTest::newRow("deleted file") << "deleted" << false << true << player << "" << false;
    QTest::newRow("deleted file, contextual") << "deleted" << true << true << player << "" << false;
  }
  // A click on a file link opens the file with its default application,
  // a contextual click shows it in the file manager; a missing file, or
  // one whose application is this program, is left alone.
  void fileLinks()
  {
    QFETCH(QString, link);
    QFETCH(bool, contextual);
    QFETCH(bool, playerInFront);
    QFETCH(QString, program);
    QFETCH(QString, opened);
    QFETCH(bool, revealed);
    Globals::bGlbPlayerForeground = playerInFront;
    const QString file = link == "saved" ? subtitle : link == "deleted" ? dir.filePath("gone.mkv") : video;
    desktop.defaultApps->programs.insert(file, program);
    KxLabel *label = link == "saved" ? pane->lblSubtitleSavedAs() : pane->lblYourVideo();
    label->setKxText(QFileInfo(file).fileName());
    label->kxFolderItemTag = file;
    if (!contextual) {
      QTest::mouseClick(label, Qt::LeftButton, {}, overText(label));
      QCOMPARE(desktop.opened, opened.isEmpty() ? QStringList() : QStringList{file + opened});
      QCOMPARE(desktop.revealed->revealed, revealed ? QStringList{file} : QStringList());
      return;
    }
    for (const ContextualPress &press : kContextualPresses) {
      desktop.revealed->revealed.clear();
      QTest::mouseClick(label, press.eButton, press.oModifiers, overText(label));
      QVERIFY2(desktop.opened.isEmpty(), press.sName);
      QVERIFY2(desktop.revealed->revealed == (revealed ? QStringList{file} : QStringList()), press.sName);
    }
  }

  // The IMDb id opens its title page; a contextual click does nothing.
  // "Play Video" opens the video; "Save Subtitle" asks the panel.
  void imdbLinkAndButtons()
  {
    pane->lblImdbId()->setKxText(QStringLiteral("0133093"));
    for (const ContextualPress &press : kContextualPresses)
      QTest::mouseClick(pane->lblImdbId(), press.eButton, press.oModifiers, overText(pane->lblImdbId()));
    QVERIFY(desktop.opened.isEmpty());
    QTest::mouseClick(pane->lblImdbId(), Qt::LeftButton, {}, overText(pane->lblImdbId()));
    QCOMPARE(desktop.opened, QStringList{"https://imdb.test/title/tt0133093/"});

    desktop.opened.clear();
    Globals::bGlbPlayerForeground = false;
    desktop.defaultApps->programs.insert(video, QStringLiteral("/usr/bin/player"));
    pane->lblYourVideo()->kxFolderItemTag = video;
    pane->btnPlayVideo()->setEnabled(true);
    QTest::mouseClick(pane->btnPlayVideo(), Qt::LeftButton);
    QCOMPARE(desktop.opened, QStringList{video + " behind"});

    QSignalSpy save(pane.get(), &cntDownloadDetails::SaveSubtitle);
    pane->btnSaveSubtitle()->setEnabled(true);
    QTest::mouseClick(pane->btnSaveSubtitle(), Qt::LeftButton);
    QCOMPARE(save.size(), 1);
  }

  // To a screen reader the values a click acts on are links named by the
  // value they show; their press acts as a plain click on the text, also
  // after a contextual click, and an empty value offers no press.
  void linksPressThroughTheTree_data()
  {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::newRow("video") << "video" << " in front";
    QTest::newRow("saved subtitle") << "saved" << " in front";
    QTest::newRow("IMDb id") << "imdb" << "";
  }

  void linksPressThroughTheTree()
  {
    QFETCH(QString, link);
    QFETCH(QString, opened);
    KxLabel *label = link == "video" ? pane->lblYourVideo() : link == "saved" ? pane->lblSubtitleSavedAs()
                                                                               : pane->lblImdbId();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
    QVERIFY(face);
    QVERIFY(!face->actionInterface() || face->actionInterface()->actionNames().isEmpty());
    const QString file = link == "saved" ? subtitle : video;
    desktop.defaultApps->programs.insert(file, QStringLiteral("/usr/bin/player"));
    label->setKxText(link == "imdb" ? QStringLiteral("0133093") : QFileInfo(file).fileName());
    label->kxFolderItemTag = file;
    QCOMPARE(face->role(), QAccessible::Link);
    QCOMPARE(face->text(QAccessible::Name), label->kxText());
    QTest::mouseClick(label, Qt::RightButton, {}, overText(label));
    desktop.opened.clear();
    desktop.revealed->revealed.clear();
    QVERIFY(face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const QString expected = link == "imdb" ? QStringLiteral("https://imdb.test/title/tt0133093/") : file + opened;
    QTRY_COMPARE(desktop.opened, QStringList{expected});
    QVERIFY(desktop.revealed->revealed.isEmpty());
  }

  // A value cut short offers its whole text as a tooltip; a caption offers
  // the path of its file, also when the file is gone.
  void tooltips()
  {
    const QString longName =
      QStringLiteral("A.Very.Long.Release.Name.Of.A.Film.That.Does.Not.Fit.In.The.Row.2001.1080p.mkv");
    pane->lblYourVideo()->setKxText(longName);
    pane->lblSubtitleFound()->setKxText(QStringLiteral("Short"));
    QTRY_VERIFY(pane->lblYourVideo()->kxIsEllipsed);
    for (KxLabel *label : {pane->lblYourVideo(), pane->lblSubtitleFound(), pane->lblYourVideoTxt(),
                           pane->lblSubtitleSavedAsTxt()})
      emit label->MouseEnter();
    QCOMPARE(pane->lblYourVideo()->kxToolTip(), longName);
    QCOMPARE(pane->lblSubtitleFound()->kxToolTip(), QString());
    QCOMPARE(pane->lblSubtitleSavedAsTxt()->kxToolTip(), QString());

    pane->lblSubtitleSavedAsTxt()->kxFolderItemTag = dir.filePath("gone.srt");
    emit pane->lblSubtitleSavedAsTxt()->MouseEnter();
    QCOMPARE(pane->lblSubtitleSavedAsTxt()->kxToolTip(), dir.filePath("gone.srt"));
  }

private:
  QTemporaryDir dir;
  QString video;
  QString subtitle;
  std::unique_ptr<cntDownloadDetails> pane;
  DesktopOpenRecorder desktop;
};

QUOR_TEST_MAIN(tst_DownloadDetails)
#include "tst_DownloadDetails.moc"
