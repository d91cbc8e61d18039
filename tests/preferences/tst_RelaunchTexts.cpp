// The relaunch question for another interface language shows each text in
// the language in force and in the chosen one; with no translation of the
// chosen language, each text shows once, not "Cancel - Cancel".
#include "common/TestMain.h"
#include "i18n/Loc.h"
#include "preferences/AppLanguageRows.h"

class tst_RelaunchTexts : public QObject
{
  Q_OBJECT

private slots:
  void eachTextOnceWithoutATranslation()
  {
    QCOMPARE(AppLanguageRows::InBoth(Loc::kGenCancel(), Loc::kGenCancel(QStringLiteral("de"))), Loc::kGenCancel());
    QCOMPARE(AppLanguageRows::InBoth(Loc::kGenRelaunch(), Loc::kGenRelaunch(QStringLiteral("fr"))),
             Loc::kGenRelaunch());
  }

  void bothWhereTheyDiffer()
  {
    QCOMPARE(AppLanguageRows::InBoth(QStringLiteral("Cancel"), QStringLiteral("Abbrechen")),
             QStringLiteral("Cancel - Abbrechen"));
  }
};

QUOR_TEST_MAIN(tst_RelaunchTexts)
#include "tst_RelaunchTexts.moc"
