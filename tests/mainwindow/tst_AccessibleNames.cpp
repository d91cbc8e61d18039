// What a screen reader is told, on the real window: every control a user can
// reach with the keyboard on every page carries an accessible name; only the
// control that holds the keyboard focus says it has it, whatever rows other
// lists and closed popups make current meanwhile; a toggle's keys tell its
// new state; a greyed-out control that keeps the focus still reads as
// focused; links are pressed
// through their press action and Return only follows them; the small drawn
// parts read as what they show; a popup tells its name and choice again only
// when its choice changes, and a greyed-out Save tells of the focus only when
// it is seen greyed.
#include "common/AccessibilityOn.h"
#include "common/LocalHttpServer.h"
#include "common/TitleSuggestionSite.h"
#include "common/MainWindowFixture.h"
#include "common/QuorosFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "common/WalkInputs.h"

#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/AddToTvVideos.h"
#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/CanvasButton.h"
#include "controls/CaptionedCombo.h"
#include "controls/FocusMoves.h"
#include "controls/ListBox.h"
#include "download/cntDownload.h"
#include "i18n/Loc.h"
#include "mainwindow/frmMain.h"
#include "pages/FeaturePanel.h"
#include "pages/PageId.h"
#include "pages/PanelRegistry.h"
#include "search/cntSearch.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/DropTypes.h"
#include "sync/cntSync.h"
#include "support/frmInfo.h"
#include "support/frmVideoDebugInfo.h"
#include "title/SuggestionListModel.h"
#include "title/TitleSuggestionList.h"
#include "upload/cntUpload.h"

#include <QAccessible>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

using TestSupport::kWaitMs;

namespace {

// What the update handler heard.
struct Heard
{
  // Focus events from an object other than the focused control.
  QStringList strayFocus;
  // Objects told as focused that read as focused when told.
  QList<QObject *> toldFocused;
  // Objects whose checked state was said to change.
  QList<QObject *> checkedChanged;
  // Name changes watched: the name each object had at its last one, and
  // the names told again unchanged.
  QHash<QObject *, QString> names;
  QStringList unchangedNames;
  // Every object told as focused, in order.
  QList<QObject *> focusTold;
  // What popups told of their name and choice: each as it read, and those
  // that read as the popup did at its last one, or as it no longer did once
  // the step that told it was over (a choice passing through none).
  QStringList popupTells;
  QHash<QObject *, QString> popupsRead;
  QStringList popupTellsUnchanged;
  QStringList popupTellsPassing;
};
Heard heard;

// A popup as a screen reader reads it: its name, then its choice.
QString PopupRead(QComboBox *popup)
{
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(popup);
  return face->text(QAccessible::Name) + QStringLiteral(": ") + face->text(QAccessible::Value);
}

void HeardOfPopup(QComboBox *popup)
{
  const QString read = PopupRead(popup);
  heard.popupTells << read;
  if (heard.popupsRead.value(popup) == read)
    heard.popupTellsUnchanged << read;
  heard.popupsRead.insert(popup, read);
  QMetaObject::invokeMethod(
    qApp,
    [popup = QPointer<QComboBox>(popup), read] {
      if (popup && PopupRead(popup) != read)
        heard.popupTellsPassing << read + QStringLiteral(" (then ") + PopupRead(popup) + QLatin1Char(')');
    },
    Qt::QueuedConnection);
}

QString Describe(QObject *object, int child)
{
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
  QAccessibleInterface *row = face && child >= 0 ? face->child(child) : nullptr;
  return QStringLiteral("%1 (%2) %3")
    .arg(object ? object->objectName() : QString(),
         object ? QString::fromLatin1(object->metaObject()->className()) : QString(),
         row ? row->text(QAccessible::Name) : QString());
}

void Listen(QAccessibleEvent *event)
{
  // A combo box's value change reaches a screen reader as a change of its
  // name (Qt's AT-SPI bridge), as its name change does.
  if (auto *popup = qobject_cast<QComboBox *>(event->object());
      popup && (event->type() == QAccessible::ValueChanged || event->type() == QAccessible::NameChanged))
    HeardOfPopup(popup);
  switch (event->type()) {
  case QAccessible::Focus:
    heard.focusTold << event->object();
    if (event->object() != QApplication::focusWidget())
      heard.strayFocus << Describe(event->object(), event->child());
    if (event->accessibleInterface() && event->accessibleInterface()->state().focused)
      heard.toldFocused << event->object();
    break;
  case QAccessible::StateChanged:
    if (static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
      heard.checkedChanged << event->object();
    break;
  case QAccessible::NameChanged:
    if (heard.names.contains(event->object())) {
      const QString name = event->accessibleInterface()->text(QAccessible::Name);
      if (heard.names.value(event->object()) == name)
        heard.unchangedNames << Describe(event->object(), -1) + name;
      heard.names.insert(event->object(), name);
    }
    break;
  default:
    break;
  }
}

// Watches the name changes of these controls from now on.
void WatchNames(const QList<QWidget *> &controls)
{
  for (QWidget *control : controls) {
    QVERIFY(control);
    heard.names.insert(control, QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name));
  }
}

// Notes how every popup of every window reads now.
void WatchPopups()
{
  for (QWidget *window : QApplication::topLevelWidgets())
    for (QComboBox *popup : window->findChildren<QComboBox *>())
      heard.popupsRead.insert(popup, PopupRead(popup));
}

// Waits until what was queued before has run: the checks of the tells
// and whatever a step left for when it is over.
void FinishQueuedSteps()
{
  QVERIFY(TestSupport::FinishQueuedSteps());
}

} // namespace

