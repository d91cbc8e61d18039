// The Add-to-TV page's subtitle preview on a fake launcher: the first
// screen at once and the rest later, a Windows-1250 subtitle read in its
// language's encoding and another picked (told in the status bar), a subtitle that cannot be shown
// kept attached with the reason, a read asked for on selection, a cue
// deleted by its position among duplicated numbers, a subtitle detached
// with its last cue, a failed read forgotten when its subtitle is attached
// again, another subtitle's failed read leaving the preview as it was, the
// selection dropped when the focus leaves the preview, a pick keeping the
// scroll position, the extraction of embedded subtitles ending whatever its
// answer, and when a loaded video may start.
#include "FakeHelperPage.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/cntAddToTVDetails.h"
#include "addtotv/cntAddToTV.h"
#include "common/RecordingPageHost.h"
#include "common/TestMain.h"
#include "controls/CanvasButton.h"
#include "controls/CuePreviewModel.h"
#include "controls/ListBox.h"
#include "helpers/CueContent.h"
#include "helpers/DebugLog.h"
#include "helpers/ErrorParser.h"
#include "helpers/ShellProcess.h"
#include "i18n/LangCatalogue.h"
#include "i18n/Loc.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWindow>

#include <algorithm>

class tst_AddToTvSubsPreview : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 30000;

  FakeHelperPage fixture;
  std::unique_ptr<cntAddToTV> &page = fixture.page;
  QString video;
  QString subtitle;

  static QByteArray Cues(int count)
  {
    QByteArrayList lines;
    for (int i = 1; i <= count; ++i)
      lines << "subtitle{|}" + QByteArray::number(i) + "{|}00:00:01,000{|}00:00:02,000{|}Line " + QByteArray::number(i);
    return lines.join('\n');
  }

  // The video queued and selected, the subtitle attached and selected in the
  // subtitle list, with a language unless told otherwise, and read unless
  // its content is empty.
  structMetaDataSubs &Attach(const QByteArray &content, const QString &lang = QStringLiteral("en"))
  {
    video = fixture.Video(QStringLiteral("Name.mkv"));
    page->FillFileDropVid(video);
    page->lbxFileDrop()->SetListIndex(0);
    subtitle = fixture.dir->filePath(QStringLiteral("Name.srt"));
    QFile file(subtitle);
    if (file.open(QIODevice::WriteOnly))
      file.write("1\n00:00:01,000 --> 00:00:02,000\nOn disk\n");
    file.close();
    page->AddSubtitleFile(subtitle, video);
    page->dicLoadSubFilesQ.remove(subtitle);
    page->dicMetaLangDetectRequestsQ.remove(subtitle);
    structMetaDataSubs &record = page->oMetaDataSubs.last();
    record.bHasLanguage = true;
    record.sLang639_1 = lang;
    record.sContent = QString::fromLatin1(content);
    record.iSubsLoadingStatus = content.isEmpty() ? 0 : 20;
    page->UpdSubsFound();
    page->lbxSubsFound()->SetListIndex(0);
    return record;
  }

  // Another subtitle of the video, after the first in path order, read
  // unless told otherwise.
  QString AttachSecond(const QByteArray &content)
  {
    const QString second = fixture.Subtitle(QStringLiteral("Name.tr.srt"));
    page->AddSubtitleFile(second, video);
    if (!content.isEmpty()) {
      page->dicLoadSubFilesQ.remove(second);
      structMetaDataSubs &record = page->oMetaDataSubs.last();
      record.sContent = QString::fromLatin1(content);
      record.iSubsLoadingStatus = 20;
    }
    page->UpdSubsFound();
    page->lbxSubsFound()->SetListIndex(0);
    return second;
  }

  QStringList Texts() const
  {
    QStringList texts;
    for (const CuePreviewRow &row : page->PreviewRows()->Rows())
      texts << row.sText;
    return texts;
  }

  QString Heading() const { return page->PreviewRows()->Heading(1); }

  quint64 RunOf(const QString &word) const
  {
    for (const FakeHelperLauncher::Run &each : fixture.launcher->Runs())
      if (each.oArgs.value(0) == word)
        return each.iRun;
    return 0;
  }

