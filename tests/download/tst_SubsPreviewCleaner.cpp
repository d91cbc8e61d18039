// The cleaning of subtitle preview pages: the choice of the encoding, the
// removal of markup, the cut before the last cue and the folding of blanks.
#include "common/TestMain.h"

#include "state/Globals.h"
#include "title/SubsPreviewCleaner.h"
#include "title/SubsPreviewEncoding.h"
#include "util/IcuCodec.h"

#include <ctime>

namespace {

// Builds byte bodies in charsets other than UTF-8 by encoding the text through IcuCodec with the
// given charset name.
QByteArray encoded(const char *charset, const QString &text)
{
  return IcuCodec(charset).encode(text);
}

// The processor time this thread has used, in milliseconds: unlike the time
// on the clock, it does not grow while other work keeps the machine busy.
qint64 threadProcessorMs()
{
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  // Converts seconds and nanoseconds to milliseconds, dropping the sub-millisecond part. For
  // example, 2 s and 345678901 ns give 2000 + 345 = 2345 ms.
  return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

// Sample sentences with letters outside ASCII, so decoding them with the wrong charset visibly
// changes the text.
const QString kRussian = QStringLiteral(u"Привет, как дела? Это тестовый текст на русском языке.");
const QString kFrench = QStringLiteral(u"Café crème brûlée, naïve façade, à la française.");
const QString kCzech = QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy.");

} // namespace

class TestSubsPreviewCleaner : public QObject
{
  Q_OBJECT

private slots:
  // Gives "cs" and the made-up "xx" lists of default charset keys; the "xx" list carries spaces
  // around its names. "ru" and "fr" get no entry, so their rows fall through to the detector.
  void initTestCase()
  {
    Globals::dicGlbSupportedLangsDefaultsMapping.insert(QStringLiteral("cs"),
                                                        QStringLiteral("WindowsLatin2,ISOLatin2"));
    Globals::dicGlbSupportedLangsDefaultsMapping.insert(QStringLiteral("xx"),
                                                        QStringLiteral(" MacRoman , ISOLatin1"));
  }

  // key is the charset key picked without the detector, and charset is the detector's result,
  // upper-cased before comparing. In every row exactly one of the two is non-empty.
  void encodingChoice_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain ASCII") << QByteArray("1\nHello") << "cs" << "ASCII" << "" << "1\nHello";
    // Czech text in UTF-8 is valid UTF-8, so UTF8 is picked before the first "cs" default,
    // WindowsLatin2.
    QTest::newRow("valid UTF-8 before the language's defaults")
      << kCzech.toUtf8() << "cs" << "UTF8" << "" << kCzech;
    QTest::newRow("language default where the bytes are valid")
      << encoded("windows-1250", kCzech) << "cs" << "WindowsLatin2" << "" << kCzech;
    // The Latin-1 bytes are accepted by the first "xx" default, MacRoman. The expected text is
    // therefore what Mac Roman makes of those bytes, not the original French: the first default
    // that accepts the bytes wins.
    QTest::newRow("defaults walked in order, names trimmed")
      << encoded("ISO-8859-1", kFrench) << "xx" << "MacRoman" << ""
      << IcuCodec("macintosh").decode(encoded("ISO-8859-1", kFrench));
    QTest::newRow("detector for a language without defaults")
      << encoded("windows-1251", kRussian) << "ru" << "" << "WINDOWS-1251" << kRussian;
    QTest::newRow("detector for Latin-1")
      << encoded("ISO-8859-1", kFrench) << "fr" << "" << "ISO-8859-1" << kFrench;
    // A UTF-16LE body led by an FF FE byte-order mark. The detector names it UTF-16, and Decode
    // yields the text without the mark.
    QTest::newRow("UTF-16 with a byte-order mark goes to the detector")
      << QByteArray("\xFF\xFE", 2) + encoded("UTF-16LE", kRussian) << "ru" << "" << "UTF-16" << kRussian;
  }

  void encodingChoice()
  {
    QFETCH(QByteArray, body);
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(QString, charset);
    QFETCH(QString, text);
    // Choose works on the raw body and the language's defaults. Decode then uses that choice, so
    // each row checks both steps.
    const SubsPreviewEncoding::Choice choice = SubsPreviewEncoding::Choose(body, SubsPreviewEncoding::LanguageDefaults(lang));
    QCOMPARE(choice.key, key);
    QCOMPARE(choice.detectedCharset.toUpper(), charset);
    QCOMPARE(SubsPreviewEncoding::Decode(body, choice), text);
  }

