// The HTML character references the preview pages use, as tables built
// once and numbers read by hand.
#include "title/SubsPreviewEntities.h"

#include <QHash>

#include <iterator>

namespace SubsPreviewEntities {
namespace {

// One named reference of kOthers. Every code in the table lies below U+FFFF, so char16_t holds it.
struct Entity
{
  const char *name;
  char16_t code;
};

// The names of U+00A0 to U+00FF, in the order of their characters.
constexpr const char *kLatin1[] = {
  "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
  "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
  "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
  "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
  "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
  "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
  "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
  "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
// There are 96 names, one for each character from U+00A0 to U+00FF. The name at index i stands for
// 0xA0 + i, so reordering the list changes every meaning after the change.
static_assert(std::size(kLatin1) == 0x100 - 0xA0);

// Name lookups are case-sensitive, so each upper-case spelling that pages use needs its own entry.
constexpr Entity kOthers[] = {
  // Markup characters, with the upper-case forms pages still use.
  {"quot", 34}, {"amp", 38}, {"apos", 39}, {"lt", 60}, {"gt", 62},
  {"QUOT", 34}, {"AMP", 38}, {"LT", 60}, {"GT", 62}, {"percnt", 37},
  // Latin Extended and spacing modifiers.
  {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376}, {"fnof", 402},
  {"circ", 710}, {"tilde", 732},
  // Greek.
  {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917}, {"Zeta", 918},
  {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922}, {"Lambda", 923}, {"Mu", 924},
  {"Nu", 925}, {"Xi", 926}, {"Omicron", 927}, {"Pi", 928}, {"Rho", 929}, {"Sigma", 931},
  {"Tau", 932}, {"Upsilon", 933}, {"Phi", 934}, {"Chi", 935}, {"Psi", 936}, {"Omega", 937},
  {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948}, {"epsilon", 949}, {"zeta", 950},
  {"eta", 951}, {"theta", 952}, {"iota", 953}, {"kappa", 954}, {"lambda", 955}, {"mu", 956},
  {"nu", 957}, {"xi", 958}, {"omicron", 959}, {"pi", 960}, {"rho", 961}, {"sigmaf", 962},
  {"sigma", 963}, {"tau", 964}, {"upsilon", 965}, {"phi", 966}, {"chi", 967}, {"psi", 968},
  {"omega", 969}, {"thetasym", 977}, {"upsih", 978}, {"piv", 982},
  // General punctuation.
  {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206},
  {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218},
  {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226},
  {"hellip", 8230}, {"permil", 8240}, {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249},
  {"rsaquo", 8250}, {"oline", 8254}, {"frasl", 8260}, {"euro", 8364},
  // Letter-like symbols and arrows.
  {"image", 8465}, {"weierp", 8472}, {"real", 8476}, {"trade", 8482}, {"alefsym", 8501},
  {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595}, {"harr", 8596}, {"crarr", 8629},
  {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660},
  // Mathematical operators.
  {"forall", 8704}, {"part", 8706}, {"exist", 8707}, {"empty", 8709}, {"nabla", 8711}, {"isin", 8712},
  {"notin", 8713}, {"ni", 8715}, {"prod", 8719}, {"sum", 8721}, {"minus", 8722}, {"lowast", 8727},
  {"radic", 8730}, {"prop", 8733}, {"infin", 8734}, {"ang", 8736}, {"and", 8743}, {"or", 8744},
  {"cap", 8745}, {"cup", 8746}, {"int", 8747}, {"there4", 8756}, {"sim", 8764}, {"cong", 8773},
  {"asymp", 8776}, {"ne", 8800}, {"equiv", 8801}, {"le", 8804}, {"ge", 8805}, {"sub", 8834},
  {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839}, {"oplus", 8853}, {"otimes", 8855},
  {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968}, {"rceil", 8969}, {"lfloor", 8970},
  {"rfloor", 8971}, {"lang", 9001}, {"rang", 9002},
  // Shapes and card suits.
  {"loz", 9674}, {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829}, {"diams", 9830}};

// Numbers 128 to 159 name the characters that Windows-1252 has at those
// bytes, as pages written in that encoding mean them; its five unused bytes
// stand for themselves.
constexpr char16_t kWindows1252High[] = {
  0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
  0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// There are 32 entries, for the numbers 0x80 to 0x9F, in order.
static_assert(std::size(kWindows1252High) == 0xA0 - 0x80);

// Built once, on whichever thread asks first; read-only afterwards.
const QHash<QString, char16_t> &names()
{
  // The lambda runs once, when the function-local static is first initialised, and the language
  // makes that initialisation thread-safe.
  static const QHash<QString, char16_t> table = [] {
    QHash<QString, char16_t> built;
    // Index 9, "copy", maps to 0xA9.
    for (std::size_t i = 0; i < std::size(kLatin1); ++i)
      built.insert(QString::fromLatin1(kLatin1[i]), char16_t(0xA0 + i));
    for (const Entity &entity : kOthers)
      built.insert(QString::fromLatin1(entity.name), entity.code);
    return built;
  }();
  return table;
}

// Reads the part after '#': decimal digits, or hexadecimal ones after an 'x' or 'X'. Malformed
// input gives an empty string.
QString numeric(QStringView digits)
{
  int base = 10;
  if (digits.startsWith(u'x') || digits.startsWith(u'X')) {
    base = 16;
    digits = digits.mid(1);
  }
  // "#;" and "#x;" leave no digits and give an empty result. Eight digits at most keep the value
  // inside uint even for "xFFFFFFFF".
  if (digits.isEmpty() || digits.size() > 8)
    return QString();
  // Only ASCII digits pass, plus a to f and A to F in base 16. A sign, a blank or any other
  // character rejects the whole reference.
  for (const QChar c : digits) {
    const bool digit = c >= u'0' && c <= u'9';
    const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!digit && !(base == 16 && hexLetter))
      return QString();
  }
  bool ok = false;
  const uint value = digits.toUInt(&ok, base);
  if (!ok)
    return QString();
  // Zero, surrogate halves (0xD800 to 0xDFFF) and anything above 0x10FFFF become U+FFFD. For
  // example, "x110000" and "55296" both give U+FFFD.
  const bool scalar = value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  char32_t code = scalar ? char32_t(value) : U'\uFFFD';
  // This runs after the scalar check and overrides it. "150" reads entry 150 - 128 = 22 of the
  // table.
  if (value >= 0x80 && value < 0xA0)
    code = kWindows1252High[value - 0x80];
  // A code above U+FFFF becomes a surrogate pair, so the result holds two QChars.
  return QString::fromUcs4(&code, 1);
}

} // namespace

QString Decode(QStringView reference)
{
  // A leading '#' marks a numeric reference; everything else is looked up by name.
  if (reference.startsWith(u'#'))
    return numeric(reference.mid(1));
  // Empty names and names longer than kMaxNameLength are rejected before any string is built for
  // the lookup.
  if (reference.isEmpty() || reference.size() > kMaxNameLength)
    return QString();
  const auto found = names().constFind(reference.toString());
  // An unknown name gives an empty string. Every known code is non-zero, so an empty result always
  // means "not found".
  return found == names().constEnd() ? QString() : QString(QChar(*found));
}

} // namespace SubsPreviewEntities
