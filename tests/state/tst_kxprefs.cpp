// The typed preferences store: storage forms, key folding, defaults and the
// loading of values of the wrong kind.
#include "common/TestMain.h"

#include "state/Exceptions.h"
#include "state/KxPrefs.h"
#include "mock/PreferencesStoreFake.h"

#include <QJsonArray>

class TestKxPrefs : public QObject
{
  Q_OBJECT

private slots:
  // Integers are stored as unsigned 32-bit numbers and read back as signed 32-bit. So -1 is stored
  // as 4294967295 (2^32 - 1), 2^31 comes back as -2^31, and 2^32 is stored and loaded as 0.
  void integerStorageForm_data()
  {
    QTest::addColumn<qint64>("saved");
    QTest::addColumn<double>("stored");
    QTest::addColumn<qint64>("loaded");
    QTest::newRow("-1") << qint64(-1) << 4294967295.0 << qint64(-1);
    QTest::newRow("zero") << qint64(0) << 0.0 << qint64(0);
    QTest::newRow("max int32") << qint64(2147483647) << 2147483647.0 << qint64(2147483647);
    QTest::newRow("min int32") << qint64(-2147483648LL) << 2147483648.0 << qint64(-2147483648LL);
    QTest::newRow("2^31 wraps") << qint64(2147483648LL) << 2147483648.0 << qint64(-2147483648LL);
    QTest::newRow("2^32 is 0") << qint64(4294967296LL) << 0.0 << qint64(0);
  }

  void integerStorageForm()
  {
    QFETCH(qint64, saved);
    QFETCH(double, stored);
    QFETCH(qint64, loaded);
    PreferencesStoreFake store;
    // The flag true keeps keys exactly as written; keyFolding shows that false lower-cases them.
    KxPrefs prefs(true, &store);
    prefs.SaveKey(QStringLiteral("iValue"), saved);
    QCOMPARE(store.values.value(QStringLiteral("iValue")), QJsonValue(stored));
    // The default 77 matches no row, so every compare proves that the stored value was actually
    // read.
    QCOMPARE(prefs.LoadKey(QStringLiteral("iValue"), qint64(77)), loaded);
  }

  // Every kind loads back what was saved, in its own storage form.
  void everyKindRoundTrips()
  {
    PreferencesStoreFake store;
    KxPrefs prefs(true, &store);
    // Umlauts, braces, a bar and quotes check that text passes through unchanged.
    prefs.SaveKey(QStringLiteral("s"), QStringLiteral("Grüße {|} \"quoted\""));
    // 0.1 + 0.2 is not exactly 0.3, so the exact compare below checks that the double is kept bit
    // for bit.
    prefs.SaveKey(QStringLiteral("d"), 0.1 + 0.2);
    prefs.SaveKey(QStringLiteral("b"), false);
    // A one-element list and an empty list are the edge cases. Their loads use non-empty defaults,
    // so falling back to the default would be caught.
    prefs.SaveKey(QStringLiteral("one"), QStringList{QStringLiteral("eng")});
    prefs.SaveKey(QStringLiteral("none"), QStringList());
    prefs.SaveKey(QStringLiteral("c"), QColor(60, 150, 250));
    prefs.SaveKey(QStringLiteral("m"), Currency{-123450});

    QCOMPARE(prefs.LoadKey(QStringLiteral("s"), QString()), QStringLiteral("Grüße {|} \"quoted\""));
    QCOMPARE(prefs.LoadKey(QStringLiteral("d"), 0.0), 0.1 + 0.2);
    QCOMPARE(prefs.LoadKey(QStringLiteral("b"), true), false);
    QCOMPARE(prefs.LoadKey(QStringLiteral("one"), QStringList{QStringLiteral("x"), QStringLiteral("y")}),
             QStringList{QStringLiteral("eng")});
    QCOMPARE(prefs.LoadKey(QStringLiteral("none"), QStringList{QStringLiteral("default")}), QStringList());
    QCOMPARE(prefs.LoadKey(QStringLiteral("c"), QColor(Qt::black)), QColor(60, 150, 250));
    QCOMPARE(prefs.LoadKey(QStringLiteral("m"), Currency{1}), Currency{-123450});

    // Storage forms: a list becomes a JSON array. A colour becomes &h plus eight hex digits, 00
    // and then 3C, 96, FA for 60, 150, 250. A currency becomes its ten-thousandths written as
    // decimal text, so -123450 gives -12.345.
    QCOMPARE(store.values.value(QStringLiteral("one")), QJsonValue(QJsonArray{QStringLiteral("eng")}));
    QCOMPARE(store.values.value(QStringLiteral("c")).toString(), QStringLiteral("&h003C96FA"));
    QCOMPARE(store.values.value(QStringLiteral("m")).toString(), QStringLiteral("-12.345"));
  }

