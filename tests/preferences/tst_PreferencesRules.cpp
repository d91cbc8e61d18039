// The preferences' rules without a window: the account fields at closing,
// the preferred-languages list's write-back and removal, the picker's offer.
#include "common/TestLanguages.h"
#include "common/TestMain.h"

#include "helpers/VcAccount.h"
#include "preferences/CredentialRules.h"
#include "preferences/LanguageListRules.h"
#include "state/records/structLanguages.h"

#include <QtTest>

namespace {

using TestLanguages::Make;

// The catalogue is not in name order, and it includes "xxx"/"xx", which the picker never offers.
LanguageCatalogue Catalogue()
{
  return {Make("ger", "de", "German", "Deutsch"), Make("eng", "en", "English", "English"),
          Make("fre", "fr", "French", "Français"), Make("fin", "fi", "Finnish", "Suomi"),
          Make("xxx", "xx", "Fake", "Fake"), Make("dut", "nl", "Dutch", "Nederlands")};
}

// Codes reduces rows to their codes, so whole lists can be compared at once.
QStringList Codes(const QList<LanguageRow> &rows)
{
  QStringList codes;
  for (const LanguageRow &row : rows)
    codes << row.code;
  return codes;
}

// The digests are computed once from the plain passwords, and the rows compare against them.
const QString kOld = VcAccount::PasswordDigest(QStringLiteral("old secret"));
const QString kNew = VcAccount::PasswordDigest(QStringLiteral("new secret"));

} // namespace

class TestPreferencesRules : public QObject
{
  Q_OBJECT

private slots:
  void credentials_data()
  {
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedDigest");
    QTest::addColumn<QString>("keptName");
    QTest::addColumn<QString>("keptDigest");
    QTest::addColumn<bool>("login");
    QTest::newRow("nothing stored, nothing typed") << "" << "" << "" << "" << "" << "" << false;
    // An empty typed password keeps the stored digest and is not a change.
    QTest::newRow("stored, untouched") << "alice" << "" << "alice" << kOld << "alice" << kOld << false;
    // Retyping the stored password gives the same digest, so nothing counts as changed.
    QTest::newRow("same password again") << "alice" << "old secret" << "alice" << kOld << "alice" << kOld << false;
    // A new password replaces the digest and counts as a change.
    QTest::newRow("new password only") << "alice" << "new secret" << "alice" << kOld << "alice" << kNew << true;
    QTest::newRow("new name keeps the digest") << "bob" << "" << "alice" << kOld << "bob" << kOld << true;
    // A name differing only in letter case is kept as typed, but does not count as a change.
    QTest::newRow("letter case of the name only") << "Alice" << "" << "alice" << kOld << "Alice" << kOld << false;
    // An empty name clears both fields, even when a password is typed, as the next row shows.
    QTest::newRow("name emptied: both cleared") << "" << "" << "alice" << kOld << "" << "" << true;
    QTest::newRow("name emptied, password typed") << "" << "new secret" << "alice" << kOld << "" << "" << true;
    // Nothing is kept, yet this still counts as a change.
    QTest::newRow("password without a name") << "" << "new secret" << "" << "" << "" << "" << true;
    QTest::newRow("first account") << "alice" << "old secret" << "" << "" << "alice" << kOld << true;
    QTest::newRow("name with blanks and accents")
      << "Zoë van Dijk" << "old secret" << "" << "" << "Zoë van Dijk" << kOld << true;
    // The stored digest, in lower case, matches the freshly made one; the kept digest takes kOld's
    // form, and nothing counts as changed.
    QTest::newRow("stored digest in lower case")
      << "alice" << "old secret" << "alice" << kOld.toLower() << "alice" << kOld << false;
  }

