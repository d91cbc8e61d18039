// The time-entry control's value logic without a window: fields and
// milliseconds, clamping against the maximum, a lone milliseconds digit,
// the text form, steps at each caret place, the Left and Right ring,
// Escape, the reset, and the order of the owner's notification.
#include "common/TestMain.h"

#include "sync/TimeSetterValue.h"

#include <limits>

namespace {
using F = TimeSetterValue::Field;
using K = TimeSetterValue::Key;
using P = TimeSetterValue::Place;

// Joins the four field texts in the hours:minutes:seconds,milliseconds shape. Rows can then
// compare what the fields show rather than the stored milliseconds. An empty field shows as
// nothing between its separators, as in "00:00:,000".
QString Shown(const TimeSetterValue &v)
{
  return v.FieldText(F::Hours) + ':' + v.FieldText(F::Minutes) + ':' + v.FieldText(F::Seconds) + ','
         + v.FieldText(F::Millis);
}
} // namespace

// Registers the two enums with Qt's metatype system so that they can be held in a QVariant.
Q_DECLARE_METATYPE(TimeSetterValue::Field)
Q_DECLARE_METATYPE(TimeSetterValue::Key)

class TestTimeSetterValue : public QObject
{
  Q_OBJECT

private slots:
  // Each row types one field into a fresh value with the given maximum, then checks the
  // milliseconds, the raw field texts and the text form. For "above the maximum", minutes "02"
  // would give 120000, which is past 90500, so the value stays at 90500 and the fields are
  // rewritten to 00:01:30,500. For "over the ceiling", 75 minutes is held to 59, giving 59 × 60000
  // = 3540000. For a lone milliseconds digit, "5" counts as 5 ms and the field keeps "5", while
  // the text form pads it to 005.
  void fieldsGiveTheValue_data()
  {
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("largest") << qint64(TimeSetterValue::kMaxMs) << int(F::Hours) << "99" << qint64(3600000 * 99)
                             << "99:00:00,000" << "99:00:00,000";
    QTest::newRow("maximum 0 snaps back") << qint64(0) << int(F::Seconds) << "7" << qint64(0) << "00:00:00,000"
                                          << "00:00:00,000";
    QTest::newRow("above the maximum") << qint64(90500) << int(F::Minutes) << "02" << qint64(90500) << "00:01:30,500"
                                       << "00:01:30,500";
    QTest::newRow("lone milliseconds digit") << qint64(TimeSetterValue::kMaxMs) << int(F::Millis) << "5" << qint64(5)
                                             << "00:00:00,5" << "00:00:00,005";
    QTest::newRow("over the ceiling") << qint64(TimeSetterValue::kMaxMs) << int(F::Minutes) << "75"
                                      << qint64(59 * 60000) << "00:59:00,000" << "00:59:00,000";
    QTest::newRow("empty counts 0") << qint64(TimeSetterValue::kMaxMs) << int(F::Seconds) << "" << qint64(0)
                                    << "00:00:,000" << "00:00:00,000";
    // A number no 64-bit value holds is malformed, and counts as 0.
    QTest::newRow("beyond any range counts 0")
      << qint64(TimeSetterValue::kMaxMs) << int(F::Hours) << "-99999999999999999999" << qint64(0)
      << "-99999999999999999999:00:00,000" << "00:00:00,000";
  }

  void fieldsGiveTheValue()
  {
    QFETCH(qint64, maximum);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(qint64, ms);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    TimeSetterValue v;
    // The maximum is set before typing, because the checks inside SetFieldText clamp against it.
    v.iMaximum = maximum;
    v.SetFieldText(F(field), typed);
    QCOMPARE(v.TimeInMs(), ms);
    QCOMPARE(Shown(v), shown);
    QCOMPARE(v.TimeInText(), text);
  }

