// The language set-up: catalogue, lookup tables, interface and system
// language, default search languages and default encodings. The test runs as
// a user who chose French as the interface language on a Norwegian system.
#include "common/TestMain.h"

#include "TranslationFixture.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "state/records/structLanguages.h"
#include "i18n/AppLanguage.h"
#include "i18n/LangCatalogue.h"
#include "i18n/LangTables.h"
#include "i18n/Loc.h"
#include "mock/PreferencesStoreFake.h"

// Each slot checks what the single InitLanguages call in initTestCase built. translations must
// live as long as the test object, because install points QUORLIGHT_TRANSLATIONS at its path.
class TestLanguages : public QObject
{
  Q_OBJECT

  QTemporaryDir translations;
  // initTestCase hands the KxPrefs it creates this store's address, so the "AppleLanguages" list
  // saved there is kept here.
  PreferencesStoreFake store;

private slots:
  // QtTest runs these slots in the order they are declared. builtOnce sits after catalogue and
  // clears the search defaults only briefly, so the later slots still read the tables as
  // initTestCase built them.
  void initTestCase();
  void catalogue();
  void builtOnce();
  void undeterminedLanguage();
  void lookupTables_data();
  void lookupTables();
  void interfaceLanguage();
  void interfaceLanguageOfPreferredList_data();
  void interfaceLanguageOfPreferredList();
  void defaultEncodings_data();
  void defaultEncodings();
};

// The order of steps matters. The French file, the Norwegian locale and the French preference must
// all be in place before InitLanguages builds the tables, which read all three.
void TestLanguages::initTestCase()
{
  QVERIFY(translations.isValid());
  // This must come before the first French lookup, because undeterminedLanguage expects the French
  // name to be built into the catalogue.
  QVERIFY(TranslationFixture::install(translations));
  // Bokmål is set rather than plain Norwegian, so interfaceLanguage can show that the system
  // language stays "nb" and is not turned into the catalogue's "no".
  QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  Globals::oGlbPrefs = std::make_shared<KxPrefs>(true, &store);
  Globals::oGlbPrefs->SaveKey(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("fr")});

  // This is the only intended build. builtOnce checks that a second call leaves these results
  // alone.
  LangCatalogue::InitLanguages();
}

void TestLanguages::catalogue()
{
  const auto &langs = Globals::oGlbSupportedLangs;
  // There are 72 rows, one per language. Index 69 is the undetermined row, with two rows after it
  // and "vie" last.
  QCOMPARE(langs.size(), 72);
  QCOMPARE(Globals::sGlbAppLangsSupported,
           QString("br nl en et fi fr de hi hu id it no pl pt pb ro sk sl es tr").split(' '));

  QCOMPARE(langs.first()->sLang639_2, u"afr"_qs);
  QCOMPARE(langs.first()->sLang639_1, u"af"_qs);
  QCOMPARE(langs.last()->sLang639_2, u"vie"_qs);
  QCOMPARE(langs.at(69)->sLang639_2, u"und"_qs);
  QCOMPARE(langs.at(69)->sLang639_1, u"xx"_qs);

  QSet<QString> codes2, codes1;
  QStringList zho;
  for (const auto &lang : langs) {
    // All five text fields of every row must be non-empty. A failure names the row by its 639-2
    // code.
    for (const QString *field : {&lang->sLang639_2, &lang->sLang639_1, &lang->sLangName,
                                 &lang->sLang639_2T, &lang->sLangNameNative})
      QVERIFY2(!field->isEmpty(), qPrintable(lang->sLang639_2));
    codes2 << lang->sLang639_2;
    codes1 << lang->sLang639_1;
    if (lang->sLang639_2T == u"zho")
      zho << lang->sLang639_2;
  }
  // Both sets reach 72, the row count, only if no two rows share a 639-2 or a 639-1 code.
  QCOMPARE(codes2.size(), 72);
  QCOMPARE(codes1.size(), 72);
  // Three rows share the 639-2T code "zho" and are told apart only by their 639-2 codes, listed in
  // row order.
  QCOMPARE(zho, QStringList({"chi", "zht", "zhe"}));

  // Interface codes follow the order of their rows.
  qsizetype lastRow = -1;
  for (const QString &code : Globals::sGlbAppLangsSupported) {
    // This finds the first row whose 639-1 code equals the interface code.
    const auto it = std::find_if(langs.begin(), langs.end(), [&](const auto &l) { return l->sLang639_1 == code; });
    // The check needs a row for every interface code, and each row must come strictly after the
    // previous code's row. For example, "nl" must sit below "br".
    QVERIFY2(it != langs.end() && it - langs.begin() > lastRow, qPrintable(code));
    lastRow = it - langs.begin();
  }

  // Serbian's own name begins with a Latin C, then five Cyrillic letters.
  const QString serbian = Globals::dicGlbSupportedLangs639_1ToNameNative.value(u"sr"_qs);
  QCOMPARE(serbian, QString::fromUtf8("Cрпски"));
  // The check compares code units, because a Cyrillic letter in place of the Latin C would look
  // the same when printed.
  QCOMPARE(serbian.at(0).unicode(), 0x0043);
  QCOMPARE(serbian.at(1).unicode(), 0x0440);
}

