// The localized texts: English defaults, the Qt translation files behind them
// and lookups from several threads.
#include "common/TestMain.h"

#include "TranslationFixture.h"
#include "i18n/Loc.h"

#include <QtConcurrent>

using Getter = QString (*)(const QString &);
// Registering the function pointer type lets the data slots use a getter as a column. Each getter
// takes a language code, and an empty code means the interface language.
Q_DECLARE_METATYPE(Getter)

class TestLoc : public QObject
{
  Q_OBJECT

  QTemporaryDir translations;

private slots:
  void initTestCase();
  // Slots run in declaration order. Keeping this one directly after initTestCase makes its threads
  // the first lookups of the program.
  void lookupsFromManyThreads();
  void englishDefaults_data();
  void englishDefaults();
  void translatedLanguage_data();
  void translatedLanguage();
};

void TestLoc::initTestCase()
{
  QVERIFY(translations.isValid());
  QVERIFY(TranslationFixture::install(translations));
}

// Runs first, so that the threads race to decide the interface language and
// to load the French translation.
void TestLoc::lookupsFromManyThreads()
{
  // The loop makes 400 calls, numbered 0 to 399 by std::iota.
  QList<int> calls(400);
  std::iota(calls.begin(), calls.end(), 0);
  // blockingMapped spreads the calls over the thread pool but returns the results in input order.
  // Index i in texts therefore matches call i.
  const QStringList texts = QtConcurrent::blockingMapped(calls, [](int i) {
    // Odd calls ask explicitly for French. Even calls pass an empty code and so get the interface
    // language, which is English here.
    return i % 2 ? Loc::kGenRelaunch(QStringLiteral("fr")) : Loc::kGenDropVideosHere(QString());
  });
  for (int i = 0; i < texts.size(); ++i)
    QCOMPARE(texts.at(i), i % 2 ? u"Relancer"_qs : u"Drop Videos Here"_qs);
}

void TestLoc::englishDefaults_data()
{
  QTest::addColumn<Getter>("getter");
  QTest::addColumn<QString>("english");

  const struct { const char *name; Getter getter; const char *english; } rows[] = {
    {"Gen", Loc::kGenDropVideosHere, "Drop Videos Here"},
    {"Gen lower case", Loc::kGenOr, "or"},
    {"Gen apostrophe", Loc::kGenDontQuit, "Don't Quit"},
    {"Gen punctuation", Loc::kGenNoNotNow, "No, not now."},
    {"Gen placeholders", Loc::kGenVersionInfo,
     "You are currently using Version {current_version}. Version {new_version} is available."},
    {"Gen placeholder", Loc::kGenThereWasAnErrorSavingFile, "There was an Error saving file: {filename}"},
    {"Menu singular", Loc::kMenuCheckForUpdates, "Check For Update"},
    {"Title", Loc::kTitleManualSearchByImdb, "Manual Search by IMDb ID"},
    {"Prefs lower case", Loc::kPrefsGenShowFancyColors, "Show Fancy colors"},
    {"Prefs apostrophe", Loc::kPrefsSavingHearingImpairedDontSave, "Don't Save Hearing Impaired Subtitles"},
    {"Prefs last", Loc::kPrefsSavingIgnoreVidsWithSubs, "Ignore Videos that have Subtitle Files already"},
    {"Help no full stop", Loc::kHelpStartVideoPlayerInForeground, "Start your Default Video Player in the foreground"},
    {"Help", Loc::kHelpNeedsRelaunch, "Quorlight needs to Relaunch for this change to take effect."},
    {"Watch", Loc::kWatchSelectWatchfolder, "Select Watch Folder"},
    {"QuickLook", Loc::kQuickLook, "Quick Look"},
    {"Meta", Loc::kMetaImdbVotes, "Votes"},
    {"Sts no final period", Loc::kStsQueuedWaitingToBeProcessed, "Queued. Waiting to be Processed"},
    {"Sts shared English", Loc::kStsCancelled, "Cancelled"},
    {"Error as written", Loc::kErrorSubtitleFormatNotSupported, "Subtitle Format Not Support"},
    {"Upld shared English", Loc::kUpldCancelled, "Cancelled"},
    {"Upld", Loc::kUpldNewSubtitleWaitingForApproval, "New Subtitle. Waiting for your Verification and Approval."},
    {"AddToI placeholder", Loc::kAddToIEveryXMinutes, "Every {minutes} Minutes"},
    {"Sync", Loc::kSyncCouldntFindABetterPosition, "Couldn't find a Better Position"},
    {"Search", Loc::kSearchExample, "e.g.: 'The Flash S02E10' or Drop a Video File Here"},
    {"ManSearch", Loc::kManSearchSmartSearch, "Smart Search"},
  };
  for (const auto &row : rows)
    QTest::newRow(row.name) << row.getter << QString::fromLatin1(row.english);
}

// The test runs in an English interface, German has no translation file and
// "xx" is no interface language: every one gives the English default exactly.
void TestLoc::englishDefaults()
{
  QFETCH(Getter, getter);
  QFETCH(QString, english);

  QCOMPARE(getter(QString()), english);
  QCOMPARE(getter(QStringLiteral("en")), english);
  QCOMPARE(getter(QStringLiteral("de")), english);
  QCOMPARE(getter(QStringLiteral("xx")), english);
}

void TestLoc::translatedLanguage_data()
{
  QTest::addColumn<Getter>("getter");
  QTest::addColumn<QString>("french");
  QTest::addColumn<QString>("english");

  // The cast makes the value exactly the column's Getter type. The rows table gets this from its
  // struct field instead.
  QTest::newRow("translated") << Getter(Loc::kGenRelaunch) << u"Relancer"_qs << u"Relaunch"_qs;
  QTest::newRow("placeholder kept") << Getter(Loc::kAddToIEveryXMinutes)
                                    << u"Toutes les {minutes} minutes"_qs << u"Every {minutes} Minutes"_qs;
  // Two keys with one English text are translated apart.
  QTest::newRow("Sts Cancelled") << Getter(Loc::kStsCancelled) << u"Annulé"_qs << u"Cancelled"_qs;
  // "Upld" has no French text for this key, so its French lookup gives the English default.
  QTest::newRow("Upld Cancelled untranslated") << Getter(Loc::kUpldCancelled) << u"Cancelled"_qs << u"Cancelled"_qs;
  QTest::newRow("unfinished entry") << Getter(Loc::kGenCancel) << u"Cancel"_qs << u"Cancel"_qs;
  // Asking for French, where this key has no entry, still gives the English text.
  QTest::newRow("key missing from the file") << Getter(Loc::kGenOK) << u"OK"_qs << u"OK"_qs;
}

// The relaunch question shows a text in the interface language and in the
// picked one: each lookup takes its own language's file.
void TestLoc::translatedLanguage()
{
  QFETCH(Getter, getter);
  QFETCH(QString, french);
  QFETCH(QString, english);

  // Only "fr" reaches a translation file. An empty code uses the English interface, and "de" has
  // no file, so both return the English text.
  QCOMPARE(getter(QStringLiteral("fr")), french);
  QCOMPARE(getter(QString()), english);
  QCOMPARE(getter(QStringLiteral("de")), english);
}

QUOR_TEST_MAIN(TestLoc)
#include "tst_loc.moc"
