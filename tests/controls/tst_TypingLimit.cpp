// A field's length limit holds for what is typed and pasted, not for a text
// the program sets: such a text stays whole, may shrink and may not grow.
#include "common/TestMain.h"

#include "controls/TypingLimit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

class tst_TypingLimit : public QObject
{
  Q_OBJECT

  static constexpr int kLimit = 10;

private slots:
  void typedAndPastedTextStopsAtTheLimit()
  {
    QLineEdit field;
    TypingLimit::Apply(&field, kLimit);
    QTest::keyClicks(&field, QStringLiteral("0123456789abc"));
    QCOMPARE(field.text(), QStringLiteral("0123456789"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, QStringLiteral("xy"));
    QCOMPARE(field.text(), QStringLiteral("012345678x"));
    // A paste that would pass the limit is refused whole.
    field.clear();
    QTest::keyClicks(&field, QStringLiteral("abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted and too long"));
    QTest::keySequence(&field, QKeySequence::Paste);
    QCOMPARE(field.text(), QStringLiteral("abc"));
  }

  void textSetByTheProgramStaysWhole()
  {
    QLineEdit field;
    TypingLimit::Apply(&field, kLimit);
    const QString address = QStringLiteral("https://subs.test/a/very/long/address");
    field.setText(address);
    QCOMPARE(field.text(), address);
    QVERIFY(field.hasAcceptableInput());
    // Typing does not make it longer; deleting shortens it.
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClicks(&field, QStringLiteral("x"));
    QCOMPARE(field.text(), address);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), address.chopped(1));
    QTest::keyClicks(&field, QStringLiteral("x"));
    QCOMPARE(field.text(), address.chopped(1));
  }
};

QUOR_TEST_MAIN(tst_TypingLimit)
#include "tst_TypingLimit.moc"