  void credentials()
  {
    QFETCH(QString, typedName);
    QFETCH(QString, typedPassword);
    QFETCH(QString, storedName);
    QFETCH(QString, storedDigest);
    QFETCH(QString, keptName);
    QFETCH(QString, keptDigest);
    QFETCH(bool, login);
    const CredentialOutcome out = CredentialRules::Apply(typedName, typedPassword, storedName, storedDigest);
    QCOMPARE(out.username, keptName);
    QCOMPARE(out.passwordDigest, keptDigest);
    QCOMPARE(out.changed, login);
    // What is kept is a digest, never the password.
    QVERIFY(typedPassword.isEmpty() || !out.passwordDigest.contains(typedPassword));
  }

  void rowsFollowTheStoredCodes()
  {
    // Rows keep the stored order, and the unknown "zzz" is dropped.
    const QList<LanguageRow> rows = LanguageListRules::RowsForCodes({"fre", "zzz", "ger"}, Catalogue());
    QCOMPARE(Codes(rows), (QStringList{"fre", "ger"}));
    QCOMPARE(rows.first(), (LanguageRow{"French", "Français", "fre"}));
    // The count is shown in parentheses: 2 becomes "(2)".
    QCOMPARE(LanguageListRules::CountText(rows.size()), QStringLiteral("(2)"));
  }

  void writeBackFallsBackToTheDefaults_data()
  {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("rows in their order") << QStringList{"dut", "eng"} << QStringList{"dut", "eng"};
    // An empty list writes back the defaults passed as the second argument.
    QTest::newRow("emptied") << QStringList{} << QStringList{"ger", "eng"};
  }

  void writeBackFallsBackToTheDefaults()
  {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, written);
    const QList<LanguageRow> listed = LanguageListRules::RowsForCodes(rows, Catalogue());
    QCOMPARE(LanguageListRules::WrittenBack(listed, {"ger", "eng"}), written);
  }

  void selectionAfterRemove_data()
  {
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("selected");
    // After index 1 is removed with two rows left, the selection stays at 1, the row that moved
    // up.
    QTest::newRow("middle: the next moves up") << 1 << 2 << 1;
    // After the last index, 2, is removed, index 1 is the new last row.
    QTest::newRow("last: the new last") << 2 << 2 << 1;
    // When no rows remain, the result is -1: nothing is selected.
    QTest::newRow("only row") << 0 << 0 << -1;
  }

  void selectionAfterRemove()
  {
    QFETCH(int, removed);
    QFETCH(int, remaining);
    QFETCH(int, selected);
    QCOMPARE(LanguageListRules::SelectionAfterRemove(removed, remaining), selected);
  }

  void pickerOffer_data()
  {
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("offered");
    // The rows are sorted by English name (Dutch, English, Finnish, French, German), and "xxx" is
    // left out.
    QTest::newRow("all but xx, by name") << QStringList{} << "" << QStringList{"dut", "eng", "fin", "fre", "ger"};
    QTest::newRow("without the chosen") << QStringList{"eng", "ger"} << "" << QStringList{"dut", "fin", "fre"};
    // The prefix matches the start of the name in any letter case, so "fr" matches French.
    QTest::newRow("prefix, any case") << QStringList{} << "fr" << QStringList{"fre"};
    QTest::newRow("prefix of two") << QStringList{} << "F" << QStringList{"fin", "fre"};
    // "Fa" matches only Fake, which is never offered, so the result is empty.
    QTest::newRow("xx never, even by prefix") << QStringList{} << "Fa" << QStringList{};
    // The prefix and the chosen list combine: French is already chosen, so nothing is left.
    QTest::newRow("prefix and chosen") << QStringList{"fre"} << "Fr" << QStringList{};
  }

  void pickerOffer()
  {
    QFETCH(QStringList, chosen);
    QFETCH(QString, prefix);
    QFETCH(QStringList, offered);
    QCOMPARE(Codes(LanguageListRules::PickerRows(Catalogue(), chosen, prefix)), offered);
  }
};

QUOR_TEST_MAIN(TestPreferencesRules)
#include "tst_PreferencesRules.moc"