class tst_AccessibleNames : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;
  LocalHttpServer m_site;

  QString MakeFile(const QString &name) { return WalkInputs::SampleFile(m_dir.filePath(name)); }

  // A subtitle of many cues, more than the preview shows at once.
  QString LongSubtitle(const QString &name)
  {
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    for (int cue = 1; cue <= 200; ++cue) {
      const QString start = QStringLiteral("00:%1:%2").arg(cue * 3 / 60, 2, 10, QLatin1Char('0'))
                              .arg(cue * 3 % 60, 2, 10, QLatin1Char('0'));
      file.write(QStringLiteral("%1\n%2,000 --> %2,500\nLine %1\n\n").arg(cue).arg(start).toUtf8());
    }
    return file.fileName();
  }

  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    WalkInputs::Press(key, modifiers);
  }

  frmMain *OpenWindow()
  {
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
  }

  // A file dragged from the desktop and dropped on a list.
  static void Drop(ListBox *list, const QString &file)
  {
    QVERIFY(list);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    const QPoint middle = list->viewport()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    QVERIFY(drop.isAccepted());
  }

  void ShowByKey(frmMain *window, Qt::Key key, PageId page)
  {
    Press(key, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(window->ShownPage() == page, kWaitMs);
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && panel->isAncestorOf(QApplication::focusWidget()),
                             kWaitMs);
  }

