// A field's length limit holds for what is typed and pasted, not for a text
// the program sets: such a text stays whole, may shrink and may not grow. A
// paste keeps what fits, as one step of the field's undo history, with its
// lines on the field's one line; a field of digits takes digits only from
// the user.
#include "common/TestMain.h"

#include "controls/TypingLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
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
  }

  void pasteKeepsWhatFits_data()
  {
    QTest::addColumn<QString>("characters");  // what the field takes; empty: any
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");  // the selection the paste replaces
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("at the end") << "" << "abc" << 3 << 3 << "pasted and too long" << "abcpasted ";
    QTest::newRow("in the middle") << "" << "abc" << 1 << 1 << "0123456789" << "a0123456bc";
    QTest::newRow("over a selection") << "" << "abcdefgh" << 2 << 6 << "0123456789" << "ab012345gh";
    QTest::newRow("into a full field") << "" << "0123456789" << 5 << 5 << "xyz" << "0123456789";
    QTest::newRow("with room enough") << "" << "abc" << 3 << 3 << "xyz" << "abcxyz";
    QTest::newRow("digits, too many") << "\\d" << "12" << 2 << 2 << "3456789012345" << "1234567890";
    QTest::newRow("digits, a letter among them") << "\\d" << "12" << 2 << 2 << "34a5" << "12";
    QTest::newRow("lines") << "" << "ab" << 2 << 2 << "c\r\nd\re\nf\r\n" << "abc d e f";
    QTest::newRow("lines, too long") << "" << "ab" << 1 << 1 << "\r\n0123\r\n4567\r\n" << "a0123 456b";
    QTest::newRow("digits, with a line end") << "\\d" << "12" << 2 << 2 << "345\r\n" << "12345";
    QTest::newRow("lines, starting with the text replaced") << "" << "Matrix" << 0 << 6 << "Matrix\nReloaded"
                                                            << "Matrix Rel";
    QTest::newRow("lines, starting with the letter replaced") << "" << "ab" << 1 << 2 << "b\nx" << "ab x";
  }

  // A paste longer than the room left keeps what fits, cut at its end, and
  // the text around it; a field of digits refuses a paste with any other.
  // Control+Z takes back the paste alone, then the typing before it, and
  // Redo brings both back.
  void pasteKeepsWhatFits()
  {
    QFETCH(QString, characters);
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QLineEdit field;
    TypingLimit::Apply(&field, kLimit, characters);
    QTest::keyClicks(&field, before);
    QCOMPARE(field.text(), before);
    field.setSelection(from, to - from);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(field.text(), after);
    const int pasted = int(after.size() - (before.size() - (to - from)));
    QCOMPARE(field.cursorPosition(), from + pasted);
    // More typing finds the field full.
    if (after.size() == kLimit) {
      QTest::keyClicks(&field, QStringLiteral("7"));
      QCOMPARE(field.text(), after);
    }
    if (after != before) {
      QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(field.text(), before);
      QCOMPARE(field.selectedText(), before.mid(from, to - from));
    }
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QString());
    QVERIFY(!field.isUndoAvailable());
    QTest::keySequence(&field, QKeySequence::Redo);
    QCOMPARE(field.text(), before);
    QTest::keySequence(&field, QKeySequence::Redo);
    QCOMPARE(field.text(), after);
  }

  // A field emptied by removing a selection: the cut paste that follows is
  // an undo step of its own, so Control+Z gives back the empty field.
  void pasteIntoAnEmptiedField()
  {
    QLineEdit field;
    TypingLimit::Apply(&field, kLimit, QString());
    QTest::keyClicks(&field, QStringLiteral("abc"));
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    QCOMPARE(field.text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("0123456789ABC"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(field.text(), QStringLiteral("0123456789"));
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QString());
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("abc"));
  }

  void dropKeepsWhatFits_data()
  {
    QTest::addColumn<bool>("atTheStart");  // else at the caret, after the typing
    QTest::addColumn<QString>("after");
    QTest::newRow("at the caret") << false << "abc0123456";
    QTest::newRow("at the start") << true << "0123456abc";
  }

  // A text dropped into the field keeps what fits, and Control+Z takes back
  // the drop alone, not the typing before it.
  void dropKeepsWhatFits()
  {
    QFETCH(bool, atTheStart);
    QFETCH(QString, after);
    QLineEdit field;
    TypingLimit::Apply(&field, kLimit);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QTest::keyClicks(&field, QStringLiteral("abc"));
    QMimeData text;
    text.setText(QStringLiteral("0123456789"));
    const QPointF at(atTheStart ? 1 : field.width() - 2, field.height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &drop);
    QTRY_COMPARE(field.text(), after);
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("abc"));
  }

  void digitsSetByTheProgramStayWhole_data()
  {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("typed");  // at the end
    QTest::addColumn<QString>("after");
    QTest::newRow("longer than the limit") << "12345" << "6x" << "12345";
    QTest::newRow("with a dash") << "1-" << "x5" << "1-5";
  }

  // Digits set by the program stay whole, and the rule on digits judges only
  // what the user brings: a text that holds another character still takes
  // digits and deletions.
  void digitsSetByTheProgramStayWhole()
  {
    QFETCH(QString, set);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QLineEdit field;
    TypingLimit::Apply(&field, 3, QStringLiteral("\\d"));
    field.setText(set);
    QCOMPARE(field.text(), set);
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClicks(&field, typed);
    QTRY_COMPARE(field.text(), after);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), after.chopped(2));
    QTest::keyClicks(&field, QStringLiteral("x"));
    QCOMPARE(field.text(), after.chopped(2));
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
    // Undo steps back through the deletions, past the limit, and Redo
    // forward again; the text undone stays one Return takes.
    const QString shortened = address.chopped(1);
    const QString twice = shortened.chopped(2) + shortened.back();
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), twice);
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), shortened);
    QSignalSpy returned(&field, &QLineEdit::returnPressed);
    QTest::keyClick(&field, Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), address);
    QTest::keySequence(&field, QKeySequence::Redo);
    QCOMPARE(field.text(), shortened);
    QTest::keySequence(&field, QKeySequence::Redo);
    QCOMPARE(field.text(), twice);
  }
};

QUOR_TEST_MAIN(tst_TypingLimit)
#include "tst_TypingLimit.moc"
