// The measures and dressing of widgets among the MethodsTools functions.
#include "common/TestMain.h"

#include "controls/MethodsToolsWidgets.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

#include <cmath>

using namespace MethodsTools;

class TestMethodsToolsWidgets : public QObject
{
  Q_OBJECT

private slots:
  void labelWidthIgnoresStyles();
  void overlayScrollerFloatsOverTheText();
};

// GetLabelWidth must equal the ceiling of the text's advance in the same family at 13.5 points
// without bold. A bold label therefore measures the same as a plain one.
void TestMethodsToolsWidgets::labelWidthIgnoresStyles()
{
  const QString family = QApplication::font().family();
  QLabel label("Vellum Catalog web site");
  QFont bold(family);
  bold.setPointSizeF(13.5);
  bold.setBold(true); // styles are not applied to the measure
  label.setFont(bold);
  QFont plain(family);
  plain.setPointSizeF(13.5);
  QCOMPARE(GetLabelWidth(&label),
           int(std::ceil(QFontMetricsF(plain).horizontalAdvance(label.text()))));
}

void TestMethodsToolsWidgets::overlayScrollerFloatsOverTheText()
{
  QTextEdit area;
  area.resize(300, 200);
  area.setLineWrapMode(QTextEdit::NoWrap);
  // NoWrap with long lines and 200 line breaks overflows both ways, so both scrollers are needed.
  area.setPlainText(QString("a very long line without any break ").repeated(20) + QString("\n").repeated(200));
  area.show();
  QVERIFY(QTest::qWaitForWindowExposed(&area));
  // The width is recorded first, so its growth later shows the vertical scroller no longer takes
  // room from the text.
  const int viewportBefore = area.viewport()->width();

  SetOverlayScroller(&area);
  QScrollBar *vertical = area.verticalScrollBar();
  QScrollBar *horizontal = area.horizontalScrollBar();
  // Only the vertical scroller gets a style with transient bars and a smaller extent than the
  // application style. The horizontal one keeps the application style.
  QVERIFY(vertical->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, vertical));
  QVERIFY(vertical->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical)
          < QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  QCOMPARE(horizontal->style(), QApplication::style());
  // The text takes the scroller's room: the scroller lies over it.
  QTRY_VERIFY(area.viewport()->width() > viewportBefore);
  QVERIFY(vertical->isVisible());
  QVERIFY(horizontal->isVisible());
}

QUOR_TEST_MAIN(TestMethodsToolsWidgets)
#include "tst_MethodsToolsWidgets.moc"
