// The conversion facts of a video: the speed estimate over the bounds of its
// table, the optimisation step, the chapter and optimisation texts.
#include "addtotv/AddToTvFacts.h"
#include "common/TestMain.h"
#include "i18n/Loc.h"

// Checks AddToTvFacts::For on the speed table per kind, the chapter and optimisation texts, the
// size text and the refusal of incomplete info.
class tst_AddToTvFacts : public QObject
{
  Q_OBJECT

private slots:
  void speed_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("megabytes");
    QTest::addColumn<bool>("optimise");
    QTest::addColumn<QString>("speed");
    const QString xFast = Loc::kAddToIFastExtremely(), vFast = Loc::kAddToIFastVery(), fast = Loc::kAddToIFast();
    const QString slow = Loc::kAddToISlow(), vSlow = Loc::kAddToISlowVery(), xSlow = Loc::kAddToISlowExtremely();
    // For kind 1 each band starts at its listed size: under 300 MB is extremely fast, then very
    // fast from 300, fast from 600, slow from 1600, very slow from 3200 and extremely slow from
    // 6400.
    QTest::newRow("1 at 299") << "1" << 299LL << false << xFast;
    QTest::newRow("1 at 300") << "1" << 300LL << false << vFast;
    QTest::newRow("1 at 599") << "1" << 599LL << false << vFast;
    QTest::newRow("1 at 600") << "1" << 600LL << false << fast;
    QTest::newRow("1 at 1600") << "1" << 1600LL << false << slow;
    QTest::newRow("1 at 3200") << "1" << 3200LL << false << vSlow;
    QTest::newRow("1 at 6400") << "1" << 6400LL << false << xSlow;
    // Optimisation moves the slow band down to start above 800 MB, so 801 MB is slow when
    // optimised but still fast without it.
    QTest::newRow("1 optimised at 800") << "1" << 800LL << true << fast;
    QTest::newRow("1 optimised at 801") << "1" << 801LL << true << slow;
    QTest::newRow("1 at 801") << "1" << 801LL << false << fast;
    // Kind 2 starts at fast, so even 0 MB is no faster; it is slow from 200 MB, very slow by 1199
    // and extremely slow from 1200.
    QTest::newRow("2 at 199") << "2" << 199LL << false << fast;
    QTest::newRow("2 at 200") << "2" << 200LL << false << slow;
    QTest::newRow("2 at 1199") << "2" << 1199LL << false << vSlow;
    QTest::newRow("2 at 1200") << "2" << 1200LL << false << xSlow;
    QTest::newRow("2 never faster than fast") << "2" << 0LL << false << fast;
    // Kind 3 starts at slow, becoming very slow at 300 MB and extremely slow at 600.
    QTest::newRow("3 at 299") << "3" << 299LL << false << slow;
    QTest::newRow("3 at 300") << "3" << 300LL << false << vSlow;
    QTest::newRow("3 at 600") << "3" << 600LL << false << xSlow;
    // Kind 4 starts at very slow and is extremely slow from 200 MB; 150 MB optimised stays very
    // slow.
    QTest::newRow("4 at 199") << "4" << 199LL << false << vSlow;
    QTest::newRow("4 at 200") << "4" << 200LL << false << xSlow;
    QTest::newRow("4 optimised at 10000") << "4" << 10000LL << true << xSlow;
    QTest::newRow("4 optimised at 150") << "4" << 150LL << true << vSlow;
    // Any kind other than 1 to 4, including empty or fractional text, gives the unknown text.
    for (const char *kind : {"0", "5", "abc", "", "1.5"})
      QTest::newRow(qPrintable(QStringLiteral("kind '%1'").arg(QLatin1String(kind))))
        << QString::fromLatin1(kind) << 5000LL << true << Loc::kGenUnknown();
  }
  void speed()
  {
    QFETCH(QString, kind);
    QFETCH(qint64, megabytes);
    QFETCH(bool, optimise);
    QFETCH(QString, speed);
    // The size counts in decimal megabytes, the remainder dropped.
    const qint64 bytes = megabytes * 1000000 + 999999;
    // The info fields are kind, a second field held at "x", chapter interval and optimisation
    // flag.
    const auto facts = AddToTvFacts::For({kind, "x", "0", optimise ? "1" : "0"}, bytes);
    // For gives no facts for incomplete info, so the result is checked before it is read.
    QVERIFY(facts);
    QCOMPARE(facts->sSpeed, speed);
  }

  void texts_data()
  {
    QTest::addColumn<QString>("chapters");
    QTest::addColumn<QString>("optimise");
    QTest::addColumn<QString>("chaptersText");
    QTest::addColumn<QString>("optimiseText");
    // Chapters "0" reads as none and "1" as every minute; only "1" turns optimisation on, so ""
    // and "yes" both read No.
    QTest::newRow("none") << "0" << "1" << Loc::kAddToINoChapters() << Loc::kGenYes();
    QTest::newRow("every minute") << "1" << "0" << Loc::kAddToIEveryMinute() << Loc::kGenNo();
    QTest::newRow("every 2") << "2" << "" << QStringLiteral("Every 2 Minutes") << Loc::kGenNo();
    QTest::newRow("every 30") << "30" << "yes" << QStringLiteral("Every 30 Minutes") << Loc::kGenNo();
  }
  void texts()
  {
    QFETCH(QString, chapters);
    QFETCH(QString, optimise);
    QFETCH(QString, chaptersText);
    QFETCH(QString, optimiseText);
    const auto facts = AddToTvFacts::For({"1", "x", chapters, optimise}, 1000);
    QVERIFY(facts);
    QCOMPARE(facts->sChapters, chaptersText);
    QCOMPARE(facts->sOptimization, optimiseText);
    // 1000 bytes shows as 1KB, a decimal unit with no space.
    QCOMPARE(facts->sSize, QStringLiteral("1KB"));
  }

  void incompleteInfoGivesNoFacts()
  {
    QVERIFY(!AddToTvFacts::For({}, 1000));
    // Three fields are too few, so no facts are given.
    QVERIFY(!AddToTvFacts::For({"1", "x", "0"}, 1000));
  }
};

QUOR_TEST_MAIN(tst_AddToTvFacts)
#include "tst_AddToTvFacts.moc"