  // Ms2Fields clamps into 0..maximum. With a maximum of 1000, 400000000 shows 00:00:01,000, and a
  // negative value or a negative maximum shows zero. The value 3723004 splits as 3600000 for one
  // hour, 120000 for two minutes, 3000 for three seconds and 4 ms.
  void msToFields_data()
  {
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("shown");
    QTest::newRow("beyond the range") << qint64(TimeSetterValue::kMaxMs) << qint64(400000000) << "99:59:59,999";
    QTest::newRow("beyond the maximum") << qint64(1000) << qint64(400000000) << "00:00:01,000";
    QTest::newRow("negative") << qint64(TimeSetterValue::kMaxMs) << qint64(-5) << "00:00:00,000";
    QTest::newRow("negative maximum") << qint64(-20) << qint64(300) << "00:00:00,000";
    QTest::newRow("every part") << qint64(TimeSetterValue::kMaxMs) << qint64(3723004) << "01:02:03,004";
  }

  void msToFields()
  {
    QFETCH(qint64, maximum);
    QFETCH(qint64, ms);
    QFETCH(QString, shown);
    TimeSetterValue v;
    v.iMaximum = maximum;
    v.SetTimeInMs(ms);
    QCOMPARE(Shown(v), QStringLiteral("00:00:00,000"));  // storing shows nothing yet
    v.Ms2Fields();
    QCOMPARE(Shown(v), shown);
    // The stored value is clamped as well, into 0..max(0, maximum), so a negative maximum acts as
    // 0.
    QVERIFY(v.TimeInMs() >= 0 && v.TimeInMs() <= std::max<qint64>(0, maximum));
  }

  // The part after the comma is a decimal fraction. One digit is tenths, so ",4" becomes 400, two
  // digits are hundredths, and digits past the third are dropped, so ",4567" becomes 456. Text
  // that is not three colon parts with one comma, or that holds a number no 64-bit value fits, is
  // ignored, and the earlier "9:9:9,009" stays.
  void textForm_data()
  {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("tenths") << "1:2:3,4" << "01:02:03,400";
    QTest::newRow("hundredths") << "1:2:3,45" << "01:02:03,450";
    QTest::newRow("four digits") << "1:2:3,4567" << "01:02:03,456";
    QTest::newRow("no fraction") << "1:2:3," << "01:02:03,000";
    QTest::newRow("milliseconds") << "1:2:3,004" << "01:02:03,004";
    QTest::newRow("no comma ignored") << "1:2:3" << "09:09:09,009";
    QTest::newRow("two commas ignored") << "1:2:3,4,5" << "09:09:09,009";
    QTest::newRow("two parts ignored") << "1:2" << "09:09:09,009";
    QTest::newRow("empty ignored") << "" << "09:09:09,009";
    QTest::newRow("hours beyond any range ignored") << "99999999999999999999:0:0,0" << "09:09:09,009";
    QTest::newRow("seconds beyond any range ignored") << "0:0:-99999999999999999999,5" << "09:09:09,009";
  }

  // SetTimeInText stores the text normalized, with two digits per part and three for milliseconds.
  // It leaves the milliseconds at 0, since nothing here carries the text into the fields.
  void textForm()
  {
    QFETCH(QString, written);
    QFETCH(QString, read);
    TimeSetterValue v;
    v.SetTimeInText(QStringLiteral("9:9:9,009"));
    v.SetTimeInText(written);
    QCOMPARE(v.TimeInText(), read);
    QCOMPARE(v.TimeInMs(), qint64(0));
  }

  // Text2Fields copies the parts unpadded; the fields' checks then give the value.
  void textToFields()
  {
    TimeSetterValue v;
    v.iMaximum = TimeSetterValue::kMaxMs;
    int told = 0;
    v.fnChanged = [&] { ++told; };
    v.SetTimeInText(QStringLiteral("1:2:3,4"));
    v.Text2Fields();
    QCOMPARE(Shown(v), QStringLiteral("01:02:03,400"));
    QCOMPARE(v.TimeInMs(), qint64(3723400));
    // Text2Fields sets the fields one by one and the owner is told along the way. The test asks
    // only for more than one notification, not for an exact count.
    QVERIFY(told > 1);
  }

