// Encoding catalogue, validity test, guess, labelling and conversion.
#include "common/TestMain.h"

#include "util/EncodingCatalogue.h"
#include "util/IcuCodec.h"
#include "util/MethodsTools.h"

#include <QRandomGenerator>
#include <QSet>

using namespace MethodsTools;

// Checks the MethodsTools encoding functions against the catalogue entries and against reading the
// whole text with IcuCodec.
class TestEncodings : public QObject
{
  Q_OBJECT

private slots:
  void catalogueHoldsTheOfferedKeysInByteOrder();
  void displayNames_data();
  void displayNames();
  void emptyTextIsValidInEveryEncodingThatExists();
  void validity_data();
  void validity();
  void validityMatchesReadingTheWholeText_data();
  void validityMatchesReadingTheWholeText();
  void guess_data();
  void guess();
  void roundTrips_data();
  void roundTrips();
  void convertsBetweenLabels();
  void keysWithoutEncodingGiveEmptyText_data();
  void keysWithoutEncodingGiveEmptyText();
  void unrepresentableCharactersBecomeQuestionMarks();
};

void TestEncodings::catalogueHoldsTheOfferedKeysInByteOrder()
{
  const auto &offered = EncodingCatalogue::offered();
  const auto &all = EncodingCatalogue::all();
  // 72 entries are offered, out of 89 in the whole catalogue; the set built next proves those 89
  // keys are distinct.
  QCOMPARE(offered.size(), 72);
  QCOMPARE(all.size(), 89);
  QSet<QString> keys;
  for (const auto *e : all)
    keys.insert(QString::fromLatin1(e->key));
  QCOMPARE(keys.size(), 89);
  // A strictly rising qstrcmp order also rules out duplicate keys among the offered entries.
  for (qsizetype i = 1; i < offered.size(); ++i)
    QVERIFY2(qstrcmp(offered[i - 1]->key, offered[i]->key) < 0, offered[i]->key);
  // The catalogue offers no DOS page beyond these four, and no UTF-16/32.
  for (const auto *e : offered) {
    const QString key = QString::fromLatin1(e->key);
    // Any offered DOS key must be one of these four.
    if (key.startsWith(QLatin1String("DOS")))
      QVERIFY2(QStringList({"DOSThai", "DOSChineseSimplif", "DOSChineseTrad", "DOSKorean"}).contains(key),
               e->key);
    QVERIFY(!key.startsWith(QLatin1String("UTF1")) && !key.startsWith(QLatin1String("UTF3")));
  }
}

void TestEncodings::displayNames_data()
{
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("name");
  // The rows trace the splitting rules. A blank goes between a small letter and a capital or
  // digit, after an underscore, and before the last capital of a run that starts a new word. So
  // WindowsANSI gives Windows ANSI and ISOLatin9 gives ISO Latin 9, while UTF8, capitals then a
  // digit, stays whole.
  QTest::newRow("cut short") << "DOSChineseSimplif" << "DOS Chinese Simplif";
  QTest::newRow("ISO words") << "ISOLatinArabic" << "ISO Latin Arabic";
  QTest::newRow("ISO digit") << "ISOLatin9" << "ISO Latin 9";
  QTest::newRow("trailing digit") << "MacRomanLatin1" << "Mac Roman Latin 1";
  QTest::newRow("underscore") << "KOI8_R" << "KOI8_ R";
  QTest::newRow("no blank") << "UTF8" << "UTF8";
  QTest::newRow("capitals run") << "WindowsANSI" << "Windows ANSI";
  QTest::newRow("Shift JIS") << "ShiftJIS" << "Shift JIS";
  QTest::newRow("Cyrillic") << "ISOLatinCyrillic" << "ISO Latin Cyrillic";
}

void TestEncodings::displayNames()
{
  QFETCH(QString, key);
  QFETCH(QString, name);
  QCOMPARE(EncodingCatalogue::displayName(key), name);
}

