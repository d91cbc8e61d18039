// The Add-to-TV page's list of attached subtitles: its rows, marks, tips
// and menus without a window, then through the page on a fake launcher:
// following the selected video, removal by keys and buttons, a language
// chosen by hand, Save As, and the hand-over of files through the host.
#include "FakeHelperPage.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/cntAddToTV.h"
#include "common/PopupMenuTexts.h"
#include "common/RecordingPageHost.h"
#include "common/TestMain.h"
#include "controls/CanvasButton.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "i18n/LangCatalogue.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "mock/FakeHelperLauncher.h"
#include "state/Globals.h"
#include "state/records/structLanguages.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"

#include <QFontMetricsF>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QSignalSpy>

#include <cmath>

Q_DECLARE_METATYPE(Qt::Key)

namespace {

structMetaDataSubs Record(const QString &subtitle, const QString &video, const QString &code = QString())
{
  structMetaDataSubs record;
  record.oSubFile = subtitle;
  record.oVidFile = video;
  record.sLang639_1 = code;
  record.sLangName = code.isEmpty() ? QStringLiteral("...") : Globals::dicGlbSupportedLangs639_1ToName.value(code);
  return record;
}

// A subtitle dump of one cue with that text, the field delimiter "{|}".
QByteArray Dump(const QByteArray &text)
{
  return "subtitle{|}7{|}00:00:01,000{|}00:00:02,500{|}" + text + "\n";
}

}  // namespace

class tst_AddToTvSubsList : public QObject
{
  Q_OBJECT

  FakeHelperPage fixture;
  std::unique_ptr<cntAddToTV> &page = fixture.page;

  QStringList Names() const
  {
    QStringList names;
    for (int row = 0; row < page->SubsList()->Count(); ++row)
      names << page->SubsList()->ShownName(row);
    return names;
  }

  // A queued, selected video with those subtitles attached, the list rebuilt.
  QString VideoWith(const QStringList &subtitles)
  {
    const QString video = fixture.Video(QStringLiteral("V.mkv"));
    page->FillFileDropVid(video);
    page->lbxFileDrop()->SetListIndex(0);
    QStringList paths;
    for (const QString &name : subtitles)
      paths << fixture.Subtitle(name);
    page->fnChooseSubtitles = [paths](const QString &, const QString &) { return paths; };
    page->AddMediaDialogSub();
    // The dialog rebuilt the list already: the rebuild that follows the
    // video's selection would only select the first row again later.
    SingleActionTimer::CancelCall(page.get(), &cntAddToTV::UpdSubsFound);
    return video;
  }

  void Show()
  {
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
  }

  QPoint CellCentre(int row, int column) const
  {
    ListBox *list = page->lbxSubsFound();
    return list->visualRect(list->model()->index(row, column)).center();
  }

private slots:
  void initTestCase()
  {
    FakeHelperPage::Prepare();
    LangCatalogue::InitLanguages();
  }
  void init() { fixture.Start(); }
  void cleanup()
  {
    fixture.End();
    KxMouseTip::Hide();
  }

