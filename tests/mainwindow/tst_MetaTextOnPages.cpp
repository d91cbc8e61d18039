// The metadata text of the four pages that show one, in the window at its
// default and at its smallest size: a long record shows whole lines only,
// scrolls by the wheel and by its scroll bar (named for a screen reader),
// and takes neither the keyboard focus nor a selection.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"

#include "mainwindow/frmMain.h"
#include "pages/FeaturePanel.h"
#include "pages/PageId.h"
#include "i18n/Loc.h"
#include "state/records/structMetaData.h"
#include "title/MetaDisplayText.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// A record with more lines than any page shows at once.
QString LongText()
{
  structMetaData meta;
  meta.sTitle = QStringLiteral("The Long Film");
  meta.sYear = QStringLiteral("2001");
  meta.sReleased = QStringLiteral("1 Jan 2001");
  meta.sRated = QStringLiteral("PG-13");
  meta.sRuntime = QStringLiteral("190 min");
  meta.sGenre = QStringLiteral("Adventure, Drama, History");
  meta.sImdbRating = QStringLiteral("8.1");
  meta.sImdbVotes = QStringLiteral("912,345");
  meta.sPlot = QStringLiteral("A ferryman carries travellers across a wide river through one long winter, ")
                 .repeated(6);
  meta.sActors = QStringLiteral("Ann Example, Ben Example, Cora Example, Dan Example, Eve Example");
  meta.sDirector = QStringLiteral("Fay Example");
  meta.sWriter = QStringLiteral("Gus Example, Hal Example");
  meta.sAwards = QStringLiteral("Won 3 awards. Another 21 wins and 40 nominations.");
  meta.sCountry = QStringLiteral("Norway, Sweden");
  return MetaDisplayText::Text(meta);
}

struct Line
{
  qreal top;
  qreal bottom;
};

// Every laid-out line of the text, in the document's coordinates.
QList<Line> LinesOf(const QTextEdit *text)
{
  QList<Line> lines;
  const QAbstractTextDocumentLayout *layout = text->document()->documentLayout();
  for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
    const qreal top = layout->blockBoundingRect(block).top();
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QRectF line = block.layout()->lineAt(i).rect();
      lines.append({top + line.top(), top + line.bottom()});
    }
  }
  return lines;
}

// What is wrong with the visible part of the text scrolled to that value:
// a line cut by its top or bottom edge, or a whole line left out although
// it fits.
QString CutLines(const QTextEdit *text)
{
  const int from = text->verticalScrollBar()->value();
  const int to = from + text->viewport()->height();
  const int room = from + text->height() - text->frameWidth() - text->viewport()->y();
  for (const Line &line : LinesOf(text)) {
    if (line.top < from && std::ceil(line.bottom) > from)
      return QStringLiteral("line %1..%2 cut at the top, %3").arg(line.top).arg(line.bottom).arg(from);
    if (line.top < to && std::ceil(line.bottom) > to)
      return QStringLiteral("line %1..%2 cut at %3").arg(line.top).arg(line.bottom).arg(to);
    if (line.top >= to && std::ceil(line.bottom) <= room)
      return QStringLiteral("line %1..%2 fits in %3 but is not shown").arg(line.top).arg(line.bottom).arg(room);
  }
  return QString();
}

} // namespace

class tst_MetaTextOnPages : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

  // The page's metadata text with the long record shown, the window at its
  // default or smallest size.
  QTextEdit *ShowLongRecord(PageId page, bool smallest)
  {
    frmMain *window = f.Open();
    window->show();
    if (smallest)
      window->resize(1, 1);
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    auto *text = qobject_cast<QTextEdit *>(panel ? panel->txtMetaData() : nullptr);
    if (!text)
      return nullptr;
    text->setPlainText(LongText());
    text->show();
    return QTest::qWaitForWindowExposed(window) ? text : nullptr;
  }

private slots:
  void initTestCase()
  {
    f.Install();
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  void wholeLinesOnly_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<bool>("smallest");
    const QList<QPair<const char *, PageId>> pages{
      {"Download", PageId::Download}, {"Upload", PageId::Upload}, {"Search", PageId::Search}, {"Add to TV", PageId::AddToTV}};
    for (const auto &[name, page] : pages) {
      QTest::addRow("%s, default size", name) << page << false;
      QTest::addRow("%s, smallest size", name) << page << true;
    }
  }
  // The text ends on the boundary of its last whole line, at the top and
  // scrolled by the wheel (with or without Control) or the scroll bar,
  // which move it.
  void wholeLinesOnly()
  {
    QFETCH(PageId, page);
    QFETCH(bool, smallest);
    QTextEdit *text = ShowLongRecord(page, smallest);
    QVERIFY(text);
    if (smallest)
      QCOMPARE(text->window()->size(), QSize(900, 551));
    QScrollBar *bar = text->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    QVERIFY2(CutLines(text).isEmpty(), qPrintable(CutLines(text)));

    const QPoint middle = text->viewport()->rect().center();
    QWheelEvent down(middle, text->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(text->viewport(), &down);
    QVERIFY(bar->value() > 0);
    QVERIFY2(CutLines(text).isEmpty(), qPrintable(CutLines(text)));

    // A press below the scroll bar's knob pages down.
    const int before = bar->value();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 3));
    QVERIFY(bar->value() > before);
    QVERIFY2(CutLines(text).isEmpty(), qPrintable(CutLines(text)));

    // With Control held the wheel scrolls too, and zooms nothing.
    bar->setValue(0);
    const QFont font = text->font();
    QWheelEvent controlDown(middle, text->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(text->viewport(), &controlDown);
    QVERIFY(bar->value() > 0);
    QCOMPARE(text->font(), font);
    QVERIFY2(CutLines(text).isEmpty(), qPrintable(CutLines(text)));
  }

  void neverFocusedNorSelected_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::newRow("Download") << PageId::Download;
    QTest::newRow("Upload") << PageId::Upload;
    QTest::newRow("Search") << PageId::Search;
    QTest::newRow("Add to TV") << PageId::AddToTV;
  }
  // A read-only text in the keyboard's order neither as a stop nor with a
  // caret; dragging over it selects nothing; its scroll bar has a name.
  void neverFocusedNorSelected()
  {
    QFETCH(PageId, page);
    QTextEdit *text = ShowLongRecord(page, false);
    QVERIFY(text);
    QVERIFY(text->isEnabled());
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->focusPolicy(), Qt::NoFocus);
    QTest::mousePress(text->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(text->viewport(), QPoint(200, 60));
    QTest::mouseRelease(text->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 60));
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
    QVERIFY(!text->textCursor().hasSelection());
    QVERIFY(!text->hasFocus());
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(text->verticalScrollBar());
    QVERIFY(bar);
    QCOMPARE(bar->text(QAccessible::Name), Loc::kMetaMetadata());
  }
};

QUOR_TEST_MAIN(tst_MetaTextOnPages)
#include "tst_MetaTextOnPages.moc"