void TestEncodings::emptyTextIsValidInEveryEncodingThatExists()
{
  // An empty text fails in no encoding, so the map must hold exactly the offered keys that have a
  // converter. MacJapanese and WindowsKoreanJohab are two keys the checks below expect to lack
  // one.
  const QMap<QString, QString> valid = eGetValidEncodings(QByteArray());
  QStringList expected;
  for (const auto *e : EncodingCatalogue::offered())
    if (EncodingCatalogue::hasConverter(*e))
      expected << QString::fromLatin1(e->key);
  // QMap returns its keys sorted, so the expected list is sorted too and the two compare in one
  // step.
  std::sort(expected.begin(), expected.end());
  QCOMPARE(valid.keys(), expected);
  QVERIFY(!valid.contains("MacJapanese"));
  QVERIFY(!valid.contains("WindowsKoreanJohab"));

  // Each value is the display name with the converter's name in parentheses.
  QCOMPARE(valid.value("MacRoman"), QString("Mac Roman (Mac OS Roman)"));
  QCOMPARE(valid.value("MacCyrillic"), QString("Mac Cyrillic (Mac OS Cyrillic)"));
  QCOMPARE(valid.value("WindowsLatin1"), QString("Windows Latin 1 (windows-1252)"));
  QCOMPARE(valid.value("WindowsANSI"), QString("Windows ANSI (windows-1252)"));
  QCOMPARE(valid.value("ISOLatin3"), QString("ISO Latin 3 (ISO-8859-3)"));
  QCOMPARE(valid.value("KOI8_R"), QString("KOI8_ R (KOI8-R)"));
  QCOMPARE(valid.value("UTF8"), QString("UTF8 (UTF-8)"));
  // WindowsANSI and WindowsLatin1 share windows-1252 yet get distinct values because their display
  // names differ; the set size proves no two values match.
  QCOMPARE(QSet<QString>(valid.cbegin(), valid.cend()).size(), valid.size());
}

void TestEncodings::validity_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("valid");
  QTest::addColumn<QStringList>("invalid");
  QTest::newRow("ascii") << QByteArray("Hello, world\r\n")
                         << QStringList{"ASCII", "UTF8", "WindowsLatin1", "ISOLatin1"} << QStringList{};
  QTest::newRow("latin-1 letter") << QByteArray("caf\xE9")
                                  << QStringList{"WindowsLatin1", "WindowsANSI", "ISOLatin1", "MacRoman"}
                                  << QStringList{"ASCII", "UTF8"};
  QTest::newRow("utf-8") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e")
                         << QStringList{"UTF8", "WindowsLatin1"} << QStringList{"ASCII"};
  // The cut-off rows end inside a multibyte character. They must fail in that encoding though
  // every earlier byte is fine, while a single-byte encoding still takes them.
  QTest::newRow("cut-off utf-8") << QByteArray("ab\xE4\xB8") << QStringList{"WindowsLatin1"}
                                 << QStringList{"UTF8", "ASCII"};
  QTest::newRow("cut-off shift_jis") << QByteArray("ab\x82") << QStringList{"WindowsLatin1"}
                                     << QStringList{"ShiftJIS"};
  QTest::newRow("shift_jis") << QByteArray("\x82\xA0\x82\xA2") << QStringList{"ShiftJIS"}
                             << QStringList{"UTF8", "ASCII"};
  // As the row name says, ISO-8859-3 leaves this byte undefined, while the two other Latin sets
  // accept it.
  QTest::newRow("undefined in ISO-8859-3") << QByteArray("x\xA5y") << QStringList{"ISOLatin1", "ISOLatin2"}
                                           << QStringList{"ISOLatin3"};
}

void TestEncodings::validity()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, valid);
  QFETCH(QStringList, invalid);
  const QMap<QString, QString> result = eGetValidEncodings(bytes);
  for (const QString &key : valid)
    QVERIFY2(result.contains(key), qPrintable(key));
  for (const QString &key : invalid)
    QVERIFY2(!result.contains(key), qPrintable(key));
  // Both keys name windows-1252, as the display values show, so for any bytes they must be valid
  // or invalid together.
  QCOMPARE(result.contains("WindowsANSI"), result.contains("WindowsLatin1"));
}

// The validity test reads only parts of a text in most encodings; its
// verdicts must be those of reading the whole text, also where trail bytes
// are ASCII (Shift_JIS, Big5, GB18030's digits), where escapes change the
// meaning of ASCII (ISO-2022, HZ), and where a text ends inside a character.
void TestEncodings::validityMatchesReadingTheWholeText_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("shift_jis with ASCII trails") << QByteArray("1{|}\x83\x41\x83\x42" "BC\n\x83\x41\x83\x42" "BD\n");
  QTest::newRow("lead before three ASCII") << QByteArray("x\x83" "ABC\x83" "ABD");
  QTest::newRow("gb18030 four bytes") << QByteArray("a\x81\x30\x81\x30" "b\x81\x30\x81\x30");
  QTest::newRow("gb18030 cut after digit") << QByteArray("abc\x81\x30");
  QTest::newRow("big5") << QByteArray("\xA4\x40\xA4\x41 and \xA4\x40\xA4\x41!");
  QTest::newRow("broken utf-8 before ASCII") << QByteArray("Caf\xC3 cr\xC3\xA8me\nCaf\xC3\xA9");
  QTest::newRow("iso-2022 escapes") << QByteArray("\x1b$B\x30\x21\x1b(B plain \x1b$B\x30\x21");
  QTest::newRow("hz escapes") << QByteArray("~{<:~} text ~{<:");
  QTest::newRow("cut at the end") << QByteArray("line\n\xE4\xB8");
  QTest::newRow("same part twice, then broken")
    << QByteArray("\xC3\xA9 cr\n\xC3\xA9 cr\n\xC3\xA9 c\x80");
  // Texts of random pieces, the same every run.
  const QList<QByteArray> pieces = {"a",    "Z",    "0",    "9",    "@",    "~{",   "~}",       "\x1b$B", "\x1b(B",
                                    "\n",   "{|}",  " ",    "\x81", "\x30", "\xA4", "\xC3\xA9", "\xE4\xB8", "\x83",
                                    "\xFE", "\x8E", "\xA1", "\x80", "\xF0", "\x41", "\x7F",     "+AG"};
  // A fixed seed makes the 200 rows the same on every run, so a failing row can be replayed by its
  // number; bounded(1, 40) gives 1 to 39 pieces.
  QRandomGenerator random(20261214);
  for (int i = 0; i < 200; ++i) {
    QByteArray text;
    const int count = random.bounded(1, 40);
    for (int p = 0; p < count; ++p)
      text += pieces.at(random.bounded(int(pieces.size())));
    QTest::addRow("random %d", i) << text;
  }
}