  // An unknown charset name and an empty choice both decode as UTF-8, so the invalid byte becomes
  // U+FFFD.
  void unreadableCharsetReadsAsUtf8()
  {
    const QByteArray body("ab\xFF" "cd", 5);
    QCOMPARE(SubsPreviewEncoding::Decode(body, {QString(), QStringLiteral("x-no-such-set")}),
             QStringLiteral(u"ab\uFFFDcd"));
    QCOMPARE(SubsPreviewEncoding::Decode(body, {}), QStringLiteral(u"ab\uFFFDcd"));
  }

  // The UTF-8 byte-order mark read as Latin-1 shows as three characters. Only a leading copy is
  // removed, and a real U+FEFF at the start is left alone.
  void latin1ByteOrderMarkIsRemovedOnce()
  {
    const QString mark = QStringLiteral(u"\u00EF\u00BB\u00BF");
    QCOMPARE(SubsPreviewCleaner::RemoveLatin1ByteOrderMark(mark + "a" + mark + "b"), "a" + mark + "b");
    QCOMPARE(SubsPreviewCleaner::RemoveLatin1ByteOrderMark(QStringLiteral(u"\uFEFFa")),
             QStringLiteral(u"\uFEFFa"));
  }

  void markup_data()
  {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");

    QTest::newRow("tags, entities and a page frame")
      << "<html><head><title>Preview</title><style>p{color:red}</style></head>"
         "<body>Tom &amp; Jerry&nbsp;&copy; &#x263A; &eacute;</body></html>"
      << QStringLiteral(u"Tom & Jerry\u00A0© ☺ é");
    // Both written and raw no-break spaces stay U+00A0 and are not merged with the ordinary spaces
    // beside them.
    QTest::newRow("no-break spaces, written and raw, beside blanks")
      << QStringLiteral(u"Quoi\u00A0? a&nbsp; b&nbsp;&nbsp;c") << QStringLiteral(u"Quoi\u00A0? a\u00A0 b\u00A0\u00A0c");
    QTest::newRow("scripts and comments give no text")
      << "<script>var a = '<b>1</b>';\nalert(a);</script><!-- note -->Text" << "Text";
    QTest::newRow("italic tag") << "<i>Hi</i> there" << "Hi there";
    QTest::newRow("italic tag written with entities") << "&lt;i&gt;Hi&lt;/i&gt; there" << "Hi there";
    // A twice-encoded italic tag is decoded and stripped, while the font tag on the next row loses
    // only one level of encoding and stays as text.
    QTest::newRow("italic tag encoded twice") << "&amp;lt;i&amp;gt;Hi&amp;lt;/i&amp;gt; there"
                                              << "Hi there";
    QTest::newRow("font tag encoded twice stays as entity text")
      << "&amp;lt;font color=red&amp;gt;Hi" << "&lt;font color=red&gt;Hi";
    QTest::newRow("brace codes") << "{\\an8}Top {y:i}line" << "Top line";
    QTest::newRow("lone and empty braces stay") << "a { b {} c" << "a { b {} c";
    // A brace code is removed even when it spans a line break.
    QTest::newRow("brace code over two lines") << "a{x\ny}b" << "ab";
    QTest::newRow("line breaks of the page stay") << "<pre>1\nA</pre>B\r\nC\r\n\r\nD" << "1\nA\nB\nC\n\nD";
    QTest::newRow("a line-break tag is one line break") << "A<br>B<br />\nC<BR/>  \r\nD" << "A\nB\nC\nD";
    QTest::newRow("broken markup") << "x < y and <b>bold <i>never closed\n<div" << "x bold never closed";
    QTest::newRow("blocks begin lines") << "<p>A</p><p>B</p><ul><li>c</li><li>d</li></ul>e" << "A\nB\nc\nd\ne";
    QTest::newRow("a block's own line ends") << "<pre>\n1\nA\n</pre>B" << "1\nA\nB";
    // The line ends between the blocks are kept as well as the breaks the blocks add, which yields
    // the extra empty lines.
    QTest::newRow("white space between blocks") << "<div>A</div>\n<div>B</div>\n\n<div>C</div>" << "A\nB\n\n\nC";
    QTest::newRow("a rule is a line of its own") << "A<hr>B" << "A\n\nB";
    QTest::newRow("a paragraph ends the one before") << "<p>one<p>two" << "one\ntwo";
    // The expected text opens with an empty line before the first cell.
    QTest::newRow("table cells") << "<table><tr><td>a</td><td>b</td></tr></table>" << "\na\nb";
    QTest::newRow("end tags out of order") << "<b><i><u>x</b></i></u>y" << "xy";
    QTest::newRow("quoted attribute holding >") << "<font color=\"a>b\">x</font>y" << "xy";
    // Unknown names and an entity without a semicolon stay as written, while &#0; and a code above
    // U+10FFFF become U+FFFD.
    QTest::newRow("unknown and numeric references")
      << "&bogus; &#x41;&#66; &amp &#0; &#x110000;" << QStringLiteral(u"&bogus; AB &amp \uFFFD \uFFFD");
  }