private slots:
  // The real pages in the window, not the fixture's stand-ins.
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
    AccessibilityOn::Switch();
    QAccessible::installUpdateHandler(Listen);
    // Every title typed is answered with the same two titles.
    TitleSuggestionSite::AnswerEveryKey(m_site, TitleSuggestionSite::kTwoTitles);
    QVERIFY(m_site.listen());
  }

  void init() { heard = {}; }

  void cleanup() { f.Close(); }

  void focusableControlsOfEveryPageAreNamed_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::newRow("Download") << PageId::Download;
    QTest::newRow("Upload") << PageId::Upload;
    QTest::newRow("Sync") << PageId::Sync;
    QTest::newRow("Add to TV") << PageId::AddToTV;
    QTest::newRow("Search") << PageId::Search;
  }

  void focusableControlsOfEveryPageAreNamed()
  {
    QFETCH(PageId, page);
    frmMain *window = f.Open();
    QVERIFY(window);
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    QStringList unnamed;
    for (QWidget *control : panel->findChildren<QWidget *>()) {
      // A combo box's popup list is a window of its own, named by its box.
      if (control->window() != panel->window() || control->focusPolicy() == Qt::NoFocus
          || !control->isEnabledTo(panel) || control->focusProxy())
        continue;
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
      if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << QStringLiteral("%1 (%2)").arg(control->objectName(), control->metaObject()->className());
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
  }

  // Keys and files on the real pages while the focus stays put: a video
  // dropped on Download's list (its row made current in a list the user is
  // not in), the Upload and Sync pages by their keys (their popups filled),
  // a subtitle dropped on Sync's list and read, a strip toggle's key (the preview and its
  // encodings filled again) and an encoding chosen with Control+E. Only the
  // focused control says it has the focus; the toggle tells its new state;
  // the names the page sets again unchanged are not told again.
  void onlyTheFocusedControlTellsOfTheFocus()
  {
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    frmMain *window = OpenWindow();
    QVERIFY(window);
    ShowByKey(window, Qt::Key_1, PageId::Download);
    auto *download = qobject_cast<cntDownload *>(window->FindPage(PageId::Download));
    QVERIFY(download);
    ListBox *videos = download->lbxFileDrop();
    Drop(videos, MakeFile(QStringLiteral("Film.mkv")));
    QTRY_COMPARE_WITH_TIMEOUT(videos->ListIndex(), 0, kWaitMs);

    ShowByKey(window, Qt::Key_2, PageId::Upload);
    ShowByKey(window, Qt::Key_3, PageId::Sync);
    auto *sync = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(sync);
    // While the subtitle is read, the page's passes set the status text and
    // the details' names again and again: only a change is told.
    QList<QWidget *> named{window->findChild<QWidget *>(QStringLiteral("cvsStatusBar"))};
    for (const char *name : {"lblSubtitle", "lblVideo", "btnSelectVideo"})
      named << sync->findChild<QWidget *>(QLatin1String(name));
    WatchNames(named);
    Drop(sync->lbxFileDrop(), MakeFile(QStringLiteral("Talk.srt")));
    QTRY_COMPARE_WITH_TIMEOUT(sync->lbxSubsPreview()->model()->rowCount(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!sync->IsWorking(), kWaitMs);

    auto *toggle = sync->findChild<CanvasButton *>(QStringLiteral("cvsBtnStripHtml"));
    QVERIFY(toggle && toggle->fnChecked);
    const bool wasOn = toggle->fnChecked();
    Press(CanvasButton::kStripHtmlKeys.key(), CanvasButton::kStripHtmlKeys.keyboardModifiers());
    QTRY_COMPARE_WITH_TIMEOUT(toggle->fnChecked(), !wasOn, kWaitMs);
    QVERIFY(heard.checkedChanged.contains(toggle));
    QTRY_VERIFY_WITH_TIMEOUT(!sync->IsWorking(), kWaitMs);

    QComboBox *encodings = sync->popEncodings();
    const int before = encodings->currentIndex();
    Press(Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(encodings->view()->isVisible() && encodings->view()->hasFocus(), kWaitMs);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!encodings->view()->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(encodings->currentIndex() != before && !sync->IsWorking(), kWaitMs);
    QVERIFY(encodings->hasFocus());
    QVERIFY2(heard.strayFocus.isEmpty(), qPrintable(heard.strayFocus.join(QStringLiteral("\n"))));
    QVERIFY2(heard.unchangedNames.isEmpty(), qPrintable(heard.unchangedNames.join(QStringLiteral("\n"))));
  }

  // Popups on the real pages while their refreshes run through the
  // stand-ins: a subtitle read on Sync; on Add to TV an episode identified by
  // its name, its details filled (its season list never comes, so the
  // Episode popup has its series row and no choice) and the subtitle beside
  // it read. Then the strip toggles' keys, which read the preview anew with
  // the same encodings, and an encoding chosen with Control+E. A popup tells
  // its name and choice again only when what it shows changed: a refresh
  // that changes nothing tells nothing, a choice made tells once.
  void popupsTellOnlyAChangedChoice_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::newRow("Sync") << PageId::Sync;
    QTest::newRow("Add to TV") << PageId::AddToTV;
  }

  void popupsTellOnlyAChangedChoice()
  {
    QFETCH(PageId, page);
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    frmMain *window = OpenWindow();
    QVERIFY(window);
    ShowByKey(window, page == PageId::Sync ? Qt::Key_3 : Qt::Key_4, page);
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    FinishQueuedSteps();
    heard = {};
    WatchPopups();
    QComboBox *encodings = nullptr;
    std::function<bool()> settled;
    if (auto *sync = qobject_cast<cntSync *>(panel)) {
      encodings = sync->popEncodings();
      Drop(sync->lbxFileDrop(), MakeFile(QStringLiteral("Tells.srt")));
      settled = [sync] {
        return sync->lbxSubsPreview()->model()->rowCount() == 2 && !sync->IsWorking() && sync->bIsFullyLoaded;
      };
    } else {
      auto *addToTv = qobject_cast<cntAddToTV *>(panel);
      QVERIFY(addToTv);
      encodings = addToTv->popEncodings();
      AddToTvVideos videos(m_dir.path());
      const QString video = videos.Video(QStringLiteral("Game.of.Thrones.S01E01.mkv"));
      MakeFile(QStringLiteral("Game.of.Thrones.S01E01.srt"));
      Drop(addToTv->lbxFileDrop(), video);
      QComboBox *episodes = addToTv->cntDetails()->popEpisodes();
      settled = [addToTv, episodes] {
        const AddToTvQueueModel *rows = addToTv->QueueRows();
        return rows->Count() == 1 && rows->Row(0).iStatus == AddToTvQueueModel::kLoaded && episodes->count() == 2
               && addToTv->PreviewRows()->Count() == 2;
      };
    }
    QTRY_VERIFY_WITH_TIMEOUT(settled() && encodings->count() > 1, kWaitMs);
    FinishQueuedSteps();
    QVERIFY2(heard.popupTellsUnchanged.isEmpty(), qPrintable(heard.popupTellsUnchanged.join(QLatin1Char('\n'))));
    QVERIFY2(heard.popupTellsPassing.isEmpty(), qPrintable(heard.popupTellsPassing.join(QLatin1Char('\n'))));

    heard.popupTells.clear();
    for (const char *name : {"cvsBtnStripHtml", "cvsBtnStripSpaces"}) {
      auto *toggle = panel->findChild<CanvasButton *>(QLatin1String(name));
      QVERIFY(toggle && toggle->fnChecked);
      const bool wasOn = toggle->fnChecked();
      const QKeyCombination keys = toggle->objectName() == QLatin1String("cvsBtnStripHtml")
                                     ? CanvasButton::kStripHtmlKeys
                                     : CanvasButton::kStripSpacesKeys;
      Press(keys.key(), keys.keyboardModifiers());
      QTRY_COMPARE_WITH_TIMEOUT(toggle->fnChecked(), !wasOn, kWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(settled(), kWaitMs);
      FinishQueuedSteps();
    }
    QVERIFY2(heard.popupTells.isEmpty(), qPrintable(heard.popupTells.join(QLatin1Char('\n'))));

    const int before = encodings->currentIndex();
    Press(Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(encodings->view()->isVisible() && encodings->view()->hasFocus(), kWaitMs);
    Press(before + 1 < encodings->count() ? Qt::Key_Down : Qt::Key_Up);
    Press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!encodings->view()->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(encodings->currentIndex() != before && settled(), kWaitMs);
    FinishQueuedSteps();
    QCOMPARE(heard.popupTells, QStringList{PopupRead(encodings)});
  }

  // Save reached by Tab on Sync, then a strip toggle's key: the preview is
  // read anew, and Save greyed out until the whole of it is there, keeping
  // the focus. Read from the top, the rest comes a moment later: Save is
  // told once, as greyed out, and not again when it is back. Read from a
  // place scrolled to, the whole comes at once and Save is never seen
  // greyed: nothing is told.
  void stripToggleTellsSaveOnlyWhenSeenGreyed_data()
  {
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<int>("told");
    QTest::newRow("from the top") << false << 1;
    QTest::newRow("from a place scrolled to") << true << 0;
  }

  void stripToggleTellsSaveOnlyWhenSeenGreyed()
  {
    QFETCH(bool, scrolled);
    QFETCH(int, told);
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    frmMain *window = OpenWindow();
    QVERIFY(window);
    ShowByKey(window, Qt::Key_3, PageId::Sync);
    auto *sync = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(sync);
    Drop(sync->lbxFileDrop(), LongSubtitle(QStringLiteral("Long.srt")));
    QPushButton *save = sync->btnSaveSubtitle();
    QTRY_VERIFY_WITH_TIMEOUT(sync->lbxSubsPreview()->model()->rowCount() > 100 && !sync->IsWorking() && sync->bIsFullyLoaded,
                             kWaitMs);
    if (scrolled) {
      QVERIFY(WalkInputs::TabTo(QStringLiteral("lbxSubsPreview")));
      Press(Qt::Key_End);
      QTRY_VERIFY_WITH_TIMEOUT(sync->lbxSubsPreview()->verticalScrollBar()->value() > 0, kWaitMs);
    }
    QVERIFY(WalkInputs::TabTo(QStringLiteral("btnSaveSubtitle")));
    FinishQueuedSteps();
    heard = {};
    auto *toggle = sync->findChild<CanvasButton *>(QStringLiteral("cvsBtnStripHtml"));
    QVERIFY(toggle && toggle->fnChecked);
    const bool wasOn = toggle->fnChecked();
    Press(CanvasButton::kStripHtmlKeys.key(), CanvasButton::kStripHtmlKeys.keyboardModifiers());
    QTRY_COMPARE_WITH_TIMEOUT(toggle->fnChecked(), !wasOn, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled() && sync->bIsFullyLoaded, kWaitMs);
    FinishQueuedSteps();
    QVERIFY(save->hasFocus());
    QCOMPARE(heard.focusTold.count(save), told);
    QCOMPARE(heard.toldFocused.count(save), told);
  }

  // A title typed into the Search page's title field: the answer's rows
  // fill the suggestion list under it and its first row is made current and
  // chosen while the focus stays in the field. Only the field tells of the
  // focus, never the list or one of its rows.
  void typingATitleLeavesTheFocusToldByTheField()
  {
    const QByteArray before = qgetenv("QUORLIGHT_SUGGEST_SITE");
    qputenv("QUORLIGHT_SUGGEST_SITE", m_site.url(QStringLiteral("/")).toString().toUtf8());
    const auto restore = qScopeGuard([&before] { qputenv("QUORLIGHT_SUGGEST_SITE", before); });
    frmMain *window = OpenWindow();
    QVERIFY(window);
    window->resize(1100, 700);
    // The Download page's Manual Search button leads to the Search page.
    ShowByKey(window, Qt::Key_1, PageId::Download);
    auto *download = qobject_cast<cntDownload *>(window->FindPage(PageId::Download));
    QVERIFY(download);
    QTRY_VERIFY_WITH_TIMEOUT(download->cvsBtnManualSearch()->isVisible(), kWaitMs);
    QTest::mouseClick(download->cvsBtnManualSearch(), Qt::LeftButton, {},
                      download->cvsBtnManualSearch()->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(window->ShownPage() == PageId::Search, kWaitMs);
    auto *search = qobject_cast<cntSearch *>(window->FindPage(PageId::Search));
    QVERIFY(search);
    QLineEdit *title = search->txtIMDbSearch();
    QTRY_VERIFY_WITH_TIMEOUT(title->isVisible() && title->isEnabled(), kWaitMs);
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);

    heard = {};
    QTest::keyClicks(title, QStringLiteral("The Ma"));
    TitleSuggestionList *suggestions = search->Suggestions();
    ListBox *rows = search->lbxIMDbSearch();
    QVERIFY(rows);
    QTRY_COMPARE_WITH_TIMEOUT(suggestions->Rows()->Count(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rows->isVisible() && rows->ListIndex() == 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(search->txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    QVERIFY(title->hasFocus());
    QVERIFY2(heard.strayFocus.isEmpty(), qPrintable(heard.strayFocus.join(QStringLiteral("\n"))));
  }

  // A control greyed out while it has the focus keeps it for when it is
  // enabled again: assistive technology is told so and reads it as focused
  // meanwhile, whatever kind of control it is.
  void greyedControlKeepingTheFocusReadsAsFocused_data()
  {
    QTest::addColumn<int>("control");
    QTest::newRow("popup") << 0;
    QTest::newRow("button") << 1;
    QTest::newRow("text field") << 2;
  }

  void greyedControlKeepingTheFocusReadsAsFocused()
  {
    QFETCH(int, control);
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("Before"), &window);
    auto *popup = new CaptionedCombo(&window);
    popup->addItems({QStringLiteral("S01E01"), QStringLiteral("S01E02")});
    CaptionedCombo::Mark(popup, Loc::kMetaEpisode());
    auto *button = new QPushButton(Loc::kAddToIStartAll(), &window);
    auto *field = new QLineEdit(QStringLiteral("tt0000001"), &window);
    field->setAccessibleName(Loc::kGenIMDbID());
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *each : QList<QWidget *>{before, popup, button, field})
      layout->addWidget(each);
    QWidget *greyed = QList<QWidget *>{popup, button, field}.at(control);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    for (int press = 0; press <= control; ++press)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(greyed->hasFocus());
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(greyed);
    const QAccessible::Role role = face->role();
    const QString name = face->text(QAccessible::Name);
    const QString value = face->text(QAccessible::Value);
    heard = {};
    FocusMoves::SetEnabledInPlace(greyed, false);
    QCOMPARE(FocusMoves::FocusedControl(&window), greyed);
    // Told once the step that greyed it out is over.
    QTRY_VERIFY(heard.toldFocused.contains(greyed));
    QVERIFY(face->state().disabled);
    QVERIFY(face->state().focused);
    QVERIFY(!QAccessible::queryAccessibleInterface(before)->state().focused);
    // Nothing else of what it reads changes.
    QCOMPARE(face->role(), role);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Value), value);
    // Back from another window, the control that keeps the focus is the
    // last told as focused, after whatever Qt gave the focus to.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    heard = {};
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(!heard.toldFocused.isEmpty() && heard.toldFocused.last() == greyed);
    QCOMPARE(FocusMoves::FocusedControl(&window), greyed);
    // A menu opened meanwhile (by its keys) takes assistive technology onto
    // its items, though no control's focus moves: once it is closed and the
    // control enabled again, the focus given back is told, once. (Here the
    // window is activated again after the menu, as the offscreen platform
    // wants, and that alone leaves assistive technology on another control;
    // on a desktop the window stays active and the menu's showing does.)
    QMenu menu(&window);
    menu.addAction(QStringLiteral("Extract Subtitles"));
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu.isVisible());
    heard = {};
    QTest::keyClick(&menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu.isVisible());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    FinishQueuedSteps();
    FocusMoves::SetEnabledInPlace(greyed, true);
    QTRY_VERIFY(greyed->hasFocus());
    QVERIFY(face->state().focused);
    FinishQueuedSteps();
    QCOMPARE(heard.focusTold.count(greyed), 1);
    QCOMPARE(heard.focusTold.last(), greyed);
  }

  // Alt alone takes the focus to the menu bar while a greyed control keeps
  // it; Escape leaves the menu bar, which has no control to give the focus
  // back to: the greyed control keeps its place and is told again, and has
  // the focus once enabled, where assistive technology already stands.
  void greyedControlToldAgainAfterTheMenuBar()
  {
    QWidget window;
    auto *bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&File"))->addAction(Loc::kAddToIStartAll());
    auto *button = new QPushButton(Loc::kAddToIStartAll(), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->setMenuBar(bar);
    layout->addWidget(new QPushButton(QStringLiteral("Before"), &window));
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    FocusMoves::SetEnabledInPlace(button, false);
    FinishQueuedSteps();
    heard = {};
    QTest::keyClick(window.windowHandle(), Qt::Key_Alt);
    QTRY_VERIFY(bar->hasFocus() && bar->activeAction());
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());
    FinishQueuedSteps();
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QCOMPARE(FocusMoves::FocusedControl(&window), button);
    QVERIFY(!heard.toldFocused.isEmpty());
    QCOMPARE(heard.toldFocused.last(), button);
    QCOMPARE(heard.focusTold.count(button), 1);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
    QVERIFY(face->state().focused && face->state().disabled);
    QVERIFY(!QAccessible::queryAccessibleInterface(bar)->state().focused);
    heard = {};
    FocusMoves::SetEnabledInPlace(button, true);
    QVERIFY(button->hasFocus());
    FinishQueuedSteps();
    QVERIFY(heard.focusTold.isEmpty());
    QVERIFY(face->state().focused && !face->state().disabled);
  }

  // Greyed out, enabled and greyed out again within one step while a drop's
  // row is awaited (the drop's watch then holds the focus each time): the
  // control is told once, as greyed out, when the step is over.
  void greyedTwiceInOneStepIsToldOnce()
  {
    QWidget window;
    auto *list = new QListView(&window);
    QStringListModel rows({QStringLiteral("The.Matrix.1999.mkv")});
    list->setModel(&rows);
    auto *button = new QPushButton(Loc::kAddToIStartAll(), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    FocusMoves::KeepThroughDrop(list);
    FinishQueuedSteps();
    heard = {};
    FocusMoves::SetEnabledInPlace(button, false);
    FocusMoves::SetEnabledInPlace(button, true);
    FocusMoves::SetEnabledInPlace(button, false);
    FinishQueuedSteps();
    QCOMPARE(heard.focusTold, QList<QObject *>{button});
  }

  // The About window's two links and the video information's mail link are
  // links with a press action that follows them; Return on an About link
  // follows it and leaves the window open.
  void linksPressThroughTheirAction()
  {
    QStringList opened;
    DesktopOpen::fnOpenUrl = [&opened](const QUrl &address) { opened << address.toString(); };
    const auto restore = qScopeGuard([] { DesktopOpen::fnOpenUrl = {}; });
    frmInfo *about = frmInfo::instance();
    about->Show();
    QVERIFY(QTest::qWaitForWindowActive(about));
    const QList<std::pair<QLabel *, QUrl>> links{{about->lblFromTheMakersOf, WebHosts::ServiceSiteUrl()},
                                                 {about->lblMakersSite, WebHosts::MakersSite()}};
    for (const auto &[label, address] : links) {
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
      QCOMPARE(face->role(), QAccessible::Link);
      QVERIFY(!face->text(QAccessible::Name).isEmpty());
      QVERIFY(face->actionInterface());
      QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
      opened.clear();
      face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      QTRY_COMPARE(opened, QStringList{address.toString()});
    }
    // The first link by Tab from OK, then Return or the keypad's Enter.
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{{Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto &[key, modifiers] : keys) {
      about->btnOk->setFocus();
      for (int press = 0; press < 6 && !about->lblFromTheMakersOf->hasFocus(); ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY(about->lblFromTheMakersOf->hasFocus());
      opened.clear();
      QTest::keyClick(about->lblFromTheMakersOf, key, modifiers);
      QTRY_COMPARE(opened, QStringList{WebHosts::ServiceSiteUrl().toString()});
      QVERIFY(about->isVisible());
    }
    about->close();

    frmVideoDebugInfo *info = frmVideoDebugInfo::instance();
    info->show();
    info->lblMail->setEnabled(true);
    QAccessibleInterface *mail = QAccessible::queryAccessibleInterface(info->lblMail);
    QCOMPARE(mail->role(), QAccessible::Link);
    QCOMPARE(mail->text(QAccessible::Name), Loc::kGenMailToSupport());
    opened.clear();
    mail->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(opened.size(), 1);
    QVERIFY(opened.first().startsWith(QLatin1String("mailto:")));
    info->close();
  }

  // The "?" beside the encoding popups reads as its tip; the mark of an
  // embedded subtitle on Add to TV reads as what it means.
  void smallDrawnPartsReadAsWhatTheyShow()
  {
    frmMain *window = OpenWindow();
    QVERIFY(window);
    for (PageId page : {PageId::Sync, PageId::AddToTV}) {
      window->ShowPage(page);
      FeaturePanel *panel = window->FindPage(page);
      QVERIFY(panel);
      auto *help = panel->findChild<QWidget *>(QStringLiteral("cvsEncodingHlp"));
      QVERIFY(help);
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(help);
      QCOMPARE(face->text(QAccessible::Name), Loc::kHelpAdjustEncoding());
      QCOMPARE(face->role(), QAccessible::StaticText);
    }
    AddToTvSubsListModel rows;
    structMetaDataSubs embedded;
    embedded.oVidFile = QStringLiteral("/videos/Talk.mkv");
    embedded.oSubFile = QStringLiteral("/tmp/@Embedded-Talk.eng.srt");
    structMetaDataSubs beside = embedded;
    beside.oSubFile = QStringLiteral("/videos/Talk.srt");
    rows.Fill({embedded, beside}, embedded.oVidFile);
    ListBox list;
    list.setModel(&rows);
    list.show();
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(&list)->tableInterface();
    QVERIFY(table);
    const int embeddedRow = rows.RowOf(embedded.oSubFile);
    const int besideRow = rows.RowOf(beside.oSubFile);
    QCOMPARE(table->cellAt(embeddedRow, 0)->text(QAccessible::Name), QStringLiteral("Talk.eng.srt"));
    QCOMPARE(table->cellAt(embeddedRow, 0)->text(QAccessible::Description), Loc::kGenEmbeddedInVideo());
    QVERIFY(table->cellAt(besideRow, 0)->text(QAccessible::Description).isEmpty());
  }
};

QUOR_TEST_MAIN(tst_AccessibleNames)
#include "tst_AccessibleNames.moc"
