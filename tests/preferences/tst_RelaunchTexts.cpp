// The relaunch question for another interface language shows each text in
// the language in force and in the chosen one, joined by " - ", and the
// chosen language's explanation; with no translation of the chosen language
// the second half is the English default ("Cancel - Cancel").
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "i18n/Loc.h"
#include "preferences/frmPreferences.h"
#include "state/Globals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

class tst_RelaunchTexts : public QObject
{
  Q_OBJECT

private slots:
  void questionShowsBothLanguages()
  {
    Globals::sGlbLanguageSystem = "en";
    Globals::sGlbLanguageApp = "en";
    Globals::sGlbAppLangsSupported = {"en", "de"};
    Globals::dicGlbSupportedLangs639_1ToName = {{"en", "English"}, {"de", "German"}};
    Globals::dicGlbSupportedLangs639_1ToNameNative = {{"en", "English"}, {"de", "Deutsch"}};
    frmPreferences *prefs = frmPreferences::instance();
    prefs->Show();

    QString message, explanation, defaultText, escapeText;
    QStringList buttons;
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || box->objectName() != QLatin1String("dlgRelaunch"))
        return;
      reader.stop();
      message = box->text();
      explanation = box->informativeText();
      for (QAbstractButton *button : box->buttons())
        buttons << button->text();
      defaultText = box->defaultButton()->text();
      escapeText = box->escapeButton()->text();
      QTest::mouseClick(box->escapeButton(), Qt::LeftButton);
    });
    reader.start(20);
    // Row 1 is the separator.
    QCOMPARE(prefs->popAppLanguage()->itemData(2).toString(), QStringLiteral("de"));
    prefs->popAppLanguage()->setCurrentIndex(2);
    QTRY_VERIFY_WITH_TIMEOUT(!reader.isActive(), TestSupport::kWaitMs);

    QCOMPARE(message, Loc::kHelpNeedsRelaunch());
    QCOMPARE(explanation, Loc::kHelpNeedsRelaunch(QStringLiteral("de")));
    QVERIFY(!explanation.isEmpty());
    QCOMPARE(defaultText, QStringLiteral("Relaunch - Relaunch"));
    QCOMPARE(escapeText, QStringLiteral("Cancel - Cancel"));
    QCOMPARE(buttons.size(), 2);
    // Cancelled: the language in force stays picked.
    QCOMPARE(prefs->popAppLanguage()->currentIndex(), 0);

    QPointer<frmPreferences> gone = prefs;
    prefs->close();
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
  }
};

QUOR_TEST_MAIN(tst_RelaunchTexts)
#include "tst_RelaunchTexts.moc"