  void pictureAndFileRoundTrip()
  {
    PreferencesStoreFake store;
    KxPrefs prefs(true, &store);
    // A half-transparent fill with one opaque pixel makes the round trip check both the alpha
    // channel and individual pixel data.
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30, 128));
    picture.setPixelColor(3, 4, QColor(250, 0, 0));
    prefs.SaveKey(QStringLiteral("p"), picture);
    const QString stored = store.values.value(QStringLiteral("p")).toString();
    // The picture is stored as text in lines of at most 76 characters; a 40 by 30 picture needs
    // more than one line.
    for (const QString &line : stored.split(QLatin1Char('\n')))
      QVERIFY(line.size() <= 76);
    QVERIFY(stored.contains(QLatin1Char('\n')));
    // Loading may hand back another pixel format, so the result is converted back before
    // comparing.
    QCOMPARE(prefs.LoadKey(QStringLiteral("p"), QImage()).convertToFormat(QImage::Format_ARGB32), picture);

    // The temporary file gives a path that exists; the file info round-trips by its absolute path.
    QTemporaryFile file;
    QVERIFY(file.open());
    prefs.SaveKey(QStringLiteral("f"), QFileInfo(file.fileName()));
    QCOMPARE(prefs.LoadKey(QStringLiteral("f"), QFileInfo()).absoluteFilePath(), QFileInfo(file.fileName()).absoluteFilePath());
  }

  void missingObjectsAreRefused()
  {
    PreferencesStoreFake store;
    KxPrefs prefs(true, &store);
    // A null picture or an empty file info throws NilObjectException before anything reaches the
    // store. The empty calls list proves this.
    QVERIFY_THROWS_EXCEPTION(NilObjectException, prefs.SaveKey(QStringLiteral("p"), QImage()));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, prefs.SaveKey(QStringLiteral("f"), QFileInfo()));
    QVERIFY(store.calls.isEmpty());
  }

  void absentKeysGiveTheDefault()
  {
    PreferencesStoreFake store;
    KxPrefs prefs(true, &store);
    const QStringList list{QStringLiteral("a")};
    // With no stored value, each overload returns its default; an int default comes back as
    // qint64.
    QCOMPARE(prefs.LoadKey(QStringLiteral("x"), QStringLiteral("def")), QStringLiteral("def"));
    QCOMPARE(prefs.LoadKey(QStringLiteral("x"), 42), qint64(42));
    QCOMPARE(prefs.LoadKey(QStringLiteral("x"), 2.5), 2.5);
    QCOMPARE(prefs.LoadKey(QStringLiteral("x"), true), true);
    QCOMPARE(prefs.LoadKey(QStringLiteral("x"), list), list);
    QCOMPARE(prefs.LoadKey(QStringLiteral("x"), QColor(1, 2, 3)), QColor(1, 2, 3));
    // The call operator with a default loads the same way LoadKey does.
    QCOMPARE(prefs(QStringLiteral("x"), false), false);
    QVERIFY(!prefs.HasKey(QStringLiteral("x")));
  }

  // A value of another kind than asked for loads as the kind's reading makes
  // of it, never as the caller's default (a colour without "&h" aside): a
  // number read as text gives its digits, a text read as a number the number
  // it begins with, and where nothing usable is found 0, false, the empty
  // text or an empty list.
  void wrongKindGivesWhatTheReadingMakesOfIt_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QVariant>("loads");
    // Each row gives the loading kind, the raw JSON value put into the store and the expected
    // result. The test method picks defaults that differ from every expected result.
    QTest::newRow("text holding a number") << "text" << QJsonValue(100) << QVariant(QStringLiteral("100"));
    QTest::newRow("text holding a million") << "text" << QJsonValue(1000000) << QVariant(QStringLiteral("1000000"));
    QTest::newRow("text holding true") << "text" << QJsonValue(true) << QVariant(QStringLiteral("1"));
    QTest::newRow("text holding false") << "text" << QJsonValue(false) << QVariant(QStringLiteral("0"));
    QTest::newRow("text holding a fraction") << "text" << QJsonValue(2.5) << QVariant(QStringLiteral("2.5"));
    QTest::newRow("text holding null") << "text" << QJsonValue(QJsonValue::Null) << QVariant(QString());
    QTest::newRow("text holding a list") << "text" << QJsonValue(QJsonArray{QStringLiteral("a")}) << QVariant(QString());
    QTest::newRow("integer holding digits") << "integer" << QJsonValue(QStringLiteral("12")) << QVariant(qint64(12));
    QTest::newRow("integer holding text that is no number")
      << "integer" << QJsonValue(QStringLiteral("abc")) << QVariant(qint64(0));
    // A fraction is cut toward zero, so 2.5 gives 2. A value too large for 64 bits, such as 1e30,
    // gives 0.
    QTest::newRow("integer holding a fraction") << "integer" << QJsonValue(2.5) << QVariant(qint64(2));
    QTest::newRow("integer holding true") << "integer" << QJsonValue(true) << QVariant(qint64(1));
    QTest::newRow("integer beyond 64 bits") << "integer" << QJsonValue(1e30) << QVariant(qint64(0));
    QTest::newRow("double holding text") << "double" << QJsonValue(QStringLiteral("2.5")) << QVariant(2.5);
    QTest::newRow("double holding a list") << "double" << QJsonValue(QJsonArray{}) << QVariant(0.0);
    QTest::newRow("Boolean holding 1") << "bool" << QJsonValue(1) << QVariant(true);
    QTest::newRow("Boolean holding 0") << "bool" << QJsonValue(0) << QVariant(false);
    QTest::newRow("Boolean holding YES") << "bool" << QJsonValue(QStringLiteral("YES")) << QVariant(true);
    QTest::newRow("Boolean holding text that is no number")
      << "bool" << QJsonValue(QStringLiteral("abc")) << QVariant(false);
    // A list loads only from an array of texts. A bare text, or an array that holds a number,
    // gives the empty list.
    QTest::newRow("list holding a single text") << "list" << QJsonValue(QStringLiteral("eng")) << QVariant(QStringList());
    QTest::newRow("list holding a number") << "list" << QJsonValue(QJsonArray{QStringLiteral("eng"), 3})
                                           << QVariant(QStringList());
    // The stored number has no &h prefix, so the default (9,9,9) comes back. This is the one row
    // where a wrong kind yields the caller's default.
    QTest::newRow("colour holding a number") << "colour" << QJsonValue(255) << QVariant(QColor(9, 9, 9));
    // Text that is not Base64 decodes to a null picture, so this row expects isNull to be true.
    QTest::newRow("picture holding no Base64") << "picture" << QJsonValue(QStringLiteral("%%")) << QVariant(true);
  }

  void wrongKindGivesWhatTheReadingMakesOfIt()
  {
    QFETCH(QString, kind);
    QFETCH(QJsonValue, stored);
    QFETCH(QVariant, loads);
    PreferencesStoreFake store;
    store.values.insert(QStringLiteral("k"), stored);
    KxPrefs prefs(true, &store);
    const QString key = QStringLiteral("k");
    if (kind == QLatin1String("text"))
      QCOMPARE(QVariant(prefs.LoadKey(key, QStringLiteral("def"))), loads);
    else if (kind == QLatin1String("integer"))
      QCOMPARE(QVariant(prefs.LoadKey(key, 7)), loads);
    else if (kind == QLatin1String("double"))
      QCOMPARE(QVariant(prefs.LoadKey(key, 0.5)), loads);
    else if (kind == QLatin1String("bool"))
      QCOMPARE(QVariant(prefs.LoadKey(key, !loads.toBool())), loads);
    else if (kind == QLatin1String("list"))
      QCOMPARE(QVariant(prefs.LoadKey(key, QStringList{QStringLiteral("def")})), loads);
    else if (kind == QLatin1String("colour"))
      QCOMPARE(QVariant(prefs.LoadKey(key, QColor(9, 9, 9))), loads);
    else  // a picture: the decoding's null picture, not the caller's
      QCOMPARE(QVariant(prefs.LoadKey(key, QImage(2, 2, QImage::Format_RGB32)).isNull()), loads);
  }

  void colourWithoutPrefixGivesTheDefault()
  {
    PreferencesStoreFake store;
    // The #RRGGBB form is not read as a colour; only the &h form is.
    store.values.insert(QStringLiteral("c"), QStringLiteral("#3C96FA"));
    KxPrefs prefs(true, &store);
    QCOMPARE(prefs.LoadKey(QStringLiteral("c"), QColor(1, 2, 3)), QColor(1, 2, 3));
  }

  void keyFolding()
  {
    PreferencesStoreFake store;
    // With folding on, both spellings write the single lower-case key, and the later value 6 wins.
    KxPrefs folded(false, &store);
    folded.SaveKey(QStringLiteral("iWinTop"), 5);
    folded.SaveKey(QStringLiteral("IWINTOP"), 6);
    QCOMPARE(store.values.keys(), QStringList{QStringLiteral("iwintop")});
    QCOMPARE(folded.LoadKey(QStringLiteral("iWinTop"), 0), qint64(6));

    // An exact-key instance on the same store writes iWinTop next to iwintop, giving two keys.
    // Loading iwintop exactly then finds the folded entry, 6.
    KxPrefs exact(true, &store);
    exact.SaveKey(QStringLiteral("iWinTop"), 7);
    QCOMPARE(store.values.size(), 2);
    QCOMPARE(exact.LoadKey(QStringLiteral("iwintop"), 0), qint64(6));
  }

  void emptyKeyWritesNothing()
  {
    PreferencesStoreFake store;
    KxPrefs prefs(true, &store);
    // An empty key is ignored both by SaveKey and by assignment through the call operator, and
    // loading it gives the default.
    prefs.SaveKey(QString(), QStringLiteral("x"));
    prefs(QString()) = 3;
    QVERIFY(store.calls.isEmpty());
    QCOMPARE(prefs.LoadKey(QString(), QStringLiteral("def")), QStringLiteral("def"));
  }

  void removeThenLoadGivesTheDefault()
  {
    PreferencesStoreFake store;
    KxPrefs prefs(true, &store);
    prefs(QStringLiteral("bAutoSave")) = false;
    // The last recorded store call is the removal, and loading afterwards gives the default true.
    prefs.RemoveKey(QStringLiteral("bAutoSave"));
    QCOMPARE(prefs.LoadKey(QStringLiteral("bAutoSave"), true), true);
    QCOMPARE(store.calls.last().op, QStringLiteral("remove"));
  }

  void currencyText_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("tenThousandths");
    // fromString parses into ten-thousandths: 3 gives 30000 and -0.0001 gives -1. Digits after the
    // fourth decimal are dropped, not rounded, so 1.23456 gives 12345. A comma separator or empty
    // text gives no value.
    QTest::newRow("whole") << "3" << true << qint64(30000);
    QTest::newRow("fraction") << "-0.0001" << true << qint64(-1);
    QTest::newRow("extra digits dropped") << "1.23456" << true << qint64(12345);
    QTest::newRow("not a number") << "1,5" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
  }

  void currencyText()
  {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, tenThousandths);
    const auto amount = Currency::fromString(text);
    QCOMPARE(amount.has_value(), valid);
    if (valid)
      QCOMPARE(amount->iTenThousandths, tenThousandths);
  }
};

QUOR_TEST_MAIN(TestKxPrefs)
#include "tst_kxprefs.moc"