void TestEncodings::validityMatchesReadingTheWholeText()
{
  QFETCH(QByteArray, bytes);
  const QMap<QString, QString> result = eGetValidEncodings(bytes);
  for (const EncodingCatalogue::Entry *entry : EncodingCatalogue::offered()) {
    IcuCodec whole(entry->converter);
    // An entry whose converter fails to open counts as invalid, so its key must be absent from the
    // result.
    const bool valid = whole.isOpen() && whole.accepts(bytes);
    QVERIFY2(result.contains(QString::fromLatin1(entry->key)) == valid, entry->key);
  }
}

void TestEncodings::guess_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("key");
  const auto b = [](std::initializer_list<int> v) {
    QByteArray a;
    for (int x : v)
      a.append(char(x));
    return a;
  };
  // This machine's plain UTF-16 form is little-endian.
  QTest::newRow("empty") << QByteArray() << "ASCII";
  QTest::newRow("FF FE") << b({0xFF, 0xFE}) << "UTF16";
  QTest::newRow("FF FE 00") << b({0xFF, 0xFE, 0x00}) << "UTF16";
  // Four bytes FF FE 00 00 are taken as the UTF-32 mark, ahead of the UTF-16 mark they begin with;
  // with only three bytes, the row above, the UTF-16 mark wins.
  QTest::newRow("FF FE 00 00") << b({0xFF, 0xFE, 0x00, 0x00}) << "UTF32";
  QTest::newRow("FF FE 00 00 and more") << b({0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00}) << "UTF32";
  QTest::newRow("00 00 FE FF") << b({0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41}) << "UTF32BE";
  QTest::newRow("FE FF") << b({0xFE, 0xFF, 0x00, 0x41}) << "UTF16BE";
  QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBFh\xC3\xA9llo") << "UTF8";
  QTest::newRow("utf-8") << QByteArray("na\xC3\xAFve \xE2\x82\xAC \xF0\x9F\x98\x80") << "UTF8";
  QTest::newRow("latin-1") << QByteArray("caf\xE9 au lait") << "Nothing Found";
  QTest::newRow("latin-1 at end") << QByteArray("caf\xE9") << "Nothing Found";
  // Little-endian UTF-16 of plain ASCII without a mark guesses as ASCII. The row after shows that
  // the E9 byte beside the zeros makes the same shape UTF16.
  QTest::newRow("utf-16le ascii, no mark") << b({'H', 0, 'i', 0, '!', 0}) << "ASCII";
  QTest::newRow("utf-16be latin-1, no mark") << b({0, 'c', 0, 'a', 0, 'f', 0, 0xE9}) << "UTF16BE";
  QTest::newRow("utf-16le latin-1, no mark") << b({'c', 0, 'a', 0, 'f', 0, 0xE9, 0}) << "UTF16";
  // Dropping the last byte leaves an odd length, which rules UTF-16 out and leaves Nothing Found.
  QTest::newRow("odd length is never utf-16le") << b({'c', 0, 'a', 0, 'f', 0, 0xE9}) << "Nothing Found";
  // The UTF-8 check lets an encoded surrogate pass. It rejects overlong forms, code points past
  // U+10FFFF, lead bytes from F5 up, lone continuation bytes and sequences cut off at the end.
  QTest::newRow("encoded surrogate passes") << QByteArray("a\xED\xA0\x80" "b") << "UTF8";
  QTest::newRow("overlong C0") << QByteArray("a\xC0\x80") << "Nothing Found";
  QTest::newRow("overlong E0") << QByteArray("a\xE0\x80\x80") << "Nothing Found";
  QTest::newRow("overlong F0") << QByteArray("a\xF0\x80\x80\x80") << "Nothing Found";
  QTest::newRow("beyond U+10FFFF") << QByteArray("a\xF4\x90\x80\x80") << "Nothing Found";
  QTest::newRow("lone continuation") << QByteArray("a\x80" "b") << "Nothing Found";
  QTest::newRow("F5") << QByteArray("a\xF5\x80\x80\x80") << "Nothing Found";
  QTest::newRow("cut-off sequence") << QByteArray("abc\xE2\x82") << "Nothing Found";
}

