// The metadata editor's window against a recording stand-in of the
// Add-to-TV page: its build, loading the edit copy, OK, Cancel, Reload and
// the cover change by drop and by the Change button.
#include "common/RecordingMetaEditorHost.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "pages/MetaEditCopy.h"
#include "pages/MetaEditorLink.h"
#include "search/MetaFieldRules.h"
#include "search/frmEditMetaData.h"
#include "state/DropTypes.h"
#include "util/structCoverArt.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>

namespace {

const QString kTitleId = QStringLiteral("1234567");
const QDate kEditorToday(2026, 12, 14);
constexpr MetaEditorHost::RowHandle kRow = 1;
constexpr MetaEditorHost::RowHandle kOtherRow = 2;

std::shared_ptr<structMetaData> title(const QString &type)
{
  auto m = std::make_shared<structMetaData>();
  m->sType = type;
  m->sTitle = QStringLiteral("Old Title");
  m->sReleased = QStringLiteral("5 Mar 2019");
  m->sSeason = QStringLiteral("2");
  m->sEpisode = QStringLiteral("5");
  m->sEpisodeTitle = QStringLiteral("Pilot");
  m->sGenre = QStringLiteral("Drama");
  m->sYear = QStringLiteral("2019");
  m->sPosterUrl = QStringLiteral("http://posters.test/old.jpg");
  m->sImdbID = kTitleId;
  m->sImdbID_Original = kTitleId;
  return m;
}

QImage coloured(QSize size, QColor colour)
{
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

} // namespace

class tst_MetaEditorDialog : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMetaEditorHost> m_host;
  QString m_copyKey;

  frmEditMetaData *editor() const { return frmEditMetaData::instance(); }

  template <class T>
  T *control(const char *name) const
  {
    T *found = editor()->control<T>(QLatin1String(name));
    if (!found)
      qFatal("no control %s", name);
    return found;
  }

  // The edit button's steps: the copy under a free key, the row pointed at
  // it, the flag set, the editor opened.
  void openOn(const std::shared_ptr<structMetaData> &record)
  {
    Globals::dicGlbMetaData.insert(record->sImdbID, record);
    m_host->rowKeys = {{kRow, record->sImdbID}, {kOtherRow, QStringLiteral("7654321")}};
    m_host->selected = kRow;
    m_host->cancelKey = record->sImdbID;
    m_copyKey = MetaEditCopy::Store(record->sImdbID);
    m_host->SetRowMetaKey(kRow, m_copyKey);
    m_host->SetEditWindowIsActive(true);
    MetaEditorLink::Open(m_host.get());
    QVERIFY(editor());
  }

  // Files dragged onto the cover as the window system delivers them: the
  // drag enters and moves, and is dropped only where the cover takes it
  // (on entering and moving alike). Whether it was taken.
  bool dropFiles(const QStringList &files)
  {
    auto *cover = control<QWidget>("cvsCoverArtThumb");
    QList<QUrl> urls;
    for (const QString &file : files)
      urls << QUrl::fromLocalFile(file);
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint middle = cover->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cover, &enter);
    QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cover, &move);
    const bool alike = QTest::qVerify(enter.isAccepted() == move.isAccepted(), "enter.isAccepted() == move.isAccepted()",
                                      "the cover answers the drag's entry and its move alike", __FILE__, __LINE__);
    if (!alike || !move.isAccepted()) {
      // The drag leaves, so the cover is no longer its target.
      QDragLeaveEvent leave;
      QApplication::sendEvent(cover, &leave);
      return false;
    }
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cover, &drop);
    return drop.isAccepted();
  }

