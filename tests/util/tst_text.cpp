// Text measurement and the short forms of sizes, times and titles.
#include "common/TestMain.h"

#include "util/MethodsTools.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <limits>

using namespace MethodsTools;

class TestText : public QObject
{
  Q_OBJECT

private slots:
  void formatByteCount_data();
  void formatByteCount();
  void ellipsis_data();
  void ellipsis();
  void secondsToTimeStr_data();
  void secondsToTimeStr();
  void hasStrIgnoresCase();
  void placeholderReplacedAtItsFirstOccurrence_data();
  void placeholderReplacedAtItsFirstOccurrence();
  void widthsFollowFontAndSize();
  void heightsGrowWithLinesAndWrapping();
};

void TestText::formatByteCount_data()
{
  QTest::addColumn<quint64>("bytes");
  QTest::addColumn<QString>("text");
  // Zero is written in KB, while 1 to 999 stay in bytes.
  QTest::newRow("zero") << quint64(0) << "0KB";
  QTest::newRow("one byte") << quint64(1) << "1B";
  QTest::newRow("999") << quint64(999) << "999B";
  QTest::newRow("1000") << quint64(1000) << "1KB";
  QTest::newRow("1499") << quint64(1499) << "1KB";
  // Units are powers of 1000 and halves round up: 2500 is 2.5 KB, written "3KB".
  QTest::newRow("2500 rounds up") << quint64(2500) << "3KB";
  QTest::newRow("999,499") << quint64(999499) << "999KB";
  // 999500 would round to 1000KB, so it moves to MB with one decimal instead.
  QTest::newRow("999,500 switches unit") << quint64(999500) << "1.0MB";
  QTest::newRow("1,234,567") << quint64(1234567) << "1.2MB";
  QTest::newRow("4.7 GB") << quint64(4700000000ULL) << "4.7GB";
  QTest::newRow("terabytes") << quint64(2500000000000ULL) << "2.5TB";
  // The largest quint64, about 1.8447e19 bytes, is 18.4 EB, so the units reach exabytes without
  // overflow.
  QTest::newRow("largest") << std::numeric_limits<quint64>::max() << "18.4EB";
}

void TestText::formatByteCount()
{
  QFETCH(quint64, bytes);
  QFETCH(QString, text);
  QCOMPARE(FormatByteCount(bytes), text);
}

void TestText::ellipsis_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("result");
  const QString title45 = QString("x").repeated(45);
  const QString title50 = QString("y").repeated(50);
  QTest::newRow("exactly 45") << title45 << title45;
  // The limit of 45 counts characters before the "..." is added, so 50 characters give 48.
  QTest::newRow("50 characters") << title50 << QString("y").repeated(45) + "...";
  QTest::newRow("empty") << "" << "";
  // Characters outside the basic plane count once and are never split.
  const QString faces = QString::fromUtf8("😀").repeated(46);
  QTest::newRow("emoji") << faces << QString::fromUtf8("😀").repeated(45) + "...";
}

void TestText::ellipsis()
{
  QFETCH(QString, text);
  QFETCH(QString, result);
  QCOMPARE(EllipsisIt(text, 45), result);
}

void TestText::secondsToTimeStr_data()
{
  QTest::addColumn<qint64>("seconds");
  QTest::addColumn<bool>("shortForm");
  QTest::addColumn<QString>("text");
  // The short form drops the hours below one hour, so 59 s is "00:59".
  QTest::newRow("59 short") << qint64(59) << true << "00:59";
  QTest::newRow("309 short") << qint64(309) << true << "05:09";
  QTest::newRow("3599 short") << qint64(3599) << true << "59:59";
  // At one hour the short form takes hours as well.
  QTest::newRow("3600 short") << qint64(3600) << true << "01:00:00";
  QTest::newRow("59 long") << qint64(59) << false << "00:00:59";
  QTest::newRow("3909 long") << qint64(3909) << false << "01:05:09";
  // Hours are not wrapped at 24 and grow beyond two digits.
  QTest::newRow("100 hours") << qint64(360000) << false << "100:00:00";
}