void TestLanguages::builtOnce()
{
  // This keeps the first row's pointer. Comparing it after the second call shows the rows are the
  // same objects, not rebuilt copies.
  const auto first = Globals::oGlbSupportedLangs.first();
  const QStringList searchLangsDefault = Globals::sGlbSearchLangsDefault;
  // After clearing, a rebuild would refill the list, so an empty list afterwards proves the tables
  // were left alone.
  Globals::sGlbSearchLangsDefault.clear();

  LangCatalogue::InitLanguages();

  QCOMPARE(Globals::oGlbSupportedLangs.size(), 72);
  QCOMPARE(Globals::oGlbSupportedLangs.first(), first);
  QCOMPARE(Globals::sGlbAppLangsSupported.size(), 20);
  QVERIFY(Globals::sGlbSearchLangsDefault.isEmpty()); // the tables were not built again
  // The saved list is restored because interfaceLanguage, which runs later, expects "fre" and
  // "eng".
  Globals::sGlbSearchLangsDefault = searchLangsDefault;
}

// The undetermined language is named in the interface language in force when
// the catalogue is built.
void TestLanguages::undeterminedLanguage()
{
  // With no language argument, the text comes in the interface language, which is French here.
  QCOMPARE(Loc::kGenUnknown(), u"Inconnu"_qs);
  const auto und = Globals::oGlbSupportedLangs.at(69);
  QCOMPARE(und->sLangName, u"Inconnu"_qs);
  QCOMPARE(und->sLangNameNative, u"Inconnu"_qs);
  QCOMPARE(Globals::dicGlbSupportedLangs639_2ToName.value(u"und"_qs), u"Inconnu"_qs);
  QCOMPARE(Globals::dicGlbSupportedLangs639_1ToName.value(u"xx"_qs), u"Inconnu"_qs);
}

void TestLanguages::lookupTables_data()
{
  QTest::addColumn<QString>("code1");
  QTest::addColumn<QString>("code2");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("native");

  QTest::newRow("German") << "de" << "ger" << "German" << "Deutsch";
  QTest::newRow("Norwegian") << "no" << "nor" << "Norwegian" << "Norsk";
  QTest::newRow("Brazilian") << "pb" << "pob" << "Portuguese (Br)" << QString::fromUtf8("Português (Br)");
  // The key is the 639-1 code "zt", not the 639-2T "zho" that this row shares with two others.
  QTest::newRow("Traditional Chinese") << "zt" << "zht" << "Chinese (Traditional)" << QString::fromUtf8("官話");
  QTest::newRow("Chinese Bilingual") << "ze" << "zhe" << "Chinese Bilingual" << QString::fromUtf8("双语");
  // Montenegrin's own name is stored in its English form.
  QTest::newRow("Montenegrin") << "me" << "mne" << "Montenegrin" << "Montenegrin";
  QTest::newRow("Greek") << "el" << "ell" << "Greek" << QString::fromUtf8("Ελληνικά");
}

void TestLanguages::lookupTables()
{
  QFETCH(QString, code1);
  QFETCH(QString, code2);
  QFETCH(QString, name);
  QFETCH(QString, native);

  QCOMPARE(Globals::dicGlbSupportedLangs639_1ToName.value(code1), name);
  QCOMPARE(Globals::dicGlbSupportedLangs639_1ToNameNative.value(code1), native);
  QCOMPARE(Globals::dicGlbSupportedLangs639_1To639_2.value(code1), code2);
  QCOMPARE(Globals::dicGlbSupportedLangs639_2ToName.value(code2), name);
  // Each of the four dictionaries has exactly one entry per row. A clash between codes would
  // shrink one of them below 72.
  for (const auto *dic : {&Globals::dicGlbSupportedLangs639_1ToName, &Globals::dicGlbSupportedLangs639_1ToNameNative,
                          &Globals::dicGlbSupportedLangs639_1To639_2, &Globals::dicGlbSupportedLangs639_2ToName})
    QCOMPARE(dic->size(), 72);
  // Norwegian is keyed by "no", so the system language "nb" has no row of its own.
  QVERIFY(!Globals::dicGlbSupportedLangs639_1ToName.contains(u"nb"_qs));
}

