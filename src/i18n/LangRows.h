// The rows of the language catalogue as plain data: the application's
// catalogue (LangCatalogue) and the stand-in service helper, which knows the
// same subtitle languages, read this one table.
#pragma once

namespace LangCatalogue {

// One language. Both three-letter codes, the two-letter code as the service
// names it, the English name and the language's own name (UTF-8).
struct Row
{
  const char *lang639_2;  // unique; most rows the bibliographic ISO 639-2 code
  const char *lang639_1;  // unique; the service's two-letter code
  const char *name;       // null for the undetermined language
  const char *lang639_2T; // ISO 639-2 terminology code, shared by a few rows
  const char *nameNative; // null for the undetermined language
  bool isInterface;       // the interface can be shown in this language
};

// The 72 languages, alphabetical by English name (Tagalog after Telugu).
inline constexpr Row kRows[] = {
  {"afr", "af", "Afrikaans", "afr", "Afrikaans", false},
  {"alb", "sq", "Albanian", "sqi", "Shqip", false},
  {"ara", "ar", "Arabic", "ara", "العربية", false},
  {"arm", "hy", "Armenian", "hye", "Հայերեն", false},
  {"baq", "eu", "Basque", "eus", "Euskara", false},
  {"bel", "be", "Belarusian", "bel", "Беларуская", false},
  {"ben", "bn", "Bengali", "ben", "বাংলা", false},
  {"bos", "bs", "Bosnian", "bos", "Bosanski", false},
  {"bre", "br", "Breton", "bre", "Brezhoneg", true},
  {"bul", "bg", "Bulgarian", "bul", "български", false},
  {"bur", "my", "Burmese", "mya", "ဗမာစာ", false},
  {"cat", "ca", "Catalan", "cat", "Català", false},
  {"chi", "zh", "Chinese (Simplified)", "zho", "中文", false},
  {"zht", "zt", "Chinese (Traditional)", "zho", "官話", false},
  {"zhe", "ze", "Chinese Bilingual", "zho", "双语", false},
  {"hrv", "hr", "Croatian", "hrv", "Hrvatski", false},
  {"cze", "cs", "Czech", "ces", "Čeština", false},
  {"dan", "da", "Danish", "dan", "Dansk", false},
  {"dut", "nl", "Dutch", "nld", "Nederlands", true},
  {"eng", "en", "English", "eng", "English", true},
  {"epo", "eo", "Esperanto", "epo", "Esperanto", false},
  {"est", "et", "Estonian", "est", "Eesti", true},
  {"fin", "fi", "Finnish", "fin", "Suomi", true},
  {"fre", "fr", "French", "fra", "Français", true},
  {"glg", "gl", "Galician", "glg", "Galego", false},
  {"geo", "ka", "Georgian", "kat", "ქართული", false},
  {"ger", "de", "German", "deu", "Deutsch", true},
  {"ell", "el", "Greek", "ell", "Ελληνικά", false},
  {"heb", "he", "Hebrew", "heb", "עברית", false},
  {"hin", "hi", "Hindi", "hin", "हिन्दी", true},
  {"hun", "hu", "Hungarian", "hun", "Magyar", true},
  {"ice", "is", "Icelandic", "isl", "Íslenska", false},
  {"ind", "id", "Indonesian", "ind", "Bahasa Indonesia", true},
  {"ita", "it", "Italian", "ita", "Italiano", true},
  {"jpn", "ja", "Japanese", "jpn", "日本語", false},
  {"kaz", "kk", "Kazakh", "kaz", "Қазақ тілі", false},
  {"khm", "km", "Khmer", "khm", "Khmer", false},
  {"kor", "ko", "Korean", "kor", "한국어", false},
  {"lav", "lv", "Latvian", "lav", "Latviešu", false},
  {"lit", "lt", "Lithuanian", "lit", "Lietuvių kalba", false},
  {"ltz", "lb", "Luxembourgish", "ltz", "Lëtzebuergesch", false},
  {"mac", "mk", "Macedonian", "mkd", "македонски", false},
  {"may", "ms", "Malay", "msa", "Bahasa Melayu", false},
  {"mal", "ml", "Malayalam", "mal", "മലയാളം", false},
  {"mni", "ma", "Manipuri", "mni", "মৈইতৈইলোন", false},
  {"mon", "mn", "Mongolian", "mon", "монгол", false},
  {"mne", "me", "Montenegrin", "srp", "Montenegrin", false},
  {"nor", "no", "Norwegian", "nor", "Norsk", true},
  {"oci", "oc", "Occitan", "oci", "Occitan", false},
  {"per", "fa", "Persian", "fas", "فارسی", false},
  {"pol", "pl", "Polish", "pol", "Polski", true},
  {"por", "pt", "Portuguese", "por", "Português", true},
  {"pob", "pb", "Portuguese (Br)", "por", "Português (Br)", true},
  {"rum", "ro", "Romanian", "ron", "Română", true},
  {"rus", "ru", "Russian", "rus", "русский", false},
  {"scc", "sr", "Serbian", "srp", "Cрпски", false},
  {"sin", "si", "Sinhalese", "sin", "සිංහල", false},
  {"slo", "sk", "Slovak", "slk", "Slovenčina", true},
  {"slv", "sl", "Slovenian", "slv", "Slovenščina", true},
  {"spa", "es", "Spanish", "spa", "Español", true},
  {"swa", "sw", "Swahili", "swa", "Kiswahili", false},
  {"swe", "sv", "Swedish", "swe", "Svenska", false},
  {"syr", "sy", "Syriac", "syr", "Syriac", false},
  {"tam", "ta", "Tamil", "tam", "தமிழ்", false},
  {"tel", "te", "Telugu", "tel", "తెలుగు", false},
  {"tgl", "tl", "Tagalog", "tgl", "Tagalog", false},
  {"tha", "th", "Thai", "tha", "ไทย", false},
  {"tur", "tr", "Turkish", "tur", "Türkçe", true},
  {"ukr", "uk", "Ukrainian", "ukr", "українська", false},
  {"und", "xx", nullptr, "und", nullptr, false},
  {"urd", "ur", "Urdu", "urd", "اردو", false},
  {"vie", "vi", "Vietnamese", "vie", "Tiếng Việt", false},
};

} // namespace LangCatalogue