void TestEncodings::guess()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, key);
  QCOMPARE(eGuessEncoding(bytes), key);
}

void TestEncodings::roundTrips_data()
{
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("WindowsLatin1") << "WindowsLatin1" << QString::fromUtf8("café €") << QByteArray("caf\xE9 \x80");
  QTest::newRow("MacCyrillic") << "MacCyrillic" << QString::fromUtf8("Привет") << QByteArray("\x8F\xF0\xE8\xE2\xE5\xF2");
  QTest::newRow("KOI8_R") << "KOI8_R" << QString::fromUtf8("Привет") << QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4");
  QTest::newRow("UTF8") << "UTF8" << QString::fromUtf8("Grüße 😀") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
  // Keys match regardless of case, which is why the returned key is compared in small letters.
  QTest::newRow("key in small letters") << "koi8_r" << QString::fromUtf8("Привет") << QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4");
}

void TestEncodings::roundTrips()
{
  QFETCH(QString, key);
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);

  const EncodedText converted = eConvertEncoding(text, key);
  QCOMPARE(converted.bytes(), bytes);
  QCOMPARE(converted.encodingKey().toLower(), key.toLower());

  // eDefineEncoding only labels the bytes. Decoding under that label must give back the text, and
  // the label must be among the valid encodings for those bytes.
  const EncodedText relabelled = eDefineEncoding(bytes, key);
  QCOMPARE(relabelled.bytes(), bytes); // nothing converted
  QCOMPARE(relabelled.toString(), text);
  QVERIFY(eGetValidEncodings(bytes).contains(relabelled.encodingKey()));
}

void TestEncodings::convertsBetweenLabels()
{
  const EncodedText koi = eDefineEncoding(QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4"), "KOI8_R");
  // The KOI8-R bytes are decoded and the same letters re-encoded; the Windows and Mac Cyrillic
  // results differ only in their first byte here.
  const EncodedText cp1251 = eConvertEncoding(koi, "WindowsCyrillic");
  QCOMPARE(cp1251.bytes(), QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2"));
  QCOMPARE(cp1251.encodingKey(), QString("WindowsCyrillic"));
  const EncodedText back = eConvertEncoding(cp1251, "MacCyrillic");
  QCOMPARE(back.bytes(), QByteArray("\x8F\xF0\xE8\xE2\xE5\xF2"));
  // Text without a label is read as UTF-8.
  QCOMPARE(eConvertEncoding(EncodedText(QByteArray("caf\xC3\xA9"), QString()), "WindowsLatin1").bytes(),
           QByteArray("caf\xE9"));
  // An empty string converts to empty text.
  QVERIFY(eConvertEncoding(QString(), "UTF8").isEmpty());
}

void TestEncodings::keysWithoutEncodingGiveEmptyText_data()
{
  QTest::addColumn<QString>("key");
  // The keys cover the UTF-16 and UTF-32 forms the catalogue does not offer, the guess's Nothing
  // Found, an empty key, Latin1, and the two offered keys without a converter.
  for (const char *key : {"UTF16", "UTF16BE", "UTF32", "UTF32LE", "Nothing Found", "", "Latin1",
                          "MacJapanese", "WindowsKoreanJohab"})
    QTest::newRow(*key ? key : "empty") << QString::fromLatin1(key);
}

void TestEncodings::keysWithoutEncodingGiveEmptyText()
{
  QFETCH(QString, key);
  // A key without a usable encoding gives empty text and an empty key from eDefineEncoding, and
  // empty text from eConvertEncoding.
  const EncodedText defined = eDefineEncoding(QByteArray("Hello"), key);
  QVERIFY(defined.isEmpty());
  QVERIFY(defined.encodingKey().isEmpty());
  QVERIFY(eConvertEncoding(QStringLiteral("Hello"), key).isEmpty());
}

void TestEncodings::unrepresentableCharactersBecomeQuestionMarks()
{
  // Each character the target cannot hold becomes one question mark: the euro sign in KOI8-R, and
  // each of the two Japanese characters in ISO Latin 1.
  QCOMPARE(eConvertEncoding(QString::fromUtf8("a€b"), "KOI8_R").bytes(), QByteArray("a?b"));
  QCOMPARE(eConvertEncoding(QString::fromUtf8("日本"), "ISOLatin1").bytes(), QByteArray("??"));
}

QUOR_TEST_MAIN(TestEncodings)
#include "tst_encodings.moc"