// The preference "AppleLanguages" names the interface language; the system
// language is the locale's, with no Norwegian rule applied.
void TestLanguages::interfaceLanguage()
{
  QCOMPARE(Globals::sGlbLanguageApp, u"fr"_qs);
  QCOMPARE(Globals::sGlbSearchLangsDefault, QStringList({"fre", "eng"}));
  QCOMPARE(Globals::sGlbLanguageSystem, u"nb"_qs);
  QCOMPARE(Loc::kGenRelaunch(), u"Relancer"_qs);
  // An explicit code overrides the interface language for that one lookup.
  QCOMPARE(Loc::kGenRelaunch(u"en"_qs), u"Relaunch"_qs);
}

void TestLanguages::interfaceLanguageOfPreferredList_data()
{
  QTest::addColumn<QStringList>("preferred");
  QTest::addColumn<QString>("appLanguage");
  QTest::addColumn<QStringList>("searchLangs");

  // Empty parts are skipped, so the helper splits the literal on spaces into a list of codes.
  const auto list = [](const char *s) { return QString::fromLatin1(s).split(' ', Qt::SkipEmptyParts); };
  QTest::newRow("English") << list("en-GB de") << "en" << list("eng");
  QTest::newRow("German") << list("de-DE en") << "de" << list("ger eng");
  // Bokmål maps to the catalogue's "no", while Brazil's "pt-BR" gives "pt". Only the literal code
  // "pb" gives "pb".
  QTest::newRow("Bokmal is Norwegian") << list("nb-NO") << "no" << list("nor eng");
  QTest::newRow("Brazil speaks pt") << list("pt-BR") << "pt" << list("por eng");
  QTest::newRow("service's own Brazilian") << list("pb") << "pb" << list("pob eng");
  QTest::newRow("Traditional Chinese") << list("zh-Hant-TW") << "zh" << list("chi eng");
  // The first preferred entry wins even when it has no catalogue row, and "fr" is never reached.
  // Its search list then falls back to "eng" alone.
  QTest::newRow("no catalogue row") << list("gd-GB fr") << "gd" << list("eng");
  QTest::newRow("C locale") << list("C") << "en" << list("eng");
  QTest::newRow("empty list") << QStringList() << "en" << list("eng");
}

void TestLanguages::interfaceLanguageOfPreferredList()
{
  QFETCH(QStringList, preferred);
  QFETCH(QString, appLanguage);
  QFETCH(QStringList, searchLangs);

  QCOMPARE(AppLanguage::FromPreferred(preferred), appLanguage);
  // The result is the language's 639-2 code followed by "eng". For "en", "eng" appears once, not
  // twice.
  QCOMPARE(LangTables::SearchLangsDefault(appLanguage), searchLangs);
}

void TestLanguages::defaultEncodings_data()
{
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("encodings");

  // Encodings are given as a comma-separated list in order of preference.
  QTest::newRow("Czech, two in order") << "cs" << "WindowsLatin2,ISOLatin2";
  QTest::newRow("Serbian, two scripts") << "sr" << "WindowsLatin2,WindowsCyrillic";
  QTest::newRow("Portuguese") << "pt" << "WindowsLatin1";
  QTest::newRow("Brazilian differs") << "pb" << "ISOLatin1";
  // The mapping's keys are not limited to catalogue codes, since "fo" has no row but still has an
  // entry.
  QTest::newRow("Faroese, no catalogue row") << "fo" << "WindowsLatin1";
  QTest::newRow("Korean") << "ko" << "DOSKorean";
  QTest::newRow("Traditional Chinese") << "zt" << "DOSChineseTrad";
  QTest::newRow("Hindi has none") << "hi" << QString();
  QTest::newRow("undetermined has none") << "xx" << QString();
}

void TestLanguages::defaultEncodings()
{
  QFETCH(QString, code);
  QFETCH(QString, encodings);

  // There are 55 entries against 72 catalogue rows, so some languages, such as Hindi and the
  // undetermined one, have no entry.
  QCOMPARE(Globals::dicGlbSupportedLangsDefaultsMapping.size(), 55);
  // value() returns an empty string for a missing key. This line therefore separates "no entry"
  // from "entry with an empty value".
  QCOMPARE(Globals::dicGlbSupportedLangsDefaultsMapping.contains(code), !encodings.isEmpty());
  QCOMPARE(Globals::dicGlbSupportedLangsDefaultsMapping.value(code), encodings);
}

QUOR_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"