private slots:
  void initTestCase()
  {
    DropTypes::Initialize();
    MetaParser::fnToday = [] { return kEditorToday; };
    MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
  }

  void init()
  {
    Globals::dicGlbMetaData.clear();
    Globals::dicGlbCoverArt.clear();
    m_host = std::make_unique<RecordingMetaEditorHost>();
  }

  void cleanup()
  {
    if (editor())
      editor()->btnCancel_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!editor(), 30000);
  }

  void theWindow()
  {
    openOn(title(QStringLiteral("movie")));
    QCOMPARE(editor()->windowTitle(), QStringLiteral("Edit Metadata"));
    QCOMPARE(editor()->size(), QSize(600, 400));
    QCOMPARE(editor()->minimumSize(), editor()->maximumSize());
    QCOMPARE(editor()->windowModality(), Qt::WindowModal);
    QVERIFY(!(editor()->windowFlags() & Qt::WindowCloseButtonHint));
    const QStringList names{
      "cvsBackGround", "btnChangeArtwork", "pnlMain", "gbMovie", "txtMMovieTitle", "lblMTitleTxt",
      "lblMReleasedTxt", "txtMReleasedDD", "popMReleasedMM", "popMReleasedYY", "lblMGenreTxt", "txtMGenre",
      "lblMActorsTxt", "txtMActors", "lblMDirectorsTxt", "txtMDirectors", "lblMWritersTxt", "txtMWriters",
      "lblMPlotTxt", "txtMPlot", "gbEpisode", "txtEShowTitle", "lblETitleTxt", "lblESeasonTxt", "txtESeason",
      "lblEEpisodeTxt", "txtEEpisode", "lblEReleasedTxt", "txtEReleasedDD", "popEReleasedMM", "popEReleasedYY",
      "lblEGenreTxt", "txtEGenre", "lblEActorsTxt", "txtEActors", "lblEDirectorsTxt", "txtEDirectors",
      "lblEWritersTxt", "txtEWriters", "lblEPlotTxt", "txtEPlot", "txtEEpisodeTitle", "lblEEpisodeTitleTxt",
      "rbMovie", "rbMovieTxt", "rbTVEpisode", "rbTVEpisodeTxt", "btnReload", "btnOK", "btnCancel",
      "cvsCoverArtThumb"};
    QCOMPARE(names.size(), 51);
    for (const QString &name : names)
      QVERIFY2(editor()->control<QWidget>(name), qPrintable(name));
    QCOMPARE(control<QLabel>("lblMTitleTxt")->text(), QStringLiteral("Movie Title:"));
    QCOMPARE(control<QLabel>("rbTVEpisodeTxt")->text(), QStringLiteral("TV Episode"));
    QCOMPARE(control<QPushButton>("btnChangeArtwork")->text(), QStringLiteral("Change..."));
    QVERIFY(control<QPushButton>("btnOK")->isDefault());
    QCOMPARE(control<QWidget>("txtEEpisodeTitle")->accessibleName(), QStringLiteral("Episode Title"));
    // Black captions beside white fields, whatever the desktop's appearance;
    // Tab passes over the Change button.
    QCOMPARE(control<QLabel>("lblEPlotTxt")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(control<QLabel>("rbMovieTxt")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(control<QWidget>("txtMGenre")->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(control<QWidget>("txtEPlot")->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(!(control<QWidget>("btnChangeArtwork")->focusPolicy() & Qt::TabFocus));

    // One editor at a time: a second opening keeps the first.
    frmEditMetaData *first = editor();
    MetaEditorLink::Open(m_host.get());
    QCOMPARE(editor(), first);
  }

  // The background shows the Add-to-TV page's frame, in its colour, only
  // while that page shows metadata.
  void backgroundFrameFollowsThePage_data()
  {
    QTest::addColumn<bool>("showBorder");
    QTest::newRow("page shows metadata") << true;
    QTest::newRow("page shows none") << false;
  }

  void backgroundFrameFollowsThePage()
  {
    QFETCH(bool, showBorder);
    m_host->showBorder = showBorder;
    openOn(title(QStringLiteral("movie")));
    auto *background = control<QWidget>("cvsBackGround");
    QImage painted(background->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    background->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
    const QColor none(Qt::transparent);
    const QColor frame = showBorder ? m_host->borderColor : none;
    QCOMPARE(painted.pixelColor(0, 0), frame);
    QCOMPARE(painted.pixelColor(painted.width() - 1, painted.height() - 1), frame);
    QCOMPARE(painted.pixelColor(painted.width() / 2, 0), frame);
    QCOMPARE(painted.pixelColor(5, 5), none);
  }

  // With no record under the row's key the window keeps its built state and
  // saves nothing, but still refreshes the page.
  void noRecordUnderTheKey()
  {
    m_host->rowKeys = {{kRow, QStringLiteral("E9999999")}};
    m_host->selected = kRow;
    m_host->cancelKey = kTitleId;
    m_host->SetEditWindowIsActive(true);
    MetaEditorLink::Open(m_host.get());
    QVERIFY(editor());
    QCOMPARE(editor()->IMDb(), QStringLiteral("E9999999"));
    QVERIFY(control<QRadioButton>("rbTVEpisode")->isChecked());
    QCOMPARE(control<QStackedWidget>("pnlMain")->currentIndex(), 0);
    QCOMPARE(control<QLineEdit>("txtEShowTitle")->text(), QString());
    QCOMPARE(control<QComboBox>("popEReleasedMM")->currentIndex(), -1);
    control<QPushButton>("btnOK")->click();
    QVERIFY(!Globals::dicGlbMetaData.contains(QStringLiteral("E9999999")));
    QCOMPARE(m_host->rowKeys.value(kRow), QStringLiteral("E9999999"));
    QCOMPARE(m_host->detailRefreshes, 1);
  }

  void loadsTheCopyIntoBothPages_data()
  {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("page");
    QTest::newRow("movie") << "movie" << 1;
    QTest::newRow("series") << "series" << 1;
    QTest::newRow("episode") << "episode" << 0;
  }

  void loadsTheCopyIntoBothPages()
  {
    QFETCH(QString, type);
    openOn(title(type));
    QCOMPARE(editor()->IMDb(), m_copyKey);
    QTEST(control<QStackedWidget>("pnlMain")->currentIndex(), "page");
    QCOMPARE(control<QRadioButton>("rbTVEpisode")->isChecked(), type == QLatin1String("episode"));
    for (const char *prefix : {"M", "E"}) {
      const QString p = QLatin1String(prefix);
      QCOMPARE(editor()->control<QLineEdit>("txt" + p + "ReleasedDD")->text(), QStringLiteral("5"));
      QCOMPARE(editor()->control<QComboBox>("pop" + p + "ReleasedMM")->currentText(), QStringLiteral("Mar"));
      QCOMPARE(editor()->control<QComboBox>("pop" + p + "ReleasedYY")->currentText(), QStringLiteral("2019"));
      QCOMPARE(editor()->control<QLineEdit>("txt" + p + "Genre")->text(), QStringLiteral("Drama"));
    }
    QCOMPARE(control<QLineEdit>("txtMMovieTitle")->text(), QStringLiteral("Old Title"));
    QCOMPARE(control<QLineEdit>("txtEShowTitle")->text(), QStringLiteral("Old Title"));
    QCOMPARE(control<QLineEdit>("txtESeason")->text(), QStringLiteral("2"));
  }

  void fieldRulesHoldForCodeAndTyping()
  {
    openOn(title(QStringLiteral("episode")));
    auto *day = control<QLineEdit>("txtEReleasedDD");
    auto *season = control<QLineEdit>("txtESeason");
    day->setText(QStringLiteral("45"));
    QCOMPARE(day->text(), QStringLiteral("31"));
    day->setText(QStringLiteral("ab"));
    QCOMPARE(day->text(), QStringLiteral("1"));
    season->setText(QStringLiteral("0"));
    QCOMPARE(season->text(), QStringLiteral("1"));
    season->clear();
    QTest::keyClicks(season, QStringLiteral("x7"));
    QCOMPARE(season->text(), QStringLiteral("17"));
    control<QRadioButton>("rbMovie")->click();
    QCOMPARE(control<QStackedWidget>("pnlMain")->currentIndex(), 1);
  }

  // Both page buttons are Tab stops of their own and walking past them
  // changes no page; the arrows choose, and show the chosen page; both are
  // radio buttons to assistive technology.
  void pageButtonsAreTabStopsChosenByArrows()
  {
    openOn(title(QStringLiteral("episode")));
    editor()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor()));
    auto *episode = control<QRadioButton>("rbTVEpisode");
    auto *movie = control<QRadioButton>("rbMovie");
    auto *pages = control<QStackedWidget>("pnlMain");
    QTest::mouseClick(episode, Qt::LeftButton, {}, QPoint(6, episode->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(episode->hasFocus(), TestSupport::kWaitMs);
    QTest::keyClick(episode, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), movie);
    QTest::keyClick(movie, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("txtEShowTitle"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), movie);
    QTest::keyClick(movie, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), episode);
    QVERIFY(episode->isChecked() && !movie->isChecked());
    QCOMPARE(pages->currentIndex(), 0);

    QTest::keyClick(episode, Qt::Key_Right);
    QVERIFY(movie->hasFocus() && movie->isChecked() && !episode->isChecked());
    QCOMPARE(pages->currentIndex(), 1);
    QTest::keyClick(movie, Qt::Key_Left);
    QVERIFY(episode->hasFocus() && episode->isChecked() && !movie->isChecked());
    QCOMPARE(pages->currentIndex(), 0);
    for (QRadioButton *button : {episode, movie})
      QCOMPARE(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::RadioButton);
  }

  // A plot holds at most 8192 characters: what is typed or pasted in its
  // middle is cut to what fits at the caret, while the rest of the plot,
  // the caret and the undo history stay.
  void plotRefusesWhatGoesPastItsLimit_data()
  {
    QTest::addColumn<int>("length");  // of the plot before
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("inserted");  // what gets in of "xyz"
    QTest::newRow("typed into a full plot") << 8192 << false << "";
    QTest::newRow("typed with room for two") << 8190 << false << "xy";
    QTest::newRow("pasted into a full plot") << 8192 << true << "";
    QTest::newRow("pasted with room for two") << 8190 << true << "xy";
    QTest::newRow("pasted with room enough") << 100 << true << "xyz";
  }
  void plotRefusesWhatGoesPastItsLimit()
  {
    QFETCH(int, length);
    QFETCH(bool, paste);
    QFETCH(QString, inserted);
    openOn(title(QStringLiteral("movie")));
    editor()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor()));
    auto *plot = control<QPlainTextEdit>("txtMPlot");
    QString before;
    for (int i = 0; i < length; ++i)
      before += QChar(u'a' + i % 26);
    plot->setPlainText(before);
    plot->setFocus();
    QTextCursor caret = plot->textCursor();
    caret.setPosition(50);
    plot->setTextCursor(caret);
    if (paste) {
      QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
      QTest::keyClick(plot, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(plot, QStringLiteral("xyz"));
    }
    QCOMPARE(plot->toPlainText(), before.left(50) + inserted + before.mid(50));
    QCOMPARE(plot->textCursor().position(), 50 + inserted.size());
    QCOMPARE(plot->document()->isUndoAvailable(), !inserted.isEmpty());
    for (int undo = 0; undo < 3 && plot->toPlainText() != before; ++undo)
      QTest::keyClick(plot, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(plot->toPlainText(), before);
  }

  void pasteKeepsWhatFits_data()
  {
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("movie title") << QByteArray("txtMMovieTitle");
    QTest::newRow("genre") << QByteArray("txtMGenre");
  }

  // A text pasted into a limited field keeps what fits of it, cut at the
  // field's limit, with the field's text around it.
  void pasteKeepsWhatFits()
  {
    QFETCH(QByteArray, field);
    openOn(title(QStringLiteral("movie")));
    editor()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor()));
    auto *edited = control<QLineEdit>(field.constData());
    edited->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edited->hasFocus(), 30000);
    edited->selectAll();
    QTest::keyClicks(edited, QStringLiteral("ab"));
    QTest::keyClick(edited, Qt::Key_Left);
    const QString pasted = QStringLiteral("Drama, Crime, ").repeated(30);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edited, Qt::Key_V, Qt::ControlModifier);
    const int limit = MetaFieldRules::kTextLimit;
    QTRY_COMPARE_WITH_TIMEOUT(edited->text(), QStringLiteral("a") + pasted.left(limit - 2) + QStringLiteral("b"),
                              TestSupport::kWaitMs);
    QCOMPARE(edited->cursorPosition(), limit - 1);
  }

  void okWithoutChangeDropsTheCopy()
  {
    openOn(title(QStringLiteral("movie")));
    control<QPushButton>("btnOK")->click();
    QVERIFY(!Globals::dicGlbMetaData.contains(m_copyKey));
    QCOMPARE(m_host->rowKeys.value(kRow), kTitleId);
    QCOMPARE(m_host->editActiveAtRefresh, QList<bool>{false});
    QCOMPARE(m_host->detailRefreshes, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!editor(), 30000);
  }

  // OK without a change writes the page as it stands: a copy that then
  // equals its source goes, one the save normalised stays. A date the editor
  // could not show (none, or a year before the list) is left as it was.
  void okWithoutChange_data()
  {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("released");
    QTest::addColumn<QString>("episodeTitle");
    QTest::addColumn<QString>("savedType");
    QTest::addColumn<QString>("savedReleased");
    QTest::addColumn<QString>("savedEpisodeTitle");
    QTest::addColumn<bool>("copyDropped");
    QTest::newRow("movie as stored") << "movie" << "5 Mar 2019" << "Pilot" << "movie" << "5 Mar 2019" << "Pilot"
                                     << true;
    QTest::newRow("no release date") << "movie" << "N/A" << "Pilot" << "movie" << "N/A" << "Pilot" << true;
    QTest::newRow("year before the list") << "movie" << "1 Jan 1899" << "Pilot" << "movie" << "1 Jan 1899"
                                          << "Pilot" << true;
    QTest::newRow("leading zero") << "movie" << "05 Mar 2019" << "Pilot" << "movie" << "5 Mar 2019" << "Pilot"
                                  << false;
    QTest::newRow("no kind") << "" << "5 Mar 2019" << "Pilot" << "movie" << "5 Mar 2019" << "Pilot" << false;
    QTest::newRow("episode without a title") << "episode" << "5 Mar 2019" << "" << "episode" << "5 Mar 2019"
                                             << "Episode #2.5" << false;
  }

  void okWithoutChange()
  {
    QFETCH(QString, type);
    QFETCH(QString, released);
    QFETCH(QString, episodeTitle);
    QFETCH(bool, copyDropped);
    const auto record = title(type);
    record->sReleased = released;
    record->sEpisodeTitle = episodeTitle;
    openOn(record);
    const auto copy = Globals::dicGlbMetaData.value(m_copyKey);
    control<QPushButton>("btnOK")->click();
    QTEST(copy->sType, "savedType");
    QTEST(copy->sReleased, "savedReleased");
    QTEST(copy->sEpisodeTitle, "savedEpisodeTitle");
    QCOMPARE(Globals::dicGlbMetaData.contains(m_copyKey), !copyDropped);
    QCOMPARE(m_host->rowKeys.value(kRow), copyDropped ? kTitleId : m_copyKey);
    QCOMPARE(Globals::dicGlbMetaData.value(kTitleId)->sReleased, released);
  }

  // The year lists run from 1920 to next year; a year outside selects no row.
  void yearListsAreFixed()
  {
    const auto record = title(QStringLiteral("movie"));
    record->sReleased = QStringLiteral("1 Jan 1899");
    openOn(record);
    for (const char *name : {"popMReleasedYY", "popEReleasedYY"}) {
      auto *years = control<QComboBox>(name);
      QCOMPARE(years->count(), kEditorToday.year() - 1918);
      QCOMPARE(years->itemText(0), QStringLiteral("1920"));
      QCOMPARE(years->itemText(years->count() - 1), QString::number(kEditorToday.year() + 1));
      QCOMPARE(years->currentIndex(), -1);
    }
    QCOMPARE(control<QComboBox>("popMReleasedMM")->currentText(), QStringLiteral("Jan"));
  }

  void earlyYearKeepsItsDayAndMonthEdits_data()
  {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("saved");
    QTest::newRow("day") << QByteArray("txtMReleasedDD") << "12" << "12 Mar 1915";
    QTest::newRow("month") << QByteArray("popMReleasedMM") << "A" << "5 Apr 1915";
  }
  // A release year before the year list's first shows no year row; an edit
  // of the day or the month is saved with the record's own year.
  void earlyYearKeepsItsDayAndMonthEdits()
  {
    QFETCH(QByteArray, field);
    QFETCH(QString, keys);
    const auto record = title(QStringLiteral("movie"));
    record->sReleased = QStringLiteral("5 Mar 1915");
    openOn(record);
    editor()->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor()));
    auto *edited = editor()->findChild<QWidget *>(QString::fromLatin1(field));
    QVERIFY(edited);
    edited->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(edited->hasFocus(), 5000);
    if (auto *day = qobject_cast<QLineEdit *>(edited))
      day->selectAll();
    QTest::keyClicks(edited, keys);
    const auto copy = Globals::dicGlbMetaData.value(m_copyKey);
    QTest::mouseClick(control<QPushButton>("btnOK"), Qt::LeftButton);
    QTEST(copy->sReleased, "saved");
  }

  // A field changed, saved by a drop and set back to what it showed at first
  // is saved as it stands.
  void aFieldSetBackAfterADropIsSaved()
  {
    openOn(title(QStringLiteral("movie")));
    auto *genre = control<QLineEdit>("txtMGenre");
    genre->setText(QStringLiteral("Comedy"));
    const QString subtitle = m_dir.filePath(QStringLiteral("film.srt"));
    QFile subtitleFile(subtitle);
    QVERIFY(subtitleFile.open(QIODevice::WriteOnly));
    subtitleFile.close();
    QVERIFY(dropFiles({subtitle}));
    QCOMPARE(Globals::dicGlbMetaData.value(m_copyKey)->sGenre, QStringLiteral("Comedy"));
    genre->setText(QStringLiteral("Drama"));
    control<QPushButton>("btnOK")->click();
    QVERIFY(!Globals::dicGlbMetaData.contains(m_copyKey));
    QCOMPARE(m_host->rowKeys.value(kRow), kTitleId);
  }

  // Every control the keyboard reaches is named, buttons can be pressed, and
  // the date popups say their caption with their row as the value.
  void namedForAssistiveTechnology()
  {
    openOn(title(QStringLiteral("movie")));
    QStringList unnamed;
    for (QWidget *control : editor()->findChildren<QWidget *>()) {
      if (control->window() != editor() || control->focusPolicy() == Qt::NoFocus || control->focusProxy())
        continue;
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
      if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << control->objectName();
      else if (qobject_cast<QAbstractButton *>(control) && (!face->actionInterface()
                                                            || face->actionInterface()->actionNames().isEmpty()))
        unnamed << control->objectName() + QStringLiteral(" (no action)");
    }
    QCOMPARE(unnamed, QStringList());
    QAccessibleInterface *month = QAccessible::queryAccessibleInterface(control<QComboBox>("popMReleasedMM"));
    QCOMPARE(month->text(QAccessible::Name), QStringLiteral("Released"));
    QCOMPARE(month->text(QAccessible::Value), QStringLiteral("Mar"));
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QPushButton>("btnChangeArtwork"))->text(QAccessible::Name),
             QStringLiteral("Change..."));
  }

  // A drag of no registered file type is refused, so the pointer shows it
  // cannot be dropped: nothing is saved.
  void aDropOfAnotherKindIsNotTaken()
  {
    openOn(title(QStringLiteral("movie")));
    control<QLineEdit>("txtMGenre")->setText(QStringLiteral("Comedy"));
    const QString notes = m_dir.filePath(QStringLiteral("notes.txt"));
    QFile notesFile(notes);
    QVERIFY(notesFile.open(QIODevice::WriteOnly));
    notesFile.close();
    QVERIFY(!dropFiles({notes}));
    QCOMPARE(Globals::dicGlbMetaData.value(m_copyKey)->sGenre, QStringLiteral("Drama"));
    QCOMPARE(m_host->detailRefreshes, 0);
  }

  void okKeepsAChangedTitleOnTheCopy()
  {
    const auto record = title(QStringLiteral("movie"));
    openOn(record);
    control<QLineEdit>("txtMMovieTitle")->setText(QStringLiteral("New Title"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(m_host->rowKeys.value(kRow), m_copyKey);
    QCOMPARE(Globals::dicGlbMetaData.value(m_copyKey)->sTitle, QStringLiteral("New Title"));
    QCOMPARE(Globals::dicGlbMetaData.value(kTitleId)->sTitle, QStringLiteral("Old Title"));
    QCOMPARE(Globals::dicGlbMetaData.value(kTitleId), record);
    QVERIFY(!m_host->editActive);
  }

  // An emptied title stays empty in the save of a dropped picture; OK names
  // the record "Untitled", filling both pages' title fields.
  void onlyOkNamesAnUntitledRecord()
  {
    openOn(title(QStringLiteral("movie")));
    control<QLineEdit>("txtMMovieTitle")->clear();
    const QString subtitle = m_dir.filePath(QStringLiteral("film.srt"));
    QFile subtitleFile(subtitle);
    QVERIFY(subtitleFile.open(QIODevice::WriteOnly));
    subtitleFile.close();
    QVERIFY(dropFiles({subtitle}));
    QCOMPARE(Globals::dicGlbMetaData.value(m_copyKey)->sTitle, QString());
    control<QLineEdit>("txtEShowTitle")->clear();
    control<QPushButton>("btnOK")->click();
    QCOMPARE(Globals::dicGlbMetaData.value(m_copyKey)->sTitle, QStringLiteral("Untitled"));
  }

  // The episode number takes what its three-digit mask lets through, and no
  // rule rewrites it afterwards.
  void episodeNumberHasOnlyItsMask()
  {
    const auto record = title(QStringLiteral("episode"));
    record->sEpisode = QStringLiteral("12a");
    openOn(record);
    auto *episode = control<QLineEdit>("txtEEpisode");
    QCOMPARE(episode->text(), QStringLiteral("12"));
    episode->clear();
    QTest::keyClicks(episode, QStringLiteral("x1234"));
    QCOMPARE(episode->text(), QStringLiteral("123"));
    episode->setText(QStringLiteral("0"));
    QCOMPARE(episode->text(), QStringLiteral("0"));
  }

  // The edit ends on the row it was opened for, even when the selection
  // moved meanwhile (a file opened with the application).
  void cancelBringsBackTheRecordOfItsRow()
  {
    openOn(title(QStringLiteral("movie")));
    control<QLineEdit>("txtMMovieTitle")->setText(QStringLiteral("Changed"));
    m_host->selected = kOtherRow;
    QTest::keyClick(editor(), Qt::Key_Escape);
    QVERIFY(!Globals::dicGlbMetaData.contains(m_copyKey));
    QCOMPARE(m_host->rowKeys.value(kRow), kTitleId);
    QCOMPARE(m_host->rowKeys.value(kOtherRow), QStringLiteral("7654321"));
    QCOMPARE(Globals::dicGlbMetaData.value(kTitleId)->sTitle, QStringLiteral("Old Title"));
    QCOMPARE(m_host->editActiveAtRefresh, QList<bool>{false});
  }

  void reloadAsksTheHost_data()
  {
    QTest::addColumn<QString>("original");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("a title with an IMDb id") << kTitleId << QStringList{kTitleId};
    QTest::newRow("a title without one") << "0000000" << QStringList();
    QTest::newRow("a copy of no record") << "" << QStringList();
  }

  void reloadAsksTheHost()
  {
    QFETCH(QString, original);
    QFETCH(QStringList, requests);
    const auto record = title(QStringLiteral("movie"));
    record->sImdbID_Original = original;
    Globals::dicGlbCoverArt.insert(record->sPosterUrl, std::make_shared<structCoverArt>());
    openOn(record);
    control<QPushButton>("btnReload")->click();
    QCOMPARE(m_host->metaRequests, requests);
    QCOMPARE(m_host->editActiveAtRefresh, QList<bool>{false});
    // The copy stays; the title's record and cover go when it is asked for again.
    QVERIFY(Globals::dicGlbMetaData.contains(m_copyKey));
    const bool reloaded = !requests.isEmpty();
    QCOMPARE(m_host->rowKeys.value(kRow), reloaded ? kTitleId : m_copyKey);
    QCOMPARE(Globals::dicGlbMetaData.contains(kTitleId), !reloaded);
    QCOMPARE(Globals::dicGlbCoverArt.contains(record->sPosterUrl), !reloaded);
  }

  void pictureBecomesTheCover_data()
  {
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<bool>("endWithOk");
    QTest::newRow("dropped, then OK") << false << true;
    QTest::newRow("chosen with Change, then Cancel") << true << false;
  }

  void pictureBecomesTheCover()
  {
    QFETCH(bool, byButton);
    openOn(title(QStringLiteral("movie")));
    const QString file = m_dir.filePath(QStringLiteral("cover.png"));
    QVERIFY(coloured(QSize(300, 300), Qt::blue).save(file));
    if (byButton) {
      frmEditMetaData::fnChoosePicture = [file](QWidget *, const QString &, const QString &) { return file; };
      control<QPushButton>("btnChangeArtwork")->click();
      frmEditMetaData::fnChoosePicture = nullptr;
      QCOMPARE(Globals::sGlbLastOpenPath, QDir::toNativeSeparators(m_dir.path()));
    } else {
      QVERIFY(dropFiles({file}));
    }
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbCoverArt.contains(m_copyKey), 30000);
    QCOMPARE(Globals::dicGlbMetaData.value(m_copyKey)->sPosterUrl, m_copyKey);
    QTRY_COMPARE_WITH_TIMEOUT(editor()->CoverPicture(), Globals::dicGlbCoverArt.value(m_copyKey)->oPosterImage,
                              30000);
    // A square picture is shown 150 wide and high, the button 8 below it.
    QCOMPARE(control<QWidget>("cvsCoverArtThumb")->geometry(), QRect(14, 14, 150, 150));
    QCOMPARE(control<QWidget>("btnChangeArtwork")->mapTo(editor(), QPoint()), QPoint(14, 172));
    // The source record and its cover stay as they were.
    QCOMPARE(Globals::dicGlbMetaData.value(kTitleId)->sPosterUrl, QStringLiteral("http://posters.test/old.jpg"));
    QFETCH(bool, endWithOk);
    if (endWithOk) {
      // The new cover makes the copy differ from its source: OK keeps it.
      control<QPushButton>("btnOK")->click();
      QCOMPARE(m_host->rowKeys.value(kRow), m_copyKey);
    } else {
      // Cancel returns the row to its record; the picture stays cached under
      // the copy's key, with no record naming it.
      control<QPushButton>("btnCancel")->click();
      QCOMPARE(m_host->rowKeys.value(kRow), kTitleId);
      QVERIFY(!Globals::dicGlbMetaData.contains(m_copyKey));
      QVERIFY(Globals::dicGlbCoverArt.contains(m_copyKey));
    }
  }

  // Each opening builds a new window: one colon per caption, full lists.
  void aReopenedEditorIsNew()
  {
    openOn(title(QStringLiteral("movie")));
    control<QPushButton>("btnCancel")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor(), 30000);
    openOn(title(QStringLiteral("movie")));
    QCOMPARE(control<QLabel>("lblMTitleTxt")->text(), QStringLiteral("Movie Title:"));
    QCOMPARE(control<QPushButton>("btnChangeArtwork")->text(), QStringLiteral("Change..."));
    QCOMPARE(control<QComboBox>("popEReleasedMM")->count(), 12);
    QCOMPARE(control<QComboBox>("popEReleasedYY")->count(), kEditorToday.year() - 1918);
  }

  // Only the first of several dropped files counts; a file that is not a
  // picture leaves the cover, but the page shown is saved into the copy.
  void droppedNonPictureKeepsTheCover()
  {
    openOn(title(QStringLiteral("movie")));
    const QString subtitle = m_dir.filePath(QStringLiteral("film.srt"));
    const QString picture = m_dir.filePath(QStringLiteral("second.png"));
    QFile subtitleFile(subtitle);
    QVERIFY(subtitleFile.open(QIODevice::WriteOnly));
    subtitleFile.close();
    QVERIFY(coloured(QSize(10, 10), Qt::red).save(picture));
    control<QLineEdit>("txtMGenre")->setText(QStringLiteral("Comedy"));
    QVERIFY(dropFiles({subtitle, picture}));
    const auto copy = Globals::dicGlbMetaData.value(m_copyKey);
    QCOMPARE(copy->sGenre, QStringLiteral("Comedy"));
    QCOMPARE(copy->sPosterUrl, QStringLiteral("http://posters.test/old.jpg"));
    QVERIFY(!Globals::dicGlbCoverArt.contains(m_copyKey));
    QCOMPARE(m_host->rowKeys.value(kRow), m_copyKey);
  }
};

QUOR_TEST_MAIN(tst_MetaEditorDialog)
#include "tst_MetaEditorDialog.moc"