void TestText::secondsToTimeStr()
{
  QFETCH(qint64, seconds);
  QFETCH(bool, shortForm);
  QFETCH(QString, text);
  QCOMPARE(SecondsToTimeStr(seconds, shortForm), text);
}

void TestText::hasStrIgnoresCase()
{
  // Case is ignored on both sides: in the text and in the searched string.
  QVERIFY(HasStr("Error: Connection RESET BY PEER", "reset by peer"));
  QVERIFY(HasStr("error: connection reset by peer", "Reset By Peer"));
  QVERIFY(!HasStr("error: timed out", "reset by peer"));
}

void TestText::placeholderReplacedAtItsFirstOccurrence_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("filled");
  QTest::newRow("once") << "There was an Error saving file: {filename}"
                        << "There was an Error saving file: a {filename}.srt";
  // Only the first occurrence is filled.
  QTest::newRow("twice: the second stays") << "{filename}: {filename}" << "a {filename}.srt: {filename}";
  // Matching is case-sensitive, so "{FileName}" is left as it is.
  QTest::newRow("other case is another name") << "{FileName}" << "{FileName}";
  QTest::newRow("absent") << "Saved" << "Saved";
}

void TestText::placeholderReplacedAtItsFirstOccurrence()
{
  QFETCH(QString, text);
  QFETCH(QString, filled);
  // The value may itself hold the placeholder: it is not filled again.
  QCOMPARE(ReplaceFirst(text, u"{filename}", QStringLiteral("a {filename}.srt")), filled);
}

void TestText::widthsFollowFontAndSize()
{
  const QString family = QGuiApplication::font().family();
  const int small = GetStringWidth("Download subtitles", family, 10);
  const int large = GetStringWidth("Download subtitles", family, 20);
  QVERIFY(small > 0);
  // Doubling the pixel size must more than half again the width, which leaves room for hinting.
  QVERIFY(large > small * 3 / 2);
  // Empty text has zero width.
  QCOMPARE(GetStringWidth("", family, 12), 0);

  QFont appFont = QGuiApplication::font();
  // An empty family and size 0 fall back to the application font.
  QCOMPARE(GetStringWidth("Status", QString(), 0),
           int(std::ceil(QFontMetricsF(appFont).horizontalAdvance("Status"))));

  // Sizes are pixels, as everywhere in the interface's layouts.
  QFont pixels(family);
  pixels.setPixelSize(13);
  // The width is the font's advance rounded up to whole pixels.
  QCOMPARE(GetStringWidth("Status", family, 13), int(std::ceil(QFontMetricsF(pixels).horizontalAdvance("Status"))));

  // A control's own font counts by its name and size, in the unit it was
  // given, and not by its styles.
  QFont bold = pixels;
  bold.setBold(true);
  QCOMPARE(GetStringWidth("Status", bold), GetStringWidth("Status", family, 13));
  QFont points(family);
  points.setPointSizeF(13);
  QCOMPARE(GetStringWidth("Status", points), int(std::ceil(QFontMetricsF(points).horizontalAdvance("Status"))));
  QCOMPARE(GetStringHeight("Two\nlines", bold), GetStringHeight("Two\nlines", family, 13));
}

void TestText::heightsGrowWithLinesAndWrapping()
{
  const QString family = QGuiApplication::font().family();
  const int one = GetStringHeight("One line", family, 12);
  const int two = GetStringHeight("One line\nand another", family, 12);
  QFont font(family);
  font.setPixelSize(12);
  const QFontMetricsF fm(font);
  // One line is the font height plus half the whole-pixel ascent, rounded up; the ascent is
  // truncated before the integer division, so an ascent of 11.7 adds 5.
  QCOMPARE(one, int(std::ceil(fm.height() + int(fm.ascent()) / 2)));
  // Each more line adds about one line spacing, within 2 pixels.
  QVERIFY(qAbs(two - one - fm.lineSpacing()) <= 2);

  const QString wide = QString("word ").repeated(200);
  QVERIFY(GetStringWidth(wide, family, 12) > 999);
  // A line of 1000 characters is wider than 999 pixels and comes out taller than two explicit
  // lines, so it is wrapped.
  QVERIFY(GetStringHeight(wide, family, 12) > two);
}

QUOR_TEST_MAIN(TestText)
#include "tst_text.moc"