  // Drops CR and trailing empty lines before comparing, so rows need not spell out the line ends
  // the cleaner leaves at the end.
  void markup()
  {
    QFETCH(QString, page);
    QFETCH(QString, text);
    QString plain = SubsPreviewCleaner::RemoveMarkup(page);
    plain.remove(QLatin1Char('\r'));
    QStringList lines = plain.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
      lines.removeLast();
    QCOMPARE(lines.join(QLatin1Char('\n')), text);
  }

  void lastCue_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    const QString cues = "1\n00:00:01,000 --> 00:00:02,000\n  First  \n\n"
                         "2\n00:00:03,000 --> 00:00:04,000\nSecond\n\t\n"
                         "3\n00:00:05,000 --> 00:00:06,000\nThird\n";
    // Cue 3 is dropped. The remaining lines are trimmed, so "  First  " becomes "First", and the
    // tab-only line becomes empty.
    QTest::newRow("from the greatest cue on")
      << cues << "1\n00:00:01,000 --> 00:00:02,000\nFirst\n\n2\n00:00:03,000 --> 00:00:04,000\nSecond\n\n";
    // With no number line nothing is cut; lines are only trimmed, and the result ends with an
    // extra empty line.
    QTest::newRow("no cue line") << "Only text\n  here  \n" << "Only text\nhere\n\n";
    // The only number is on the first line, so everything from it on is dropped and nothing is
    // left.
    QTest::newRow("one cue only") << "1\nHello\n" << "";
    // The cut is at 9. The smaller 2 and the 7 that follows text both stay.
    QTest::newRow("smaller number and number after text stay")
      << "5\nA\n\n2\nB\n7\n\n9\nC" << "5\nA\n\n2\nB\n7\n\n";
    QTest::newRow("greatest number twice") << "1\nA\n\n3\nB\n\n3.5\nC" << "1\nA\n\n";
    QTest::newRow("first line is a cue line") << "1\nA\n\n2\nB" << "1\nA\n\n";
    // 0.5 is a number but below one, so nothing is cut.
    QTest::newRow("a fraction below one stops nothing") << "0.5\nA\n\nB" << "0.5\nA\n\nB\n";
  }

  void lastCue()
  {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(SubsPreviewCleaner::DropLastCue(text), kept);
  }

  // Runs of spaces fold to one and the ends are trimmed, blank lines included, while the tab and
  // the single space opening " d" stay.
  void foldBlanks()
  {
    QCOMPARE(SubsPreviewCleaner::FoldBlanks(QStringLiteral("\n  a   b\tc  \n d     e \n\n")),
             QStringLiteral("a b\tc \n d e"));
  }

  // Accepted forms include a sign, a leading or trailing point and an exponent. A leading blank, a
  // trailing line end, hex, a decimal comma, inf and nan are refused.
  void isNumber_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    for (const char *yes : {"0", "12", "-3", "+4", "2.5", ".5", "7.", "1e3", "1E-2"})
      QTest::newRow(yes) << QString::fromLatin1(yes) << true;
    for (const char *no : {"", " 1", "1a", "inf", "nan", "0x10", "1,5", "--1", "1e", "\xd9\xa3", ".", "+", "1.2.3", "1\n"})
      QTest::newRow(no) << QString::fromUtf8(no) << false;
    // A value far beyond any floating-point range still counts, so the check is on the form of the
    // text alone.
    QTest::newRow("long digits") << QString(100000, u'7') << true;
    QTest::newRow("long digits, then a letter") << QString(100000, u'7') + u'x' << false;
  }

  void isNumber()
  {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(SubsPreviewCleaner::IsNumber(text), number);
  }

  void wholePages_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("text");

    // The page has three cues: %1 is the sample text, written once as an entity-encoded italic tag
    // and once after a brace code. The expected text keeps the first two cues, with markup gone
    // and "   &amp;" folded to " &".
    const QString page = QStringLiteral(
      u"<html><head><meta charset=\"utf-8\"><title>x</title></head><body><pre>\n"
      u"1\n00:00:01,000 --> 00:00:02,000\n&lt;i&gt;%1&lt;/i&gt;   &amp; more\n\n"
      u"2\n00:00:03,000 --> 00:00:04,000\n{\\an8}%1\n\n"
      u"3\n00:00:05,000 --> 00:00:06,000\nlast\n</pre></body></html>");
    const QString text = QStringLiteral(u"1\n00:00:01,000 --> 00:00:02,000\n%1 & more\n\n"
                                        u"2\n00:00:03,000 --> 00:00:04,000\n%1");
    QTest::newRow("UTF-8") << page.arg(kRussian).toUtf8() << "ru" << text.arg(kRussian);
    // The page's meta tag claims utf-8, yet the expected text is the Russian, so the declared
    // charset does not decide the decoding.
    QTest::newRow("Windows-1251 in a page that claims UTF-8")
      << encoded("windows-1251", page.arg(kRussian)) << "ru" << text.arg(kRussian);
    QTest::newRow("ISO-8859-1") << encoded("ISO-8859-1", page.arg(kFrench)) << "fr" << text.arg(kFrench);
  }

  void wholePages()
  {
    QFETCH(QByteArray, body);
    QFETCH(QString, lang);
    QFETCH(QString, text);
    QCOMPARE(SubsPreviewCleaner::Clean(body, SubsPreviewEncoding::LanguageDefaults(lang)), text);
  }

  // Pages of the largest size, ordinary and hostile (shapes whose cleaning
  // once grew with the square of their length), are cleaned in one pass.
  void pageOfTheLargestSizeIsCleanedQuickly_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("start");
    // Every body in these rows reaches at least 1 MiB.
    constexpr qsizetype size = 1024 * 1024;
    const auto repeated = [](const QByteArray &unit) {
      QByteArray body;
      while (body.size() < size)
        body += unit;
      return body;
    };
    QByteArray cues = "<html><body><pre>\n";
    // Numbered cues are appended until the body reaches the size, with each cue holding UTF-8
    // text, an italic tag and an entity.
    for (int cue = 1; cues.size() < size; ++cue)
      cues += QByteArray::number(cue) + "\n00:00:01,000 --> 00:00:02,000\n<i>Caf\xc3\xa9 &amp; line</i>\n\n";
    QTest::newRow("ordinary cues") << cues << QStringLiteral(u"1\n00:00:01,000 --> 00:00:02,000\nCafé & line\n\n2\n");
    QTest::newRow("long line of digits") << repeated("1234567890") + "x" << QStringLiteral("1234567890123");
    QTest::newRow("deeply nested tags") << repeated("<div>") + "deep" << QStringLiteral("deep");
    QTest::newRow("unclosed inline tags") << repeated("<b><i>") + "bold" << QStringLiteral("bold");
    QTest::newRow("table grid") << "<table><tr>" + repeated("<td>") + repeated("<tr>") + "<td>cell"
                                << QStringLiteral("cell");
  }

  void pageOfTheLargestSizeIsCleanedQuickly()
  {
    QFETCH(QByteArray, body);
    QFETCH(QString, start);
    // Thread processor time is measured around Clean alone, so a busy machine does not push the
    // test past its 10 s limit.
    const qint64 before = threadProcessorMs();
    const QString clean = SubsPreviewCleaner::Clean(body, {});
    const qint64 used = threadProcessorMs() - before;
    QVERIFY2(used < 10000, qPrintable(QString::number(used)));
    // Only the start of the result is checked; on failure its first 40 characters are shown.
    QVERIFY2(clean.startsWith(start), qPrintable(clean.left(40)));
  }
};

QUOR_TEST_MAIN(TestSubsPreviewCleaner)
#include "tst_SubsPreviewCleaner.moc"