  // Each row spreads a start value into the fields, may type into one field, then sends a key with
  // the caret at a given place, and the place picks the digit's weight. For "carry up", 59999 + 1
  // gives 00:01:00,000, and for "borrow down", 3600000 − 1 gives 00:59:59,999. Caret 0 in seconds
  // weighs ten seconds, so 5000 − 10000 stops at 0. With a one-digit "5" in seconds, caret 0 steps
  // by one second and returns caret 1. Caret −1 has no weight and goes unhandled.
  void steps_data()
  {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");  // typed into the field first, unless empty
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("newCaret");  // -1: the key was not handled
    QTest::newRow("carry up") << qint64(59999) << int(F::Millis) << "" << 3 << int(K::Up) << "00:01:00,000" << 3;
    QTest::newRow("borrow down") << qint64(3600000) << int(F::Millis) << "" << 3 << int(K::Down) << "00:59:59,999"
                                 << 3;
    QTest::newRow("tens of seconds") << qint64(5000) << int(F::Seconds) << "" << 0 << int(K::Down) << "00:00:00,000"
                                     << 0;
    QTest::newRow("hundreds of milliseconds") << qint64(0) << int(F::Millis) << "" << 0 << int(K::Up)
                                              << "00:00:00,100" << 0;
    QTest::newRow("tens of hours") << qint64(0) << int(F::Hours) << "" << 0 << int(K::Up) << "10:00:00,000" << 0;
    QTest::newRow("short text") << qint64(5000) << int(F::Seconds) << "5" << 0 << int(K::Up) << "00:00:06,000" << 1;
    QTest::newRow("empty milliseconds") << qint64(0) << int(F::Millis) << " " << 0 << int(K::Up) << "00:00:00,001"
                                        << 3;
    QTest::newRow("no weight there") << qint64(0) << int(F::Minutes) << "" << -1 << int(K::Up) << "00:00:00,000"
                                     << -1;
  }

  void steps()
  {
    QFETCH(qint64, start);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(int, newCaret);
    TimeSetterValue v;
    v.iMaximum = TimeSetterValue::kMaxMs;
    v.SetTimeInMs(start);
    v.Ms2Fields();
    // A single space marks an empty field, because an empty string already means type nothing.
    if (typed == " ")
      v.SetFieldText(F(field), QString());
    else if (!typed.isEmpty())
      v.SetFieldText(F(field), typed);
    const TimeSetterValue::KeyResult result = v.FieldKey(F(field), K(key), caret);
    // Only a handled key has its returned caret compared.
    QCOMPARE(result.bHandled, newCaret >= 0);
    if (newCaret >= 0)
      QCOMPARE(result.oCaret.value_or(-1), newCaret);
    QCOMPARE(Shown(v), shown);
  }

  void stepStopsAtTheMaximum()
  {
    TimeSetterValue v;
    v.iMaximum = 2500;
    v.SetTimeInMs(2500);
    v.Ms2Fields();
    int told = 0;
    v.fnChanged = [&] { ++told; };
    // At the maximum of 2500, the step up is still reported as handled. The value stays at 2500,
    // and since nothing changed, the owner is not told.
    QVERIFY(v.FieldKey(F::Seconds, K::Up, 2).bHandled);
    QCOMPARE(v.TimeInMs(), qint64(2500));
    QCOMPARE(told, 0);
  }

  // A step from a value stored unbounded never wraps around.
  void stepFromAnyValue()
  {
    TimeSetterValue v;
    v.iMaximum = TimeSetterValue::kMaxMs;
    // SetTimeInMs stores without clamping, so a step from the qint64 extremes must not overflow.
    // Stepping up lands on kMaxMs and the down arrow lands on 0.
    v.SetTimeInMs(std::numeric_limits<qint64>::max());
    QVERIFY(v.FieldKey(F::Millis, K::Up, 3).bHandled);
    QCOMPARE(v.TimeInMs(), TimeSetterValue::kMaxMs);
    v.SetTimeInMs(std::numeric_limits<qint64>::min());
    v.ArrowClick(P::Arrows, 0, -1);
    QCOMPARE(v.TimeInMs(), qint64(0));
  }