private slots:
  void initTestCase()
  {
    FakeHelperPage::Prepare();
    LangCatalogue::InitLanguages();
  }
  void init()
  {
    fixture.Start();
    page->resize(cntAddToTV::kDesignWidth, cntAddToTV::kDesignHeight);
  }
  void cleanup()
  {
    fixture.End();
  }

  // A long subtitle shows its first screen at once, headed by the count of
  // its cues, and the rest in the continuation. Its tall last cue makes the
  // rows grow only once it comes into view.
  void firstScreenThenTheRest()
  {
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    Attach(Cues(100) + "{|}second line{|}third line");
    page->RefreshSubsPreview();
    // Two list heights of rows at the default height: in the list's height
    // at the page's design size (about its design height of 130), rows 1 to 8.
    QCOMPARE(page->PreviewRows()->Count(), 8);
    QCOMPARE(page->PreviewRows()->Row(7).sNumber, QStringLiteral("8"));
    QCOMPARE(Heading(), QStringLiteral("Subtitles (100)"));
    QVERIFY(!page->bIsFullyLoaded);
    const int firstHeight = page->PreviewRows()->RowHeight();
    QTRY_COMPARE_WITH_TIMEOUT(page->PreviewRows()->Count(), 100, kWaitMs);
    QVERIFY(page->bIsFullyLoaded);
    QCOMPARE(page->PreviewRows()->Row(99).sNumber, QStringLiteral("100"));
    QCOMPARE(page->PreviewRows()->Row(99).sText, QStringLiteral("Line 100\nsecond line\nthird line"));
    // Added by the continuation out of view, the tall cue leaves the rows
    // as they are; scrolled to, it grows them.
    QCOMPARE(page->PreviewRows()->RowHeight(), firstHeight);
    ListBox *list = page->lbxSubsPreview();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    QTRY_VERIFY2_WITH_TIMEOUT(page->PreviewRows()->RowHeight() > firstHeight, qPrintable(QString::number(firstHeight)),
                              kWaitMs);
  }

  void stripesEveryEvenPosition_data()
  {
    QTest::addColumn<int>("cues");
    QTest::newRow("an empty preview") << 0;
    QTest::newRow("one cue") << 1;
  }

  // Every even row position is on the alternate colour, at the cues' row
  // height: the empty positions below the last cue and those of an empty
  // preview too.
  void stripesEveryEvenPosition()
  {
    QFETCH(int, cues);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    if (cues > 0) {
      Attach(Cues(cues));
      page->RefreshSubsPreview();
      QCOMPARE(page->PreviewRows()->Count(), cues);
    }
    ListBox *list = page->lbxSubsPreview();
    const int height = page->PreviewRows()->RowHeight();
    const QImage shot = list->grab().toImage();
    for (int position = 0; (position + 1) * height <= list->viewport()->height(); ++position) {
      // Towards the end of the text column, beyond a short cue's text.
      const int x = list->columnViewportPosition(1) + list->columnWidth(1) - 4;
      const QPoint at = list->viewport()->mapTo(list, QPoint(x, position * height + height / 2));
      const bool striped = shot.pixelColor(at) == Globals::cGlbColorAlternateRow;
      QVERIFY2(striped == (position % 2 == 0), qPrintable(QString::number(position)));
    }
  }

  static QByteArray TwoLineCue(int number)
  {
    return "subtitle{|}" + QByteArray::number(number) + "{|}00:00:01,000{|}00:00:02,000{|}Line "
           + QByteArray::number(number) + "{|}second line";
  }

  // The first pass measures every cue it builds: a two-line cue within its
  // range but below the first screen grows the rows at once, before the
  // continuation and without a scroll.
  void firstPassFitsItsWholeRange_data()
  {
    QTest::addColumn<QByteArray>("cue");
    QTest::addColumn<QString>("text");
    QTest::newRow("a second line") << TwoLineCue(5) << QStringLiteral("Line 5\nsecond line");
    // Sixteen words of wide letters: fewer characters than a long line, yet
    // wider than the list.
    const QByteArray wide = QByteArrayList(16, "WWWWW").join(' ');
    QTest::newRow("one line wider than the list") << "subtitle{|}5{|}00:00:01,000{|}00:00:02,000{|}" + wide
                                                  << QString::fromLatin1(wide);
  }

  void firstPassFitsItsWholeRange()
  {
    QFETCH(QByteArray, cue);
    QFETCH(QString, text);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    ListBox *list = page->lbxSubsPreview();
    // At the base height the fifth row is out of view.
    QVERIFY2(list->viewport()->height() <= 4 * CueRowsModel::kBaseRowHeight,
             qPrintable(QString::number(list->viewport()->height())));
    Attach(Cues(4) + '\n' + cue + '\n' + Cues(40));
    page->RefreshSubsPreview();
    QVERIFY2(page->PreviewRows()->Count() >= 5 && page->PreviewRows()->Count() < 45,
             qPrintable(QString::number(page->PreviewRows()->Count())));
    QCOMPARE(page->PreviewRows()->Row(4).sText, text);
    QVERIFY(!page->bIsFullyLoaded);
    QVERIFY2(page->PreviewRows()->RowHeight() > CueRowsModel::kBaseRowHeight,
             qPrintable(QString::number(page->PreviewRows()->RowHeight())));
  }

  // A rebuild where the list was scrolled to (here by a strip toggle)
  // measures the whole file: a taller last cue far out of view grows the
  // rows, which the continuation's rows alone left at the base height.
  void rebuildWhereScrolledFitsTheWholeFile()
  {
    Attach(Cues(100) + '\n' + TwoLineCue(101));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->RefreshSubsPreview();
    QTRY_COMPARE_WITH_TIMEOUT(page->PreviewRows()->Count(), 101, kWaitMs);
    QCOMPARE(page->PreviewRows()->RowHeight(), CueRowsModel::kBaseRowHeight);
    ListBox *list = page->lbxSubsPreview();
    list->SetScrollPosition(40);
    QTest::mouseClick(page->cvsBtnStripSpaces(), Qt::LeftButton, {}, QPoint(9, 8));
    QVERIFY(page->bStripSpaces);
    QCOMPARE(page->PreviewRows()->Count(), 101);
    QCOMPARE(list->ScrollPosition(), 40);
    const int bottom = list->RowFromXY(QPoint(1, list->viewport()->height() - 1));
    QVERIFY2(bottom >= 0 && bottom < 100, qPrintable(QString::number(bottom)));
    QVERIFY2(page->PreviewRows()->RowHeight() > CueRowsModel::kBaseRowHeight,
             qPrintable(QString::number(page->PreviewRows()->RowHeight())));
  }

  // A drop on the subtitle list that attaches nothing leaves the heading of
  // the preview on show as it was.
  void headingStaysAfterADrop()
  {
    Attach(Cues(5));
    page->RefreshSubsPreview();
    QTRY_COMPARE_WITH_TIMEOUT(page->PreviewRows()->Count(), 5, kWaitMs);
    QCOMPARE(Heading(), QStringLiteral("Subtitles (5)"));
    const QString empty = fixture.dir->filePath(QStringLiteral("nothing here"));
    QVERIFY(QDir().mkpath(empty));
    page->lbxSubsFound_DropObject({empty});
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningSubtitleImports(), 0, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(Heading(), QStringLiteral("Subtitles (5)"));
    QCOMPARE(page->PreviewRows()->Count(), 5);
  }

  // A Czech subtitle in Windows-1250 is read in its language's encoding,
  // which the popup shows among the valid ones; another pick reads it
  // anew at once and becomes the page's preferred encoding.
  void windows1250ThenAPick()
  {
    const QByteArray czech("P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2");
    structMetaDataSubs &record = Attach("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}" + czech, QStringLiteral("cs"));
    page->RefreshSubsPreview();
    QCOMPARE(record.sEncodingCurrent, QStringLiteral("WindowsLatin2"));
    QCOMPARE(Texts(), QStringList{QStringLiteral("Příliš žluťoučký kůň")});
    QCOMPARE(page->popEncodings()->currentText(), record.oValidEncodings.value(QStringLiteral("WindowsLatin2")));
    QCOMPARE(page->popEncodings()->count(), record.oValidEncodings.size());

    QVERIFY(record.oValidEncodings.contains(QStringLiteral("MacRoman")));
    page->popEncodings()->setCurrentText(record.oValidEncodings.value(QStringLiteral("MacRoman")));
    QCOMPARE(record.sEncodingSelected, QStringLiteral("MacRoman"));
    QCOMPARE(record.sEncodingCurrent, QStringLiteral("MacRoman"));
    QCOMPARE(page->sPrefSyncEncodingOpen, QStringLiteral("MacRoman"));
    QCOMPARE(Texts(), QStringList{MethodsTools::eDefineEncoding(czech, QStringLiteral("MacRoman")).toString()});
    QCOMPARE(record.sContent.toLatin1().split('\n').size(), 1);  // the bytes as read
  }

  // A pick made with the keys on the popup says so in the status bar, with
  // the label the popup shows once the subtitle is read anew.
  void pickIsToldInTheStatusBar()
  {
    RecordingPageHost host;
    host.shown = PageId::AddToTV;
    page->AttachHost(&host);
    structMetaDataSubs &record = Attach("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Plain words");
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->RefreshSubsPreview();
    QComboBox *popup = page->popEncodings();
    QVERIFY(popup->count() > 1);
    const QString before = popup->currentText();
    popup->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(popup->hasFocus(), kWaitMs);
    host.statusTexts.clear();
    QTest::keyClick(popup, popup->currentIndex() + 1 < popup->count() ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY(popup->currentText() != before);
    QCOMPARE(record.oValidEncodings.value(record.sEncodingSelected), popup->currentText());
    QVERIFY(!host.statusTexts.isEmpty());
    QCOMPARE(host.statusTexts.last(), QStringLiteral("Encoding changed to: ") + popup->currentText());
    page->AttachHost(nullptr);
  }

  // Tab from the subtitle files goes past the encoding popup; Control+E
  // opens its list, from where the focus is on the page, and the arrows
  // and Return choose (a screen reader reads the key as the popup's open
  // action's). Tab then goes on from the popup as from the subtitle files.
  void encodingKeys()
  {
    RecordingPageHost host;
    host.shown = PageId::AddToTV;
    page->AttachHost(&host);
    structMetaDataSubs &record = Attach("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Plain words");
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->RefreshSubsPreview();
    QComboBox *popup = page->popEncodings();
    QVERIFY(popup->count() > 1 && popup->currentIndex() + 1 < popup->count());
    const QString next = popup->itemText(popup->currentIndex() + 1);
    ListBox *files = page->lbxSubsFound();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(files->model()->index(0, 0)).center());
    QTRY_VERIFY_WITH_TIMEOUT(files->hasFocus(), kWaitMs);
    QTest::keyClick(files, Qt::Key_Tab);
    QWidget *afterFiles = QApplication::focusWidget();
    QVERIFY(afterFiles && afterFiles != popup);
    QTest::keyClick(afterFiles, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), files);

    host.statusTexts.clear();
    QTest::keyClick(page->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), kWaitMs);
    QCOMPARE(page->focusWidget(), popup);
    QWindow *list = QApplication::activePopupWidget()->windowHandle();
    QVERIFY(list);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWaitMs);
    QCOMPARE(popup->currentText(), next);
    QCOMPARE(record.oValidEncodings.value(record.sEncodingSelected), next);
    QCOMPARE(host.statusTexts, QStringList{QStringLiteral("Encoding changed to: ") + next});
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(face && face->actionInterface());
    QCOMPARE(face->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::showMenuAction()),
             QStringList{QKeySequence(cntAddToTV::kEncodingKeys).toString(QKeySequence::NativeText)});
    QTRY_VERIFY_WITH_TIMEOUT(popup->hasFocus(), kWaitMs);
    QTest::keyClick(popup, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), afterFiles);
    page->AttachHost(nullptr);
  }

  // A pick rebuilds the whole list where it was scrolled to, at once; the
  // same pick again changes nothing; a strip toggle keeps the place as well.
  void pickKeepsTheScrollPosition()
  {
    structMetaDataSubs &record = Attach(Cues(100) + "\nsubtitle{|}101{|}00:00:01,000{|}00:00:02,000{|}caf\xe9");
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->RefreshSubsPreview();
    QTRY_COMPARE_WITH_TIMEOUT(page->PreviewRows()->Count(), 101, kWaitMs);
    page->lbxSubsPreview()->SetScrollPosition(40);
    QCOMPARE(page->lbxSubsPreview()->ScrollPosition(), 40);
    const QString mac = record.oValidEncodings.value(QStringLiteral("MacRoman"));
    QVERIFY(!mac.isEmpty() && page->popEncodings()->currentText() != mac);

    page->popEncodings()->setCurrentText(mac);
    QCOMPARE(page->PreviewRows()->Count(), 101);
    QVERIFY(page->bIsFullyLoaded);
    QCOMPARE(page->lbxSubsPreview()->ScrollPosition(), 40);
    QCOMPARE(page->PreviewRows()->Row(100).sText, QStringLiteral("cafÈ"));

    page->PreviewRows()->SetHeading(1, QStringLiteral("untouched"));
    page->popEncodings_Change();
    QCOMPARE(Heading(), QStringLiteral("untouched"));

    // Strip HTML cleans the cues where they were read, too.
    page->PreviewRows()->SetHeading(1, QString());
    QTest::mouseClick(page->cvsBtnStripHtml(), Qt::LeftButton, {}, QPoint(9, 8));
    QVERIFY(page->bStripHtml);
    QTRY_COMPARE_WITH_TIMEOUT(page->PreviewRows()->Count(), 101, kWaitMs);
    QCOMPARE(page->lbxSubsPreview()->ScrollPosition(), 40);
  }

  // A failed read or bytes that cannot be shown keep the subtitle attached,
  // with the reason as the only row.
  void keepsTheSubtitle_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("failure");   // the read's failure, if any
    QTest::addColumn<QString>("encoding");  // a pick, if any
    QTest::addColumn<bool>("gone");         // the file went before its read
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("read failed") << Cues(2) << "Error: boom" << "" << false << QStringList{"Error: boom"};
    QTest::newRow("an encoding that cannot read it")
      << Cues(2) << "" << "NoSuchEncoding" << false << QStringList{Loc::kErrorSubtitleEncodingUnreadable()};
    QTest::newRow("file gone before its read")
      << QByteArray() << "" << "" << true << QStringList{Loc::kErrorSubtitleFileNotFound()};
  }
  void keepsTheSubtitle()
  {
    QFETCH(QByteArray, content);
    QFETCH(QString, failure);
    QFETCH(QString, encoding);
    QFETCH(bool, gone);
    QFETCH(QStringList, texts);
    structMetaDataSubs &record = Attach(content);
    if (gone) {
      record.iSubsLoadingStatus = 0;
      page->dicLoadSubFilesQ.insert(subtitle, video);
      QVERIFY(QFile::remove(subtitle));
    }
    if (!failure.isEmpty())
      page->dicSubsFailed.insert(subtitle, failure);
    if (!encoding.isEmpty()) {
      record.oValidEncodings.insert(encoding, encoding);
      record.sEncodingSelected = encoding;
    }
    page->RefreshSubsPreview();
    QCOMPARE(Texts(), texts);
    QCOMPARE(page->SubtitlesOf(video).size(), 1);
    QCOMPARE(Heading(), QStringLiteral("Subtitles (0)"));
  }

  // The heading counts the cues of the read's answer, whatever other records
  // the helper wrote beside them: while the first screen shows and once the
  // rest is in, after a rest that brought no new rows, and after a rebuild
  // that keeps the list where it was scrolled. Once every cue is in, it
  // counts the rows, which a cue left without text while the spaces are
  // tidied does not get.
  void headingCountsTheCues_data()
  {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("tidied");    // the spaces tidied before the subtitle is read
    QTest::addColumn<bool>("scrolled");  // then rebuilt by a strip toggle, scrolled to the end
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("headings");
    const QStringList thirty{QStringLiteral("Subtitles (30)")};
    QTest::newRow("another record before many cues") << "note{|}first\n" + Cues(30) << false << false << 30 << thirty;
    QTest::newRow("an unknown error after a few cues")
      << Cues(3) + "\nerror{|}something odd" << false << false << 3 << QStringList{QStringLiteral("Subtitles (3)")};
    QTest::newRow("another record after many cues, rebuilt scrolled")
      << Cues(30) + "\nnote{|}last" << false << true << 30 << thirty;
    QTest::newRow("a cue without text, the spaces tidied")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}One\nnote{|}x\n"
                    "subtitle{|}2{|}00:00:03,000{|}00:00:04,000{|}   \n"
                    "subtitle{|}3{|}00:00:05,000{|}00:00:06,000{|}Three")
      << true << false << 2 << QStringList{QStringLiteral("Subtitles (3)"), QStringLiteral("Subtitles (2)")};
  }

  void headingCountsTheCues()
  {
    QFETCH(QByteArray, answer);
    QFETCH(bool, tidied);
    QFETCH(bool, scrolled);
    QFETCH(int, rows);
    QFETCH(QStringList, headings);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Every count the heading shows, in turn.
    QStringList shown;
    connect(page->PreviewRows(), &QAbstractItemModel::headerDataChanged, page.get(), [&] {
      const QString heading = Heading();
      if (heading != QLatin1String("Subtitles (0)") && heading != QLatin1String("Subtitles (Loading...)")
          && (shown.isEmpty() || shown.last() != heading))
        shown << heading;
    });
    if (tidied)
      QTest::mouseClick(page->cvsBtnStripSpaces(), Qt::LeftButton, {}, QPoint(9, 8));
    QCOMPARE(page->bStripSpaces, tidied);
    Attach(QByteArray());
    page->dicLoadSubFilesQ.insert(subtitle, video);
    page->RefreshSubsPreview();
    const quint64 run = RunOf(QStringLiteral("dump"));
    QVERIFY(run != 0);
    fixture.launcher->Finish(run, answer);
    QTRY_VERIFY2_WITH_TIMEOUT(page->bIsFullyLoaded && page->PreviewRows()->Count() == rows, qPrintable(shown.join(", ")),
                              kWaitMs);
    if (scrolled) {
      ListBox *list = page->lbxSubsPreview();
      list->setFocus();
      QTest::keyClick(list, Qt::Key_End);
      QTRY_VERIFY_WITH_TIMEOUT(list->ScrollPosition() > 0, kWaitMs);
      const int position = list->ScrollPosition();
      QTest::mouseClick(page->cvsBtnStripHtml(), Qt::LeftButton, {}, QPoint(9, 8));
      QVERIFY(page->bStripHtml);
      QCOMPARE(list->ScrollPosition(), position);
      QVERIFY(page->bIsFullyLoaded);
      QCOMPARE(page->PreviewRows()->Count(), rows);
    }
    QCOMPARE(shown.join(", "), headings.join(", "));
  }

  // Selecting a subtitle not read yet reads it at once; its cues show when
  // the answer comes.
  void readsOnSelection()
  {
    structMetaDataSubs &record = Attach(QByteArray());
    record.iSubsLoadingStatus = 0;
    page->dicLoadSubFilesQ.insert(subtitle, video);
    page->RefreshSubsPreview();
    QCOMPARE(Heading(), QStringLiteral("Subtitles (Loading...)"));
    QVERIFY(!page->dicLoadSubFilesQ.contains(subtitle));
    const quint64 run = RunOf(QStringLiteral("dump"));
    QVERIFY(run != 0);
    page->RefreshSubsPreview();  // a read under way is not asked for twice
    const auto reads = [this] {
      return std::count_if(fixture.launcher->Runs().cbegin(), fixture.launcher->Runs().cend(),
                           [](const FakeHelperLauncher::Run &each) { return each.oArgs.value(0) == "dump"; });
    };
    QCOMPARE(reads(), 1);
    fixture.launcher->Finish(run, Cues(3));
    QTRY_COMPARE_WITH_TIMEOUT(Texts(), (QStringList{"Line 1", "Line 2", "Line 3"}), kWaitMs);
  }

  // A deletion removes the one cue chosen, by its position, whatever the
  // numbers; the other cues keep their bytes, the file on disk is untouched.
  void deletesTheChosenCue_data()
  {
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    const QString accented = QStringLiteral("A è");
    QTest::newRow("delete key on the second seven") << true << 1 << QStringList{accented, "C"};
    QTest::newRow("menu on the first seven") << false << 0 << QStringList{"B", "C"};
    QTest::newRow("delete key on the last") << true << 2 << QStringList{accented, "B"};
  }
  void deletesTheChosenCue()
  {
    QFETCH(bool, byKey);
    QFETCH(int, row);
    QFETCH(QStringList, left);
    const QByteArray content = "subtitle{|}7{|}00:00:01,000{|}00:00:02,000{|}A \xe8\n"
                               "subtitle{|}7{|}00:00:03,000{|}00:00:04,000{|}B\n"
                               "subtitle{|}8{|}00:00:05,000{|}00:00:06,000{|}C";
    structMetaDataSubs &record = Attach(content, QStringLiteral("fr"));
    record.sEncodingSelected = QStringLiteral("WindowsLatin1");
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->RefreshSubsPreview();
    QCOMPARE(page->PreviewRows()->Count(), 3);
    QFile file(subtitle);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    file.close();

    ListBox *list = page->lbxSubsPreview();
    if (byKey) {
      list->SetListIndex(row);
      QTest::keyClick(list, Qt::Key_Delete);
      QCOMPARE(list->ListIndex(), qMin(row, 1));
    } else {
      QStringList offered;
      page->fnChoosePreviewMenuItem = [&offered](const QStringList &tags) {
        offered = tags;
        return tags.value(0);
      };
      const QRect cell = list->visualRect(list->model()->index(row, 1));
      QTest::mouseClick(list->viewport(), Qt::RightButton, {}, cell.center());
      QCOMPARE(offered, QStringList{"0"});
    }
    QCOMPARE(Texts(), left);
    QCOMPARE(page->PreviewRows()->Row(1).sNumber, QStringLiteral("2"));
    QCOMPARE(record.sContent.toLatin1(), CueContent::Without(content, "{|}", row));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), onDisk);
  }

  // Deleting the last cue by key detaches the subtitle: the list shows the
  // subtitle that takes its place, or none.
  void lastCueDeletedDetaches_data()
  {
    QTest::addColumn<bool>("another");
    QTest::addColumn<QStringList>("listed");  // file names after the deletions
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("heading");
    QTest::newRow("the only subtitle") << false << QStringList() << QStringList() << "Subtitles (0)";
    QTest::newRow("one of two") << true << QStringList{"Name.tr.srt"} << QStringList{"Line 1"} << "Subtitles (1)";
  }
  void lastCueDeletedDetaches()
  {
    QFETCH(bool, another);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, texts);
    QFETCH(QString, heading);
    Attach(Cues(2));
    if (another)
      AttachSecond(Cues(1));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->RefreshSubsPreview();
    ListBox *list = page->lbxSubsPreview();
    for (int press = 0; press < 2; ++press) {
      list->SetListIndex(0);
      QTest::keyClick(list, Qt::Key_Delete);
    }
    QStringList names;
    for (const structMetaDataSubs &record : page->SubtitlesOf(video))
      names << QFileInfo(record.oSubFile).fileName();
    QCOMPARE(names, listed);
    QCOMPARE(page->SubsList()->Count(), int(listed.size()));
    QCOMPARE(page->SubsList()->Heading(0), Loc::kGenSubtitleFiles() + QStringLiteral(" (%1)").arg(listed.size()));
    QCOMPARE(Texts(), texts);
    QCOMPARE(Heading(), heading);
    QVERIFY(QFile::exists(subtitle));
  }

  // A subtitle whose read failed, removed and attached again, is read
  // afresh: the old reason goes, Start waits for the new read, and a Stop
  // All during it asks for the read again.
  void reattachedIsReadAfresh()
  {
    video = fixture.Video(QStringLiteral("Name.mkv"));
    page->FillFileDropVid(video);
    page->lbxFileDrop()->SetListIndex(0);
    page->QueueRows()->SetStatus(0, AddToTvQueueModel::kLoaded);
    subtitle = fixture.Subtitle(QStringLiteral("Name.en.srt"));
    page->fnChooseSubtitles = [this](const QString &, const QString &) { return QStringList{subtitle}; };
    const auto reads = [this] {
      QList<quint64> runs;
      for (const FakeHelperLauncher::Run &each : fixture.launcher->Runs())
        if (each.oArgs.value(0) == QLatin1String("dump"))
          runs << each.iRun;
      return runs;
    };
    page->AddMediaDialogSub();
    QCOMPARE(reads().size(), 1);  // read at once: it is the selected one
    fixture.launcher->Finish(reads().first(), "error{|}boom");
    QTRY_COMPARE_WITH_TIMEOUT(Texts(), QStringList{"Error: boom"}, kWaitMs);
    QVERIFY(page->IsReady(page->QueueRows()->Row(0)));

    page->lbxSubsFound()->SetListIndex(0);
    QTest::keyClick(page->lbxSubsFound(), Qt::Key_Delete);
    QCOMPARE(page->SubsList()->Count(), 0);
    page->AddMediaDialogSub();
    QCOMPARE(page->SubsList()->Count(), 1);
    QCOMPARE(reads().size(), 2);
    QCOMPARE(Texts(), QStringList());
    QCOMPARE(Heading(), QStringLiteral("Subtitles (Loading...)"));
    QVERIFY(!page->IsReady(page->QueueRows()->Row(0)));

    page->StopAll();
    QVERIFY(page->dicLoadSubFilesQ.contains(subtitle));
    QVERIFY(!page->IsReady(page->QueueRows()->Row(0)));
  }

  // A failed read of another subtitle of the video leaves the list and the
  // selected subtitle's preview where the user was.
  void otherFailedReadKeepsThePreview()
  {
    Attach(Cues(100));
    const QString second = AttachSecond(QByteArray());
    page->tmrProcessGetInfo()->stop();  // the test launches the work itself
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->RefreshSubsPreview();
    QTRY_COMPARE_WITH_TIMEOUT(page->PreviewRows()->Count(), 100, kWaitMs);
    page->lbxSubsPreview()->SetScrollPosition(40);
    QSignalSpy rebuilt(page->SubsList(), &QAbstractItemModel::modelReset);
    page->ProcFileDrop();
    const quint64 read = fixture.launcher->RunWith(second);
    QVERIFY(read != 0);
    fixture.launcher->Finish(read, "error{|}boom");
    QTRY_VERIFY_WITH_TIMEOUT(page->dicSubsFailed.contains(second), kWaitMs);
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 0);
    QCOMPARE(page->PreviewRows()->Count(), 100);
    QCOMPARE(page->lbxSubsPreview()->ScrollPosition(), 40);
  }

  // The focus leaving the preview for another control drops its selection,
  // so that a deletion key acts only on a row chosen since; a menu opening
  // over it or another window taking the focus keeps the row.
  void focusLossDropsTheSelection_data()
  {
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("selected");
    QTest::newRow("tab to another control") << int(Qt::TabFocusReason) << -1;
    QTest::newRow("click on another control") << int(Qt::MouseFocusReason) << -1;
    QTest::newRow("a menu opens") << int(Qt::PopupFocusReason) << 1;
    QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason) << 1;
  }
  void focusLossDropsTheSelection()
  {
    QFETCH(int, reason);
    QFETCH(int, selected);
    Attach(Cues(3));
    page->RefreshSubsPreview();
    QCOMPARE(page->PreviewRows()->Count(), 3);
    ListBox *list = page->lbxSubsPreview();
    list->SetListIndex(1);
    QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
    QApplication::sendEvent(list, &out);
    QCOMPARE(list->ListIndex(), selected);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(page->PreviewRows()->Count(), selected < 0 ? 3 : 2);
  }

  // The Advanced menu's extraction asks once per probe; whatever the answer,
  // the video waits no more, only files of the extraction attach (a file
  // refused is a line of its own in the debug log), and an error marks the
  // video's row failed with its message.
  void extraction_data()
  {
    QTest::addColumn<QStringList>("written");  // file names the answer reports in the temporary folder
    QTest::addColumn<QString>("answer");       // "" for the saved lines of those files
    QTest::addColumn<int>("attached");
    QTest::addColumn<QString>("failure");  // the row's message when it failed
    QTest::newRow("two tracks") << QStringList{"@Embedded-Name.1.en.srt", "@Embedded-Name.2.de.srt"} << "" << 2 << "";
    QTest::newRow("a file without the prefix") << QStringList{"Name.1.srt"} << "" << 0 << "";
    QTest::newRow("no text track") << QStringList() << "extractsubs{|}none{|}x" << 0 << "";
    QTest::newRow("error") << QStringList() << "error{|}Unable to get info from file: x" << 0
                           << Loc::kErrorVideoFormatNotSupported() + ".";
    QTest::newRow("silence") << QStringList() << " " << 0
                             << ErrorParser::RowMessage(ShellProcess::NoAnswerText(QStringLiteral("quorconv")));
  }
  void extraction()
  {
    QFETCH(QStringList, written);
    QFETCH(QString, answer);
    QFETCH(int, attached);
    QFETCH(QString, failure);
    DebugLog::Clear();
    DebugLog::SetOn(true);
    const auto logOff = qScopeGuard([] { DebugLog::SetOn(false); });
    video = fixture.Video(QStringLiteral("Name.mkv"));
    page->FillFileDropVid(video);
    page->lbxFileDrop()->SetListIndex(0);
    page->QueueRows()->SetStatus(0, AddToTvQueueModel::kLoaded);
    const quint64 id = page->QueueRows()->Row(0).iVideo;
    page->dicVidHasEmbededSubs.insert(id, 2);
    QCOMPARE(page->AdvancedMenu(0)->actions().first()->text(), QStringLiteral("Extract Embedded Subtitles (2)"));

    page->ApplyAdvanced(0, 100);
    QVERIFY(page->dicVidExtractingSubs.contains(id));
    QVERIFY(page->AdvancedMenu(0)->actions().first()->menu());  // Add Chapters leads again
    const quint64 run = RunOf(QStringLiteral("extractsubs"));
    QVERIFY(run != 0);
    const QStringList args = fixture.launcher->Runs().last().oArgs;
    const QString folder = args.value(3);
    QCOMPARE(args.mid(0, 3), (QStringList{"extractsubs", video, "-o"}));
    QCOMPARE(args.mid(4, 4), (QStringList{"-p", "@Embedded-", "-d", "{|}"}));
    QVERIFY(QFileInfo(folder).isDir());

    QByteArray output = answer.toUtf8();
    for (const QString &name : written) {
      QFile file(QDir(folder).filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("1\n00:00:01,000 --> 00:00:02,000\nHi\n");
      output += "extractsubs{|}saved{|}" + file.fileName().toUtf8() + "\n";
    }
    fixture.launcher->Finish(run, output);
    QTRY_VERIFY_WITH_TIMEOUT(!page->dicVidExtractingSubs.contains(id), kWaitMs);
    QCOMPARE(page->SubtitlesOf(video).size(), attached);
    QCOMPARE(page->SubsList()->Count(), attached);
    // An error fails the row with its message; else the video stays loaded.
    const AddToTvQueueRow &row = page->QueueRows()->Row(0);
    QCOMPARE(row.iStatus, qint64(failure.isEmpty() ? AddToTvQueueModel::kLoaded : AddToTvQueueModel::kHelperError));
    QCOMPARE(row.sStatusText, failure.isEmpty() ? AddToTvQueueModel::StatusText(row.iStatus) : failure);
    // Attached files wait to be read; without them the video may start.
    QCOMPARE(page->IsReady(row), attached == 0);
    // The next entry starts on a line of its own.
    DebugLog::AnswerEntry(1, QStringLiteral("next"));
    for (const QString &name : written)
      QCOMPARE(DebugLog::Text().contains(QStringLiteral("prefix: %1\n-").arg(QDir(folder).filePath(name))),
               attached == 0);
    for (const QString &name : written)
      QFile::remove(QDir(folder).filePath(name));
  }

  // Only a loaded or queued video extracts; while its extraction runs, it
  // is neither reloaded nor ready to start.
  void extractionNeedsAnEditableRow()
  {
    video = fixture.Video(QStringLiteral("Name.mkv"));
    page->FillFileDropVid(video);
    page->lbxFileDrop()->SetListIndex(0);
    const quint64 id = page->QueueRows()->Row(0).iVideo;
    page->dicVidHasEmbededSubs.insert(id, 3);
    page->QueueRows()->SetStatus(0, AddToTvQueueModel::kConverting);
    QVERIFY(!page->AdvancedMenu(0)->actions().first()->isEnabled());
    page->ApplyAdvanced(0, 100);
    QCOMPARE(RunOf(QStringLiteral("extractsubs")), quint64(0));
    QVERIFY(page->dicVidHasEmbededSubs.contains(id));

    page->QueueRows()->SetStatus(0, AddToTvQueueModel::kLoaded);
    page->ApplyAdvanced(0, 100);
    QVERIFY(RunOf(QStringLiteral("extractsubs")) != 0);
    QVERIFY(!page->IsReady(page->QueueRows()->Row(0)));
    const int runs = int(fixture.launcher->Runs().size());
    page->ReloadItemVid(0);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(AddToTvQueueModel::kLoaded));
    QCOMPARE(int(fixture.launcher->Runs().size()), runs);
  }

  // A loaded video may start once nothing waits for it: no extraction, no
  // subtitle queued or being read; a subtitle whose read failed holds
  // nothing back.
  void readiness_data()
  {
    QTest::addColumn<bool>("extracting");
    QTest::addColumn<bool>("queued");
    QTest::addColumn<qint64>("loading");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("ready");
    QTest::newRow("subtitle read") << false << false << qint64(20) << false << true;
    QTest::newRow("extracting") << true << false << qint64(20) << false << false;
    QTest::newRow("read waits in the queue") << false << true << qint64(0) << false << false;
    QTest::newRow("being read") << false << false << qint64(10) << false << false;
    QTest::newRow("read failed") << false << false << qint64(0) << true << true;
  }
  void readiness()
  {
    QFETCH(bool, extracting);
    QFETCH(bool, queued);
    QFETCH(qint64, loading);
    QFETCH(bool, failed);
    QFETCH(bool, ready);
    structMetaDataSubs &record = Attach(Cues(2));
    record.iSubsLoadingStatus = loading;
    page->QueueRows()->SetStatus(0, AddToTvQueueModel::kLoaded);
    const AddToTvQueueRow &row = page->QueueRows()->Row(0);
    if (extracting)
      page->dicVidExtractingSubs.insert(row.iVideo, true);
    if (queued)
      page->dicLoadSubFilesQ.insert(subtitle, video);
    if (failed)
      page->dicSubsFailed.insert(subtitle, QStringLiteral("Error: boom"));
    QCOMPARE(page->IsReady(row), ready);
    // Start also needs the title cached under the id the field shows.
    Globals::dicGlbMetaData.insert(QStringLiteral("0133093"), std::make_shared<structMetaData>());
    page->cntDetails()->txtIMDb()->setText(QStringLiteral("0133093"));
    page->UpdMetaDetails();
    QCOMPARE(page->cntDetails()->btnConvertVideo()->isEnabled(), ready);
  }
};

QUOR_TEST_MAIN(tst_AddToTvSubsPreview)
#include "tst_AddToTvSubsPreview.moc"
