/*
 * Maps each encoding key to an ICU converter name through a constant table, and builds two lists
 * from it: every entry in table order, and the offered entries sorted by key. Both lists are built
 * once, on first call, and hold pointers into the static table, so the pointers stay valid for the
 * whole run. find looks keys up without regard to case. label joins displayName, which splits the
 * key into words, with internetName, which gives the fixed text or else ICU's name for the
 * character set.
 */
#include "util/EncodingCatalogue.h"

#include "util/IcuCodec.h"

#include <algorithm>
#include <cstring>

namespace EncodingCatalogue {
namespace {

// Keys whose character set ICU does not ship carry no converter: they are
// never valid and convert to the empty text.
constexpr Entry kTable[] = {
  // Unicode and ASCII
  {"UTF8", "UTF-8", true, nullptr},
  {"ASCII", "US-ASCII", true, nullptr},
  // ISO 8859
  {"ISOLatin1", "ISO-8859-1", true, nullptr},
  {"ISOLatin2", "ISO-8859-2", true, nullptr},
  {"ISOLatin3", "ISO-8859-3", true, nullptr},
  {"ISOLatin4", "ISO-8859-4", true, nullptr},
  {"ISOLatinCyrillic", "ISO-8859-5", true, nullptr},
  {"ISOLatinArabic", "ISO-8859-6", true, nullptr},
  {"ISOLatinGreek", "ISO-8859-7", true, nullptr},
  {"ISOLatinHebrew", "ISO-8859-8", true, nullptr},
  {"ISOLatin5", "ISO-8859-9", true, nullptr},
  {"ISOLatin6", "ISO-8859-10", true, nullptr},
  {"ISOLatin7", "ISO-8859-13", true, nullptr},
  {"ISOLatin8", "ISO-8859-14", true, nullptr},
  {"ISOLatin9", "ISO-8859-15", true, nullptr},
  // Windows code pages
  {"WindowsLatin1", "windows-1252", true, nullptr},
  {"WindowsANSI", "windows-1252", true, nullptr},
  {"WindowsLatin2", "windows-1250", true, nullptr},
  {"WindowsCyrillic", "windows-1251", true, nullptr},
  {"WindowsGreek", "windows-1253", true, nullptr},
  {"WindowsLatin5", "windows-1254", true, nullptr},
  {"WindowsHebrew", "windows-1255", true, nullptr},
  {"WindowsArabic", "windows-1256", true, nullptr},
  {"WindowsBalticRim", "windows-1257", true, nullptr},
  {"WindowsVietnamese", "windows-1258", true, nullptr},
  {"WindowsKoreanJohab", nullptr, true, nullptr},
  // DOS code pages
  {"DOSLatinUS", "IBM437", false, nullptr},
  {"DOSGreek", "ibm-737", false, nullptr},
  {"DOSBalticRim", "IBM775", false, nullptr},
  {"DOSLatin1", "IBM850", false, nullptr},
  {"DOSGreek1", "IBM851", false, nullptr},
  {"DOSLatin2", "IBM852", false, nullptr},
  {"DOSCyrillic", "IBM855", false, nullptr},
  {"DOSTurkish", "IBM857", false, nullptr},
  {"DOSPortuguese", "IBM860", false, nullptr},
  {"DOSIcelandic", "IBM861", false, nullptr},
  {"DOSHebrew", "IBM862", false, nullptr},
  {"DOSCanadianFrench", "IBM863", false, nullptr},
  {"DOSArabic", "IBM864", false, nullptr},
  {"DOSNordic", "IBM865", false, nullptr},
  {"DOSRussian", "IBM866", false, nullptr},
  {"DOSGreek2", "IBM869", false, nullptr},
  {"DOSThai", "windows-874", true, nullptr},
  {"DOSJapanese", "windows-31j", false, nullptr},
  {"DOSChineseSimplif", "windows-936", true, nullptr},
  {"DOSKorean", "windows-949", true, nullptr},
  {"DOSChineseTrad", "windows-950", true, nullptr},
  // Other
  {"ShiftJIS", "Shift_JIS", true, nullptr},
  {"KOI8_R", "KOI8-R", true, nullptr},
  // Classic Macintosh
  {"MacRoman", "macintosh", true, "Mac OS Roman"},
  {"MacJapanese", nullptr, true, nullptr},
  {"MacChineseTrad", nullptr, true, nullptr},
  {"MacKorean", nullptr, true, nullptr},
  {"MacArabic", nullptr, true, nullptr},
  {"MacHebrew", nullptr, true, nullptr},
  {"MacGreek", "x-mac-greek", true, nullptr},
  {"MacCyrillic", "x-mac-cyrillic", true, "Mac OS Cyrillic"},
  {"MacDevanagari", nullptr, true, nullptr},
  {"MacGurmukhi", nullptr, true, nullptr},
  {"MacGujarati", nullptr, true, nullptr},
  {"MacOriya", nullptr, true, nullptr},
  {"MacBengali", nullptr, true, nullptr},
  {"MacTamil", nullptr, true, nullptr},
  {"MacTelugu", nullptr, true, nullptr},
  {"MacKannada", nullptr, true, nullptr},
  {"MacMalayalam", nullptr, true, nullptr},
  {"MacSinhalese", nullptr, true, nullptr},
  {"MacBurmese", nullptr, true, nullptr},
  {"MacKhmer", nullptr, true, nullptr},
  {"MacThai", nullptr, true, nullptr},
  {"MacLaotian", nullptr, true, nullptr},
  {"MacGeorgian", nullptr, true, nullptr},
  {"MacArmenian", nullptr, true, nullptr},
  {"MacChineseSimp", nullptr, true, nullptr},
  {"MacTibetan", nullptr, true, nullptr},
  {"MacMongolian", nullptr, true, nullptr},
  {"MacEthiopic", nullptr, true, nullptr},
  {"MacCentralEurRoman", "x-mac-centraleurroman", true, nullptr},
  {"MacVietnamese", nullptr, true, nullptr},
  {"MacExtArabic", nullptr, true, nullptr},
  {"MacSymbol", nullptr, true, nullptr},
  {"MacDingbats", nullptr, true, nullptr},
  {"MacTurkish", "x-mac-turkish", true, nullptr},
  {"MacCroatian", nullptr, true, nullptr},
  {"MacIcelandic", nullptr, true, nullptr},
  {"MacRomanian", nullptr, true, nullptr},
  {"MacCeltic", nullptr, true, nullptr},
  {"MacGaelic", nullptr, true, nullptr},
  {"MacRomanLatin1", nullptr, true, nullptr},
};

// Only ASCII capitals and digits count as marked, so lower-case letters, '_' and any non-ASCII
// character are unmarked.
bool isMarked(QChar c)
{
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

} // namespace

// The list is built once, on first use, and every caller shares the same list.
const QList<const Entry *> &all()
{
  static const QList<const Entry *> list = [] {
    QList<const Entry *> l;
    for (const Entry &e : kTable)
      l.append(&e);
    return l;
  }();
  return list;
}

// Keys are compared as bytes with strcmp, not case-insensitively. Digits sort before capitals, so
// "ISOLatin9" comes before "ISOLatinArabic" ('9' is 0x39 and 'A' is 0x41), and "KOI8_R" comes
// before "MacRoman".
const QList<const Entry *> &offered()
{
  static const QList<const Entry *> list = [] {
    QList<const Entry *> l;
    for (const Entry *e : all())
      if (e->offered)
        l.append(e);
    std::sort(l.begin(), l.end(),
              [](const Entry *a, const Entry *b) { return std::strcmp(a->key, b->key) < 0; });
    return l;
  }();
  return list;
}

// An empty key returns nullptr without a scan. Otherwise this is a linear scan in which the first
// match wins, so "utf8" finds the "UTF8" entry.
const Entry *find(QStringView key)
{
  if (key.isEmpty())
    return nullptr;
  for (const Entry &e : kTable)
    if (key.compare(QLatin1StringView(e.key), Qt::CaseInsensitive) == 0)
      return &e;
  return nullptr;
}

// A null converter answers false without calling ICU. Otherwise each call opens a temporary ICU
// converter and closes it again.
bool hasConverter(const Entry &entry)
{
  return entry.converter && IcuCodec::available(entry.converter);
}

// Puts a space before each marked character whose predecessor is unmarked. In "DOSChineseSimplif"
// the 'S' of "Simplif" follows 'e', so the loop gives "DOSChinese Simplif", and the prefix step
// below turns this into "DOS Chinese Simplif".
QString displayName(QStringView key)
{
  QString out;
  out.reserve(key.size() + 4);
  for (qsizetype i = 0; i < key.size(); ++i) {
    // The first character counts as having a marked predecessor.
    if (i > 0 && isMarked(key[i]) && !isMarked(key[i - 1]))
      out += QLatin1Char(' ');
    out += key[i];
  }
  // The first three characters of such a key are all marked, so the loop copied them without
  // spaces and index 3 is still the character after the prefix. For example, "ISOLatin 1" becomes
  // "ISO Latin 1".
  if (key.startsWith(u"DOS") || key.startsWith(u"ISO"))
    out.insert(3, QLatin1Char(' '));
  return out;
}

// For an entry with neither a fixed name nor a converter, such as "WindowsKoreanJohab", this
// returns an empty string, so its label ends in "()".
QString internetName(const Entry &entry)
{
  if (entry.fixedInternetName)
    return QString::fromLatin1(entry.fixedInternetName);
  return IcuCodec::internetName(entry.converter);
}

QString label(const Entry &entry)
{
  const QString key = QString::fromLatin1(entry.key);
  return displayName(key) + QLatin1String(" (") + internetName(entry) + QLatin1Char(')');
}

} // namespace EncodingCatalogue
