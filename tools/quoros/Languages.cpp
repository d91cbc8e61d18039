#include "Languages.h"

#include <QHash>

namespace Languages {

namespace {

const QHash<QString, QString> &table()
{
  static const QHash<QString, QString> codes = [] {
    static const char *const pairs[][2] = {
      {"afr", "af"}, {"alb", "sq"}, {"ara", "ar"}, {"arm", "hy"}, {"baq", "eu"}, {"bel", "be"},
      {"ben", "bn"}, {"bos", "bs"}, {"bre", "br"}, {"bul", "bg"}, {"bur", "my"}, {"cat", "ca"},
      {"chi", "zh"}, {"zht", "zt"}, {"zhe", "ze"}, {"hrv", "hr"}, {"cze", "cs"}, {"dan", "da"},
      {"dut", "nl"}, {"eng", "en"}, {"epo", "eo"}, {"est", "et"}, {"fin", "fi"}, {"fre", "fr"},
      {"glg", "gl"}, {"geo", "ka"}, {"ger", "de"}, {"ell", "el"}, {"heb", "he"}, {"hin", "hi"},
      {"hun", "hu"}, {"ice", "is"}, {"ind", "id"}, {"ita", "it"}, {"jpn", "ja"}, {"kaz", "kk"},
      {"khm", "km"}, {"kor", "ko"}, {"lav", "lv"}, {"lit", "lt"}, {"ltz", "lb"}, {"mac", "mk"},
      {"may", "ms"}, {"mal", "ml"}, {"mni", "ma"}, {"mon", "mn"}, {"mne", "me"}, {"nor", "no"},
      {"oci", "oc"}, {"per", "fa"}, {"pol", "pl"}, {"por", "pt"}, {"pob", "pb"}, {"rum", "ro"},
      {"rus", "ru"}, {"scc", "sr"}, {"sin", "si"}, {"slo", "sk"}, {"slv", "sl"}, {"spa", "es"},
      {"swa", "sw"}, {"swe", "sv"}, {"syr", "sy"}, {"tam", "ta"}, {"tel", "te"}, {"tgl", "tl"},
      {"tha", "th"}, {"tur", "tr"}, {"ukr", "uk"}, {"und", "xx"}, {"urd", "ur"}, {"vie", "vi"},
    };
    QHash<QString, QString> map;
    for (const auto &pair : pairs)
      map.insert(QLatin1String(pair[0]), QLatin1String(pair[1]));
    return map;
  }();
  return codes;
}

} // namespace

QString twoLetterOf(const QString &threeLetter)
{
  return table().value(threeLetter.toLower());
}

bool isKnown(const QString &threeLetter)
{
  return table().contains(threeLetter.toLower());
}

} // namespace Languages
