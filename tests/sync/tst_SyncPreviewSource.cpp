// The preview's reading of cue lines: which lines are cues, their fields,
// and the lines a cue shows in its encoding with the strip toggles, blank
// cues told apart also where a byte alone cannot tell.
#include "common/TestMain.h"

#include "sync/SyncPreviewSource.h"

// Tests for SyncPreviewSource, built straight from a helper's answer text with "{|}" as the
// delimiter. Each slot builds its own source, so no state carries over between tests.
class TestSyncPreviewSource : public QObject
{
  Q_OBJECT

private slots:
  void linesAndCues()
  {
    // The three lines are a note record, a full cue, and a subtitle record holding only its
    // number. Only the middle line is a cue, so a subtitle record with too few fields is not read
    // as one.
    const SyncPreviewSource source("note{|}x\nsubtitle{|}007{|}00:00:01,000{|}00:00:02,000{|}A{|}B\nsubtitle{|}8",
                                   "{|}", "UTF8", false, false);
    QCOMPARE(source.LineCount(), 3);
    QCOMPARE(QList<bool>({source.IsCue(0), source.IsCue(1), source.IsCue(2)}), QList<bool>({false, true, false}));
    QCOMPARE(source.Number(1), QStringLiteral("007"));
    QCOMPARE(source.Start(1), QStringLiteral("00:00:01,000"));
    QCOMPARE(source.End(1), QStringLiteral("00:00:02,000"));
    // The cue's shape has two text fields. iBytes is the byte length of "A{|}B", which is 5:
    // sizeof counts the terminating zero, hence the minus one.
    QCOMPARE(source.Shape(1).iFields, 2);
    QCOMPARE(source.Shape(1).iBytes, qsizetype(sizeof("A{|}B") - 1));
    // A line that is not a cue reports zero text fields.
    QCOMPARE(source.Shape(2).iFields, 0);
    QCOMPARE(source.TextLines(1), (QStringList{"A", "B"}));
    // Reads holds for the same text and options the source was built from. Another text, even the
    // first line alone, gives false.
    QVERIFY(source.Reads("note{|}x\nsubtitle{|}007{|}00:00:01,000{|}00:00:02,000{|}A{|}B\nsubtitle{|}8", "UTF8",
                         false, false));
    QVERIFY(!source.Reads("note{|}x", "UTF8", false, false));
  }

  // Each row gives an encoding name, the HTML and space strip toggles, the raw text fields that
  // follow the cue's timings, and the lines expected to show.
  void shownLines_data()
  {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("stripHtml");
    QTest::addColumn<bool>("stripSpaces");
    QTest::addColumn<QByteArray>("text");  // the text fields
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("plain") << "UTF8" << false << false << QByteArray("Hi") << QStringList{"Hi"};
    // With stripSpaces on, an empty or all-space field gives no line, so only two of the four
    // fields show.
    QTest::newRow("blank fields left out") << "UTF8" << false << true << QByteArray("A{|}  {|}{|}B")
                                           << QStringList{"A", "B"};
    QTest::newRow("only blanks") << "UTF8" << false << true << QByteArray("  {|}") << QStringList{};
    QTest::newRow("double blanks kept") << "UTF8" << false << false << QByteArray(" a  b ")
                                        << QStringList{" a  b "};
    QTest::newRow("double blanks stripped") << "UTF8" << false << true << QByteArray(" a  b ")
                                            << QStringList{"a b"};
    QTest::newRow("markup only, stripped") << "UTF8" << true << true << QByteArray("<i> </i>{|}{\\an8}")
                                           << QStringList{};
    QTest::newRow("markup only, kept") << "UTF8" << false << true << QByteArray("<i> </i>")
                                       << QStringList{"<i> </i>"};
    QTest::newRow("letters inside markup") << "UTF8" << true << true << QByteArray("<b>x</b>")
                                           << QStringList{"x"};
    // These rows hold a space that is a space only in the named encoding, so the cue counts as
    // blank only once it is decoded with that encoding.
    QTest::newRow("no-break space, Windows-1252") << "WindowsLatin1" << false << true << QByteArray("\xa0")
                                                  << QStringList{};
    QTest::newRow("ideographic space, Shift JIS") << "ShiftJIS" << false << true << QByteArray("\x81\x40")
                                                  << QStringList{};
    QTest::newRow("Windows-1250 letters") << "WindowsLatin2" << false << true << QByteArray("\x8a\xe8")
                                          << QStringList{QString::fromUtf8("\xc5\xa0\xc4\x8d")};
  }

  void shownLines()
  {
    QFETCH(QString, encoding);
    QFETCH(bool, stripHtml);
    QFETCH(bool, stripSpaces);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, shown);
    const SyncPreviewSource source("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}" + text, "{|}", encoding,
                                   stripHtml, stripSpaces);
    QCOMPARE(source.TextLines(0), shown);
    // IsBlank must agree with TextLines: a cue is blank exactly when no line shows.
    QCOMPARE(source.IsBlank(0), shown.isEmpty());
  }
};

QUOR_TEST_MAIN(TestSyncPreviewSource)
#include "tst_SyncPreviewSource.moc"