  // The rows of one video by path (a folder's files together, letter case
  // aside), its embedded subtitles marked and shown without their prefix,
  // the interim language text until a language is known.
  void rows()
  {
    const QString video = QStringLiteral("/v/Film.mkv");
    AddToTvSubsListModel model;
    model.Fill({Record("/v/b/z.srt", video, "de"), Record("/v/B/a.srt", video), Record("/v/a/Y.srt", video, "fr"),
                Record("/v/other.srt", "/v/Other.mkv", "en"), Record("/tmp/@Embedded-Film 1.srt", video, "xx"),
                Record("/v/a/Y.srt", video, "fr")},
               video);
    QStringList names, languages;
    QList<bool> embedded;
    for (int row = 0; row < model.Count(); ++row) {
      names << model.ShownName(row);
      languages << model.data(model.index(row, 1), Qt::DisplayRole).toString();
      embedded << model.IsEmbedded(row);
    }
    QCOMPARE(names, (QStringList{"Film 1.srt", "Y.srt", "a.srt", "z.srt"}));
    QCOMPARE(languages, (QStringList{"Unknown", "French", Loc::kGenLanguage() + "...", "German"}));
    QCOMPARE(embedded, (QList<bool>{true, false, false, false}));
    // The list paints the embedded name itself, beside its mark.
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QString());
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("Y.srt"));
    QCOMPARE(model.Row(0).sPath, QStringLiteral("/tmp/@Embedded-Film 1.srt"));
  }

  // The language column shows its interim text whole.
  void languageColumnFitsTheInterimText()
  {
    Show();
    ListBox *list = page->lbxSubsFound();
    const int text =
      int(std::ceil(QFontMetricsF(list->font()).horizontalAdvance(AddToTvSubsListModel::LanguagePending())));
    QVERIFY2(list->columnWidth(1) >= text + 10, qPrintable(QString::number(list->columnWidth(1))));
  }

  void tips_data()
  {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("tip");  // "keep": left as it is
    const QString embedded = Loc::kGenEmbeddedInVideo();
    QTest::newRow("no selection") << false << 1 << 1 << 300 << "";
    QTest::newRow("below the rows") << true << -1 << -1 << 20 << "";
    QTest::newRow("a known language") << true << 1 << 1 << 300 << "German - Deutsch";
    QTest::newRow("no language yet") << true << 2 << 1 << 300 << "keep";
    QTest::newRow("the mark") << true << 0 << 0 << 5 << embedded;
    QTest::newRow("the start of the name") << true << 0 << 0 << 39 << embedded;
    QTest::newRow("further right") << true << 0 << 0 << 40 << "";
    QTest::newRow("a file beside the video") << true << 1 << 0 << 5 << "";
    QTest::newRow("the mark of a failed read") << true << 2 << 0 << 5 << "Error: Something odd";
    QTest::newRow("right of a failed read's mark") << true << 2 << 0 << 40 << "";
    QTest::newRow("the mark of an embedded one's failed read") << true << 3 << 0 << 5
                                                               << embedded + "\nError: Nothing read";
  }
  void tips()
  {
    QFETCH(bool, selected);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, x);
    QFETCH(QString, tip);
    AddToTvSubsListModel model;
    model.Fill(
      {Record("/tmp/@Embedded-F.srt", "/F.mkv"), Record("/v/a.srt", "/F.mkv", "de"), Record("/v/b.srt", "/F.mkv"),
       Record("/x/@Embedded-G.srt", "/F.mkv")},
      "/F.mkv",
      {{QStringLiteral("/v/b.srt"), QStringLiteral("Error: Something odd")},
       {QStringLiteral("/x/@Embedded-G.srt"), QStringLiteral("Error: Nothing read")}});
    const std::optional<QString> shown = model.TipAt(selected, row, column, x, 20);
    QCOMPARE(shown.value_or(QStringLiteral("keep")), tip);
  }

  void menus_data()
  {
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("captions");  // "tag: caption [shortcut]", the Finder item's aside
    QTest::newRow("embedded") << true << QStringList{"saveas", "", "removeitem"}
                              << QStringList{"saveas: Save As... []", "removeitem: Remove Item [Delete]"};
    QTest::newRow("beside the video") << false << QStringList{"upload", "sync", "", "removeitem", "showinfinder"}
                                      << QStringList{"upload: Open in Upload Subtitles [Ctrl+u]",
                                                     "sync: Open in Synchronize Subtitles [Ctrl+s]",
                                                     "removeitem: Remove Item [Delete]"};
  }
  void menus()
  {
    QFETCH(bool, embedded);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, captions);
    QStringList offered;
    QStringList shown;
    for (const AddToTvSubsMenuItem &item : AddToTvSubsListModel::FileMenu(embedded)) {
      offered << item.sTag;
      QVERIFY(!item.bChecked);
      if (!item.sTag.isEmpty() && item.sTag != QLatin1String("showinfinder"))
        shown << item.sTag + ": " + item.sCaption + " [" + item.sShortcut + "]";
    }
    QCOMPARE(offered, tags);
    QCOMPARE(shown, captions);
  }

  // Every catalogue language in order, the row's own checked.
  void languageMenu()
  {
    const QList<AddToTvSubsMenuItem> items = AddToTvSubsListModel::LanguageMenu(QStringLiteral("DE"));
    QCOMPARE(items.size(), Globals::oGlbSupportedLangs.size());
    QStringList checked;
    for (const AddToTvSubsMenuItem &item : items)
      if (item.bChecked)
        checked << item.sCaption;
    QCOMPARE(checked, QStringList{"German - Deutsch"});
    QCOMPARE(items.first().sTag, Globals::oGlbSupportedLangs.first()->sLang639_1);
    for (const AddToTvSubsMenuItem &item : AddToTvSubsListModel::LanguageMenu(QString()))
      QVERIFY(!item.bChecked);
  }

  // The list follows the selected video, a little later, with its first
  // row selected; the heading counts the rows.
  void followsVideo()
  {
    const QString first = VideoWith({"V.srt", "V.de.srt"});
    const QString second = fixture.Video(QStringLiteral("W.mkv"));
    page->FillFileDropVid(second);
    page->AddSubtitleFile(fixture.Subtitle("W.srt"), second);
    QCOMPARE(Names(), (QStringList{"V.de.srt", "V.srt"}));
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 0);
    QCOMPARE(page->SubsList()->Heading(0), Loc::kGenSubtitleFiles() + " (2)");
    page->lbxFileDrop()->SetListIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(Names(), QStringList{"W.srt"}, 30000);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 0);
    page->RemoveFileDropItemVid(second);
    QTRY_COMPARE_WITH_TIMEOUT(Names(), (QStringList{"V.de.srt", "V.srt"}), 30000);
    page->ClearAllVid();
    QTRY_COMPARE_WITH_TIMEOUT(page->SubsList()->Count(), 0, 30000);
    QCOMPARE(page->SubsList()->Heading(0), Loc::kGenSubtitleFiles() + " (0)");
  }

  // A press on a row selects it; a context press on the name opens the
  // row's file menu, any press on the language the language menu; a plain
  // press on the name is the list's own.
  void presses_data()
  {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("offered");  // "languages": the language menu
    QTest::newRow("context press, embedded") << int(Qt::RightButton) << 0 << 0 << QStringList{"saveas", "removeitem"};
    QTest::newRow("context press, beside the video")
      << int(Qt::RightButton) << 1 << 0 << QStringList{"upload", "sync", "removeitem", "showinfinder"};
    QTest::newRow("plain press on the name") << int(Qt::LeftButton) << 1 << 0 << QStringList{};
    QTest::newRow("plain press on the language") << int(Qt::LeftButton) << 1 << 1 << QStringList{"languages"};
  }
  void presses()
  {
    QFETCH(int, button);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, offered);
    VideoWith({"x/@Embedded-V 1.srt", "y/V.srt"});
    Show();
    QStringList shown;
    page->fnChooseSubsMenuItem = [&shown](const QStringList &tags) {
      shown = tags.size() == Globals::oGlbSupportedLangs.size() ? QStringList{"languages"} : tags;
      return QString();  // dismissed
    };
    page->lbxSubsFound()->SetListIndex(1 - row);
    QTest::mouseClick(page->lbxSubsFound()->viewport(), Qt::MouseButton(button), {}, CellCentre(row, column));
    QCOMPARE(shown, offered);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), row);
    QCOMPARE(page->SubsList()->Count(), 2);
  }

  // Control with a press on the selected row's language: the language menu,
  // and the row stays selected.
  void controlPressOnTheSelectedRow()
  {
    VideoWith({"x/@Embedded-V 1.srt", "y/V.srt"});
    Show();
    QStringList shown;
    page->fnChooseSubsMenuItem = [&shown](const QStringList &tags) {
      shown = tags;
      return QString();  // dismissed
    };
    page->lbxSubsFound()->SetListIndex(1);
    QTest::mouseClick(page->lbxSubsFound()->viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(1, 1));
    QCOMPARE(shown.size(), Globals::oGlbSupportedLangs.size());
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 1);
  }

  // A rebuild while the language menu is open moves the rows: the choice
  // goes to the subtitle whose language was pressed.
  void languageMenuFollowsItsSubtitle()
  {
    const QString video = VideoWith({"V.xy.srt", "V.zz.srt"});
    Show();
    const QString pressed = page->SubsList()->Row(1).sPath;
    page->fnChooseSubsMenuItem = [this, &video](const QStringList &) {
      page->AddSubtitleFile(fixture.Subtitle(QStringLiteral("A.srt")), video);
      page->UpdSubsFound(true);
      return QStringLiteral("de");
    };
    QTest::mouseClick(page->lbxSubsFound()->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    for (const structMetaDataSubs &record : page->oMetaDataSubs)
      QCOMPARE(record.sLang639_1 == QLatin1String("de"), record.oSubFile == pressed);
  }

  // An answer about the selected video's subtitle rebuilds the list in
  // place: the selected subtitle stays selected and the detected language
  // shows.
  void answerKeepsSelection()
  {
    const QString video = VideoWith({"V.de.srt", "V.xy.srt"});  // one detection: the second's
    page->tmrProcessGetInfo()->stop();    // the test launches the work itself
    page->lbxSubsFound()->SetListIndex(1);
    const QString sub = page->SubsList()->Row(1).sPath;
    page->ProcFileDrop();
    const quint64 detection = fixture.launcher->RunWith(QStringLiteral("ldetect"));
    QVERIFY(detection != 0);
    fixture.launcher->Finish(detection, QStringLiteral("ldetect{|}x{|}ger{|}%1").arg(sub).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(page->SubsList()->LanguageText(1), QStringLiteral("German"), 30000);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 1);

    // A subtitle attached before it in path order: the selection stays on
    // the same file, one row further down.
    page->AddSubtitleFile(fixture.Subtitle(QStringLiteral("A.srt")), video);
    page->UpdSubsFound(true);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 2);
    QCOMPARE(page->SubsList()->Row(2).sPath, sub);
  }

  // A read's content shows in the preview without rebuilding the list; a
  // read that refuses the selected subtitle detaches it and the list starts
  // again from its first row.
  void readAnswersAndTheList()
  {
    VideoWith({"V.de.srt", "V.fr.srt", "V.it.srt"});
    page->tmrProcessGetInfo()->stop();  // the test launches the work itself
    page->lbxSubsFound()->SetListIndex(1);
    page->ProcFileDrop();
    const auto readOf = [this](const QString &name) {
      quint64 run = 0;
      for (const FakeHelperLauncher::Run &each : fixture.launcher->Runs())
        if (each.oArgs.value(0) == QLatin1String("dump") && each.oArgs.contains(fixture.dir->filePath(name)))
          run = each.iRun;
      return run;
    };
    QVERIFY(readOf("V.de.srt") != 0 && readOf("V.fr.srt") != 0);
    QSignalSpy rebuilt(page->SubsList(), &QAbstractItemModel::modelReset);
    fixture.launcher->Finish(readOf("V.de.srt"), Dump("Hallo"));
    QTRY_COMPARE_WITH_TIMEOUT(page->oMetaDataSubs.first().iSubsLoadingStatus, qint64(20), 30000);
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 1);

    fixture.launcher->Finish(readOf("V.fr.srt"), "error{|}Invalid Format? Unable to parse Subtitle File: x");
    QTRY_COMPARE_WITH_TIMEOUT(page->SubsList()->Count(), 2, 30000);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 0);
    QCOMPARE(Names(), (QStringList{"V.de.srt", "V.it.srt"}));
  }

  // Backspace, Delete, "-" and the remove button take the selected row:
  // the next row (or the new last) is selected; the files stay on disk and
  // the folders already looked at are not looked at again.
  void remove_data()
  {
    QTest::addColumn<int>("key");  // 0: the remove button
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("Delete, the middle row") << int(Qt::Key_Delete) << 1 << QStringList{"V.de.srt", "V.srt"} << 1;
    QTest::newRow("Backspace, the last row") << int(Qt::Key_Backspace) << 2 << QStringList{"V.de.srt", "V.fr.srt"} << 1;
    QTest::newRow("minus, the first row") << int(Qt::Key_Minus) << 0 << QStringList{"V.fr.srt", "V.srt"} << 0;
    QTest::newRow("the button") << 0 << 1 << QStringList{"V.de.srt", "V.srt"} << 1;
  }
  void remove()
  {
    QFETCH(int, key);
    QFETCH(int, selected);
    QFETCH(QStringList, left);
    QFETCH(int, selectedAfter);
    const QString video = VideoWith({"V.srt", "V.de.srt", "V.fr.srt"});
    page->GetMatchingSubs(video);
    const QHash<QString, QString> folders = page->dicScanFolders;
    const QStringList onDisk = QDir(fixture.dir->path()).entryList(QDir::Files);
    page->lbxSubsFound()->SetListIndex(selected);
    if (key != 0) {
      QTest::keyClick(page->lbxSubsFound(), Qt::Key(key));
    } else {
      Show();
      QTest::mouseClick(page->cvsBtnRemoveSub(), Qt::LeftButton, {}, QPoint(9, 8));
    }
    QCOMPARE(Names(), left);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), selectedAfter);
    QCOMPARE(page->SubtitlesOf(video).size(), 2);
    QCOMPARE(page->dicScanFolders, folders);
    QCOMPARE(QDir(fixture.dir->path()).entryList(QDir::Files), onDisk);
  }

  // Removing the only row leaves an empty list and a heading of 0; Clear
  // All takes the selected video's subtitles and waiting reads, no other's.
  void removeLastAndClearAll()
  {
    const QString video = VideoWith({"V.srt"});
    const QString other = fixture.Video(QStringLiteral("W.mkv"));
    page->FillFileDropVid(other);
    page->lbxFileDrop()->SetListIndex(0);
    page->AddSubtitleFile(fixture.Subtitle("W.srt"), other);
    page->RemoveFileDropItemSub();
    QCOMPARE(page->SubsList()->Count(), 0);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), -1);
    QCOMPARE(page->SubsList()->Heading(0), Loc::kGenSubtitleFiles() + " (0)");
    page->RemoveFileDropItemSub();  // nothing left: nothing happens

    page->AddSubtitleFile(fixture.Subtitle("V.de.srt"), video);
    page->AddSubtitleFile(fixture.Subtitle("V.fr.srt"), video);
    page->UpdSubsFound();
    QCOMPARE(page->SubsList()->Count(), 2);
    Show();
    QTest::mouseClick(page->cvsBtnClearAllSub(), Qt::LeftButton, {}, QPoint(9, 8));
    QCOMPARE(page->SubsList()->Count(), 0);
    QVERIFY(page->SubtitlesOf(video).isEmpty());
    QCOMPARE(page->SubtitlesOf(other).size(), 1);
    QCOMPARE(page->dicLoadSubFilesQ.values(), QStringList{other});
  }

  // A language picked in the language column's menu sets every language
  // field from the catalogue and drops the detection still to come for the
  // file, queued or under way.
  void languageByHand_data()
  {
    QTest::addColumn<bool>("running");
    QTest::newRow("detection queued") << false;
    QTest::newRow("detection under way") << true;
  }
  void languageByHand()
  {
    QFETCH(bool, running);
    const QString video = VideoWith({"V.srt"});
    page->tmrProcessGetInfo()->stop();  // the test launches the work itself
    const QString sub = page->SubsList()->Row(0).sPath;
    QVERIFY(page->dicMetaLangDetectRequestsQ.contains(sub));
    quint64 detection = 0;
    if (running) {
      page->ProcFileDrop();
      detection = fixture.launcher->RunWith(QStringLiteral("ldetect"));
      QVERIFY(detection != 0);
    }
    Show();
    QStringList offered;
    page->fnChooseSubsMenuItem = [&offered](const QStringList &tags) {
      offered = tags;
      return QStringLiteral("de");
    };
    QTest::mouseClick(page->lbxSubsFound()->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    QCOMPARE(offered.size(), Globals::oGlbSupportedLangs.size());
    const structMetaDataSubs record = page->SubtitlesOf(video).value(0);
    QCOMPARE(record.sLang639_1, QStringLiteral("de"));
    QCOMPARE(record.sLang639_2, QStringLiteral("ger"));
    QCOMPARE(record.sLangName, QStringLiteral("German"));
    QCOMPARE(record.sDefaultLangEncoding, Globals::dicGlbSupportedLangsDefaultsMapping.value("de"));
    QVERIFY(record.bHasLanguage);
    QCOMPARE(page->SubsList()->LanguageText(0), QStringLiteral("German"));
    QVERIFY(!page->dicMetaLangDetectRequestsQ.contains(sub));
    if (running) {
      fixture.launcher->Finish(detection, QStringLiteral("ldetect{|}x{|}fre{|}%1").arg(sub).toUtf8());
      fixture.launcher->Finish(fixture.launcher->RunWith(QStringLiteral("dump")), Dump("Hi"));
      QTRY_COMPARE_WITH_TIMEOUT(page->SubJobs()->Running(), 0, 30000);
      QTRY_COMPARE_WITH_TIMEOUT(page->SubtitlesOf(video).value(0).iSubsLoadingStatus, qint64(20), 30000);
    }
    page->ProcFileDrop();
    QVERIFY(!fixture.launcher->RunWith(QStringLiteral("ldetect")) || running);
    QCOMPARE(page->SubtitlesOf(video).value(0).sLang639_1, QStringLiteral("de"));
    QCOMPARE(page->SubsList()->LanguageText(0), QStringLiteral("German"));
  }

  // Control+L opens the language menu on the subtitle's language: the first
  // Down goes on from it, and Return takes the language after it.
  void languageMenuByKeysStartsOnTheLanguage()
  {
    const QString video = VideoWith({"V.srt"});
    page->tmrProcessGetInfo()->stop();  // no detection comes to change it
    Show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->fnChooseSubsMenuItem = [](const QStringList &) { return QStringLiteral("de"); };
    QTest::mouseClick(page->lbxSubsFound()->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    QCOMPARE(page->SubtitlesOf(video).value(0).sLang639_1, QStringLiteral("de"));
    page->fnChooseSubsMenuItem = nullptr;  // the real menu from here
    QString after;
    for (int i = 0; i + 1 < Globals::oGlbSupportedLangs.size() && after.isEmpty(); ++i)
      if (Globals::oGlbSupportedLangs.at(i)->sLang639_1 == QLatin1String("de"))
        after = Globals::oGlbSupportedLangs.at(i + 1)->sLang639_1;
    QVERIFY(!after.isEmpty());

    ListBox *list = page->lbxSubsFound();
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(list->ListIndex(), 0);
    QString active, chosen;
    OnNextPopupMenu([&] { QTest::keyClick(list, Qt::Key_L, Qt::ControlModifier); },
                    [&](QMenu *menu) {
                      active = menu->activeAction() ? menu->activeAction()->data().toString() : QString();
                      QTest::keyClick(menu, Qt::Key_Down);
                      chosen = menu->activeAction() ? menu->activeAction()->data().toString() : QString();
                      QTest::keyClick(menu, Qt::Key_Return);
                    });
    QCOMPARE(active, QStringLiteral("de"));
    QCOMPARE(chosen, after);
    QCOMPARE(page->SubtitlesOf(video).value(0).sLang639_1, after);
  }

  // Save As writes the stored cues as UTF-8 SRT through the current toggles
  // and the subtitle's encoding; it is refused while the subtitle loads or
  // after its read failed, which it names, and a failed write says so and
  // leaves the file as it was.
  void saveAs_data()
  {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("failure");  // the read's, if any
    QTest::addColumn<bool>("toggles");
    QTest::addColumn<QString>("target");  // in the videos' folder
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("status");
    const QByteArray before("old\n");
    QTest::newRow("loaded, toggles off") << true << "" << false << "V.srt"
                                         << QByteArray("1\n00:00:01,000 --> 00:00:02,500\n<i>Gr\xc3\xbc\xc3\x9f"
                                                       "e</i>  da\n\n")
                                         << "Saved: V.srt - Encoding: UTF-8 (UTF-8)";
    QTest::newRow("loaded, toggles on") << true << "" << true << "V.srt"
                                        << QByteArray("1\n00:00:01,000 --> 00:00:02,500\nGr\xc3\xbc\xc3\x9f"
                                                      "e da\n\n")
                                        << "Saved: V.srt - Encoding: UTF-8 (UTF-8)";
    QTest::newRow("still loading") << false << "" << false << "V.srt" << before << Loc::kGenLoading() + "...";
    QTest::newRow("read failed") << false << "Error: boom" << false << "V.srt" << before << "Error: boom";
    QTest::newRow("no such folder") << true << "" << false << "gone/V.srt" << QByteArray()
                                    << "There was an Error saving file: V.srt";
  }
  void saveAs()
  {
    QFETCH(bool, loaded);
    QFETCH(QString, failure);
    QFETCH(bool, toggles);
    QFETCH(QString, target);
    QFETCH(QByteArray, written);
    QFETCH(QString, status);
    RecordingPageHost host;
    page->AttachHost(&host);
    const QString video = VideoWith({"x/@Embedded-V 1.srt"});
    QFile existing(fixture.dir->filePath(QStringLiteral("V.srt")));
    QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("old\n") == 4);
    existing.close();
    structMetaDataSubs &record = page->oMetaDataSubs.first();
    // Windows-1252 bytes, kept one character per byte as the read stores them.
    record.sContent = QString::fromLatin1(Dump("<i>Gr\xfc\xdf"
                                               "e</i>  da"));
    record.oValidEncodings = {{QStringLiteral("WindowsLatin1"), QStringLiteral("Windows Latin 1")}};
    record.sEncodingSelected = QStringLiteral("WindowsLatin1");
    record.iSubsLoadingStatus = loaded ? 20 : 10;
    if (!failure.isEmpty())
      page->dicSubsFailed.insert(record.oSubFile, failure);
    page->bStripHtml = page->bStripSpaces = toggles;
    QStringList asked;
    page->fnChooseSubsSavePath = [&](const QString &folder, const QString &name) {
      asked << folder << name;
      return QDir(fixture.dir->path()).filePath(target);
    };
    QVERIFY(page->SubsList()->IsEmbedded(0));
    page->ApplySubsMenuItem(0, QStringLiteral("saveas"));
    QCOMPARE(host.statusTexts, QStringList{status});
    const QStringList proposed{QDir::toNativeSeparators(fixture.dir->path()), "V"};
    QCOMPARE(asked, loaded ? proposed : QStringList());
    QFile saved(QDir(fixture.dir->path()).filePath(target));
    QCOMPARE(saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray(), written);
    QCOMPARE(QDir(fixture.dir->path()).entryList({"*.srt"}, QDir::Files), QStringList{"V.srt"});
    page->AttachHost(nullptr);
  }

  // The strip toggles flip the page's flags, which the next Save As and
  // conversion use.
  void toggles()
  {
    Show();
    QTest::mouseClick(page->cvsBtnStripHtml(), Qt::LeftButton, {}, QPoint(9, 8));
    QVERIFY(page->bStripHtml && !page->bStripSpaces);
    // The glyph of a toggle that is on is blue, of one that is off black.
    const auto glyphAt = [](CanvasButton *button, const QPoint &point) {
      return button->grab().toImage().pixelColor(point).rgb();
    };
    QCOMPARE(glyphAt(page->cvsBtnStripHtml(), QPoint(1, 8)), Globals::cGlbColorBlue.rgb());
    QCOMPARE(glyphAt(page->cvsBtnStripSpaces(), QPoint(6, 8)), Globals::cGlbColorBlack.rgb());
    QTest::mouseClick(page->cvsBtnStripSpaces(), Qt::LeftButton, {}, QPoint(9, 8));
    QTest::mouseClick(page->cvsBtnStripHtml(), Qt::LeftButton, {}, QPoint(9, 8));
    QVERIFY(!page->bStripHtml && page->bStripSpaces);
  }

  // From the keyboard, in the focused list: the Menu key and Shift+F10 open
  // the selected row's file menu, Control+L its language menu; the drawn
  // buttons, which take no focus, answer their keys: Control+Shift+K
  // (Clear All), Control+Shift+H and Control+Shift+B (the strip toggles).
  // Delete stays the list's own key with Control and Shift held: it takes
  // the selected row only.
  void keys_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("offered");  // "languages": the language menu
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("spaces");
    const int none = Qt::NoModifier;
    const int controlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const QStringList fileMenu{"upload", "sync", "removeitem", "showinfinder"};
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << none << fileMenu << 2 << false << false;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << fileMenu << 2 << false << false;
    QTest::newRow("Control+L") << int(Qt::Key_L) << int(Qt::ControlModifier) << QStringList{"languages"} << 2
                               << false << false;
    QTest::newRow("Control+Shift+K") << int(Qt::Key_K) << controlShift << QStringList{} << 0 << false << false;
    QTest::newRow("Control+Shift+Delete") << int(Qt::Key_Delete) << controlShift << QStringList{} << 1 << false
                                          << false;
    QTest::newRow("Control+Shift+H") << int(Qt::Key_H) << controlShift << QStringList{} << 2 << true << false;
    QTest::newRow("Control+Shift+B") << int(Qt::Key_B) << controlShift << QStringList{} << 2 << false << true;
  }

  void keys()
  {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, offered);
    QFETCH(int, left);
    QFETCH(bool, html);
    QFETCH(bool, spaces);
    VideoWith({"x/@Embedded-V 1.srt", "y/V.srt"});
    Show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QStringList shown;
    page->fnChooseSubsMenuItem = [&shown](const QStringList &tags) {
      shown = tags.size() == Globals::oGlbSupportedLangs.size() ? QStringList{"languages"} : tags;
      return QString();  // dismissed
    };
    ListBox *list = page->lbxSubsFound();
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->ListIndex(), 1);
    QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(shown, offered);
    QCOMPARE(page->SubsList()->Count(), left);
    QCOMPARE(page->bStripHtml, html);
    QCOMPARE(page->bStripSpaces, spaces);
  }

  // The list always keeps a selected row: a click below the last row, with
  // either button, leaves the selection and the preview as they were.
  void clickBelowTheRowsKeepsSelection()
  {
    VideoWith({"V.de.srt", "V.fr.srt"});
    Show();
    ListBox *list = page->lbxSubsFound();
    list->SetListIndex(1);
    const QPoint below(40, list->viewport()->height() - 4);
    QCOMPARE(list->RowFromXY(below), -1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(list->ListIndex(), 1);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, below);
    QCOMPARE(list->ListIndex(), 1);
  }

  // An embedded subtitle's name wider than its column runs to the column's
  // edge and is cut there, without a mark and without reaching the language
  // beside it; the row positions below the rows keep their stripes.
  void embeddedNameDrawnWholeToTheColumnsEdge()
  {
    VideoWith({QStringLiteral("x/@Embedded-") + QString(80, QLatin1Char('W')) + QStringLiteral(".srt"), "y/V.srt"});
    Show();
    ListBox *list = page->lbxSubsFound();
    QCOMPARE(page->SubsList()->Count(), 2);
    const int embedded = page->SubsList()->IsEmbedded(0) ? 0 : 1;
    QVERIFY(page->SubsList()->IsEmbedded(embedded));
    list->SetListIndex(1 - embedded);
    const QRect cell = list->visualRect(list->model()->index(embedded, 0));
    const QRect below = list->visualRect(list->model()->index(1, 0)).translated(0, cell.height());
    QTRY_COMPARE_WITH_TIMEOUT(list->viewport()->grab().toImage().pixelColor(below.center()),
                              Globals::cGlbColorAlternateRow, 30000);

    // The upper half of the name's letters, where an ellipsis leaves the
    // paper blank.
    const QImage shot = list->viewport()->grab().toImage();
    const int ascent = QFontMetrics(list->font()).ascent();
    const auto inked = [&](int fromX, int toX) {
      for (int x = fromX; x <= toX; ++x) {
        for (int y = cell.top() + 1; y <= cell.top() + ascent / 2 + 1; ++y) {
          if (qGray(shot.pixel(x, y)) < 160)
            return true;
        }
      }
      return false;
    };
    QVERIFY2(inked(cell.right() - 6, cell.right()), "the name ends before the column's edge");
    QVERIFY2(!inked(cell.right() + 1, cell.right() + 2), "the name runs into the language's column");
  }

  // The pointer leaving the list leaves the tip to time out by itself.
  void tipOutlivesThePointer()
  {
    VideoWith({"V.de.srt"});
    Show();
    page->lbxSubsFound()->SetListIndex(0);
    page->lbxSubsFound_MouseMove(CellCentre(0, 1));
    QVERIFY(KxMouseTip::isActive());
    QCOMPARE(KxMouseTip::tipText(), QStringLiteral("German - Deutsch"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(page->lbxSubsFound(), &leave);
    QVERIFY(KxMouseTip::isActive());
  }

  // A drag over the list is taken when it brings a subtitle file or a
  // folder to look in, and refused when it brings nothing of the kind.
  void dragFilter_data()
  {
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a subtitle") << QStringList{"x/A.srt"} << true;
    QTest::newRow("upper-case extension") << QStringList{"x/B.SRT"} << true;
    QTest::newRow("a folder") << QStringList{"x"} << false;
    QTest::newRow("a text file") << QStringList{"x/notes.txt"} << false;
    QTest::newRow("a text file and a subtitle") << QStringList{"x/notes.txt", "x/A.srt"} << true;
  }
  void dragFilter()
  {
    QFETCH(QStringList, dragged);
    QFETCH(bool, taken);
    for (const char *file : {"x/A.srt", "x/B.SRT", "x/notes.txt"})
      fixture.Subtitle(file);
    VideoWith({});
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &item : dragged)
      urls << QUrl::fromLocalFile(fixture.dir->filePath(item));
    mime.setUrls(urls);
    // Without a drag under way the window system's events cannot be sent:
    // the list's own answer to the drag is asked.
    QCOMPARE(page->lbxSubsFound()->TakesDrag(&mime), taken);
  }

  // A toggle's tip stays up while it is pressed; a release off the toggle
  // changes nothing, one on it flips the flag and takes the tip down. An
  // action button takes the tip down as soon as it is pressed.
  void togglePressAndTip()
  {
    Show();
    CanvasButton *toggle = page->cvsBtnStripHtml();
    QTest::mouseMove(toggle, QPoint(9, 8));
    QTRY_VERIFY(KxMouseTip::isActive());
    QCOMPARE(KxMouseTip::tipText(), Loc::kGenRemoveHTML());
    QTest::mousePress(toggle, Qt::LeftButton, {}, QPoint(9, 8));
    QVERIFY(KxMouseTip::isActive());
    QMouseEvent away(QEvent::MouseMove, QPointF(40, 8), toggle->mapToGlobal(QPointF(40, 8)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(toggle, &away);
    QTest::mouseRelease(toggle, Qt::LeftButton, {}, QPoint(40, 8));
    QVERIFY(!page->bStripHtml);
    QVERIFY(KxMouseTip::isActive());
    QTest::mousePress(toggle, Qt::LeftButton, {}, QPoint(9, 8));
    QTest::mouseRelease(toggle, Qt::LeftButton, {}, QPoint(9, 8));
    QVERIFY(page->bStripHtml);
    QVERIFY(!KxMouseTip::isActive());

    CanvasButton *remove = page->cvsBtnRemoveSub();
    QTest::mouseMove(remove, QPoint(9, 8));
    QTRY_VERIFY(KxMouseTip::isActive());
    QTest::mousePress(remove, Qt::LeftButton, {}, QPoint(9, 8));
    QVERIFY(!KxMouseTip::isActive());
    QTest::mouseRelease(remove, Qt::LeftButton, {}, QPoint(9, 8));
  }

  // Control+S and Control+U hand the selected row's file (with Shift every
  // row's) to the Sync or Upload page through the host, skipping files gone
  // from disk, and show that page when one went; nothing without a
  // selection. The list itself stays as it was.
  void handOver_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("handed");  // page index:name
    QTest::addColumn<bool>("consumed");
    QTest::newRow("Control+S, one row") << int(Qt::Key_S) << false << 0 << QStringList{"2:V.de.srt"} << true;
    QTest::newRow("Control+Shift+U, every row")
      << int(Qt::Key_U) << true << 0 << QStringList{"1:V.de.srt", "1:V.srt"} << true;
    QTest::newRow("the row's file is gone") << int(Qt::Key_U) << false << 1 << QStringList{} << true;
    QTest::newRow("Control+U, no row") << int(Qt::Key_U) << false << -1 << QStringList{} << false;
    QTest::newRow("Control+S, no row") << int(Qt::Key_S) << true << -1 << QStringList{} << true;
  }
  void handOver()
  {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, selected);
    QFETCH(QStringList, handed);
    QFETCH(bool, consumed);
    RecordingPageHost host;
    host.shown = PageId::AddToTV;
    host.pages.insert(PageIndex(PageId::Upload), nullptr);
    host.pages.insert(PageIndex(PageId::Sync), nullptr);
    page->AttachHost(&host);
    VideoWith({"V.de.srt", "V.fr.srt", "V.srt"});
    QVERIFY(QFile::remove(page->SubsList()->Row(1).sPath));
    page->lbxSubsFound()->SetListIndex(selected);
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier));
    QCOMPARE(page->lbxSubsFound_KeyDown(&press), consumed);
    QStringList names;
    for (const QString &each : host.handedOver)
      names << each.section(':', 0, 0) + ':' + QFileInfo(each.section(':', 1)).fileName();
    QCOMPARE(names, handed);
    QCOMPARE(host.shown, handed.isEmpty()                 ? PageId::AddToTV
                         : handed.first().startsWith('1') ? PageId::Upload
                                                          : PageId::Sync);
    QCOMPARE(page->SubsList()->Count(), 3);
    page->AttachHost(nullptr);
  }
};

QUOR_TEST_MAIN(tst_AddToTvSubsList)
#include "tst_AddToTvSubsList.moc"
