// The SRT text of a conversion, by a table of cue shapes under the two
// cleaning toggles.
#include "helpers/SrtText.h"
#include "common/TestMain.h"

namespace {
// The field delimiter that both the record builder and Generate use.
const QString D = QStringLiteral("{|}");

// A "subtitle" record of the dump: number, start, end, text lines.
QString Cue(const QStringList &fields)
{
  // For example Cue({"1", "a"}) gives "subtitle{|}1{|}a".
  return QStringLiteral("subtitle") + D + fields.join(D);
}
} // namespace

class tst_SrtText : public QObject
{
  Q_OBJECT

private slots:
  void generate_data()
  {
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("spaces");
    QTest::addColumn<QString>("srt");
    // Cue number 12 with a tagged line, a blank line and a line with runs and trailing spaces.
    // Both toggles give number 1, "Hello", no blank line and "world wide".
    const QString hello = Cue({"12", "00:00:01,000", "00:00:02,500", "<i>Hello</i>", "   ", "world  wide  "});
    const QString second = Cue({"7", "00:00:03,000", "00:00:04,000", "Next"});
    QTest::newRow("nothing") << "" << true << true << "";
    QTest::newRow("white space only") << " \n\t " << false << false << "";
    // Records of any other kind than "subtitle" add no cue.
    QTest::newRow("other kinds only") << "tag{|}x\nerror{|}y" << false << false << "";
    QTest::newRow("both toggles") << hello << true << true
                                  << "1\n00:00:01,000 --> 00:00:02,500\nHello\nworld wide\n\n";
    // (The content is trimmed as a whole: a cue's own spaces stay where a line follows.)
    QTest::newRow("no toggles") << hello + "\n" + second << false << false
                                << "1\n00:00:01,000 --> 00:00:02,500\n<i>Hello</i>\nworld  wide  \n\n"
                                   "2\n00:00:03,000 --> 00:00:04,000\nNext\n\n";
    QTest::newRow("renumbered in order") << hello + "\n\n" + second << true << true
                                         << "1\n00:00:01,000 --> 00:00:02,500\nHello\nworld wide\n\n"
                                            "2\n00:00:03,000 --> 00:00:04,000\nNext\n\n";
    // A cue whose text is only an empty italic tag: cleaned, its line is empty.
    const QString blank = Cue({"1", "00:00:00,500", "00:00:01,000", "<i></i>"});
    QTest::newRow("blank cue left out with spaces stripped") << blank + "\n" + second << true << true
                                                             << "1\n00:00:03,000 --> 00:00:04,000\nNext\n\n";
    QTest::newRow("blank cue kept empty without") << blank << true << false << "1\n00:00:00,500 --> 00:00:01,000\n\n\n";
    // Number and two times but no text line: the cue keeps an empty text line.
    QTest::newRow("cue of four fields") << Cue({"1", "a", "b"}) << false << false << "1\na --> b\n\n\n";
    // Without the end time the record is skipped.
    QTest::newRow("cue without its end time") << Cue({"1", "a"}) << false << false << "";
    // Braces inside the font tag go with the tag, and the "{\an8}" block is removed as well.
    QTest::newRow("braces inside a tag go with it")
      << Cue({"1", "s", "e", "a<font {x}>b</font>{\\an8}c"}) << true << false << "1\ns --> e\nabc\n\n";
    QTest::newRow("entity tags: italics go, font stays")
      << Cue({"1", "s", "e", "&lt;i&gt;word&lt;/i&gt; &lt;font&gt;"}) << true << false
      << "1\ns --> e\nword &lt;font&gt;\n\n";
    // HTML and space cleaning touch only text lines; the start and end fields are copied as given.
    QTest::newRow("time fields are never cleaned") << Cue({"1", "<s>", "{e}", "x"}) << true << true
                                                   << "1\n<s> --> {e}\nx\n\n";
    QTest::newRow("runs of spaces") << Cue({"1", "s", "e", "a  b   c     d"}) << false << true
                                    << "1\ns --> e\na b c d\n\n";
  }
  void generate()
  {
    QFETCH(QString, content);
    QFETCH(bool, html);
    QFETCH(bool, spaces);
    QFETCH(QString, srt);
    // Cleaning is selected by the two flags: html for tags, spaces for blank lines and runs of
    // spaces.
    QCOMPARE(SrtText::Generate(content, D, html, spaces), srt);
  }
};

QUOR_TEST_MAIN(tst_SrtText)
#include "tst_SrtText.moc"