  void leftAndRightRing()
  {
    TimeSetterValue v;
    // The ring runs like this: Left at the start of hours goes to the arrows, and Left there goes
    // to milliseconds with caret 3. Right at the end of milliseconds goes back to the arrows, and
    // Right there goes to hours. Right at the end of minutes enters seconds at caret 0, while Left
    // inside a field and Up on the arrows are not handled.
    QCOMPARE(v.FieldKey(F::Hours, K::Left, 0).oFocus, std::optional<P>(P::Arrows));
    const TimeSetterValue::KeyResult left = v.ArrowsKey(K::Left);
    QCOMPARE(left.oFocus, std::optional<P>(P::Millis));
    QCOMPARE(left.oCaret, std::optional<int>(3));
    QCOMPARE(v.FieldKey(F::Millis, K::Right, 3).oFocus, std::optional<P>(P::Arrows));
    QCOMPARE(v.ArrowsKey(K::Right).oFocus, std::optional<P>(P::Hours));
    const TimeSetterValue::KeyResult toSeconds = v.FieldKey(F::Minutes, K::Right, 2);
    QCOMPARE(toSeconds.oFocus, std::optional<P>(P::Seconds));
    QCOMPARE(toSeconds.oCaret, std::optional<int>(0));
    QVERIFY(!v.FieldKey(F::Minutes, K::Left, 1).bHandled);
    QVERIFY(!v.ArrowsKey(K::Up).bHandled);
  }

  void escapeRestores()
  {
    TimeSetterValue v;
    v.iMaximum = TimeSetterValue::kMaxMs;
    v.SetFieldText(F::Seconds, QStringLiteral("12"));
    // FieldGotFocus records the field's text, and Escape puts it back and recomputes the value, so
    // "12" gives 12000.
    v.FieldGotFocus(F::Seconds);
    v.SetFieldText(F::Seconds, QStringLiteral("34"));
    QVERIFY(v.FieldKey(F::Seconds, K::Escape, 2).bHandled);
    QCOMPARE(v.FieldText(F::Seconds), QStringLiteral("12"));
    QCOMPARE(v.TimeInMs(), qint64(12000));
    v.FieldLostFocus();
    v.SetFieldText(F::Millis, QString());
    v.FieldGotFocus(F::Millis);
    v.FieldKey(F::Millis, K::Escape, 0);
    // An empty milliseconds text recorded on focus comes back from Escape as "000".
    QCOMPARE(v.FieldText(F::Millis), QStringLiteral("000"));
  }

  void arrowsStepTheFocusedField()
  {
    TimeSetterValue v;
    v.iMaximum = TimeSetterValue::kMaxMs;
    v.SetTimeInMs(5 * 60000);
    v.Ms2Fields();
    // A click with minutes focused at caret 0 adds ten minutes, turning 5 into 15, and returns
    // caret 0.
    QCOMPARE(v.ArrowClick(P::Minutes, 0, 1), std::optional<int>(0));
    QCOMPARE(Shown(v), QStringLiteral("00:15:00,000"));
    v.Reset();
    // With the arrows themselves as the place, a click steps the hundreds of milliseconds. With no
    // place at all, the next click leaves the value at 100.
    v.ArrowClick(P::Arrows, 0, 1);
    QCOMPARE(Shown(v), QStringLiteral("00:00:00,100"));
    v.ArrowClick(std::nullopt, 0, 1);
    QCOMPARE(v.TimeInMs(), qint64(100));
    v.Reset();
    QCOMPARE(Shown(v), QStringLiteral("00:00:00,000"));
  }

  // The owner hears of the change before the text form is rebuilt.
  void ownerIsToldBeforeTheText()
  {
    TimeSetterValue v;
    v.iMaximum = TimeSetterValue::kMaxMs;
    QStringList textsWhenTold;
    // The listener reads TimeInText while the notification runs, so it records the text form as it
    // stands at that moment.
    v.fnChanged = [&] { textsWhenTold << v.TimeInText(); };
    v.SetFieldText(F::Seconds, QStringLiteral("01"));
    // An empty string was recorded, so readers of the text must wait until SetFieldText has
    // returned.
    QCOMPARE(textsWhenTold, QStringList{QString()});
    QCOMPARE(v.TimeInText(), QStringLiteral("00:00:01,000"));
  }
};

QUOR_TEST_MAIN(TestTimeSetterValue)
#include "tst_TimeSetterValue.moc"
