// Cue time texts and milliseconds.
#include "helpers/TimeStamp.h"

#include "helpers/HelperAnswer.h"
#include "shared/WholeNumber.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace TimeStamp {

namespace {
// One step of the sum, cut toward zero as each step of the reading is;
// none when the step leaves the 64-bit range (a field of a file or an
// answer can hold any number of digits).
std::optional<qint64> AddStep(double value, double unitMs, qint64 total)
{
  return WholeNumber(value * unitMs + double(total));
}

qint64 Capped(qint64 total)
{
  return total > kMaxMs ? kMaxMs : total;
}

char16_t Unit(QChar c)
{
  return c.unicode();
}

char16_t Unit(char c)
{
  return char16_t(uchar(c));
}

// The written form "HH:MM:SS,mmm" read directly: the form nearly every
// cue has, so that long subtitles are read without the general rule.
template <typename Text>
std::optional<qint64> Written(Text text)
{
  if (text.size() != 12 || Unit(text[2]) != u':' || Unit(text[5]) != u':' || Unit(text[8]) != u',')
    return std::nullopt;
  qint64 parts[4] = {0, 0, 0, 0};
  const int starts[4] = {0, 3, 6, 9};
  const int lengths[4] = {2, 2, 2, 3};
  for (int p = 0; p < 4; ++p) {
    for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
      const char16_t c = Unit(text[i]);
      if (c < u'0' || c > u'9')
        return std::nullopt;
      parts[p] = parts[p] * 10 + (c - u'0');
    }
  }
  return Capped(parts[0] * 3600000 + parts[1] * 60000 + parts[2] * 1000 + parts[3]);
}

} // namespace

qint64 TextToMs(QStringView text)
{
  if (const std::optional<qint64> written = Written(text))
    return *written;
  const QList<QStringView> parts = text.split(u':');
  if (parts.size() != 3)
    return 0;
  const QList<QStringView> rest = parts.at(2).split(u',');
  if (rest.size() != 2)
    return 0;
  auto number = [](QStringView piece) { return HelperAnswer::LeadingNumber(piece.toString()); };
  const QStringView pieces[4] = {parts.at(0), parts.at(1), rest.at(0), rest.at(1)};
  const double units[4] = {3600000.0, 60000.0, 1000.0, 1.0};
  qint64 total = 0;
  for (int i = 0; i < 4; ++i) {
    const std::optional<qint64> step = AddStep(number(pieces[i]), units[i], total);
    // A time beyond any range is malformed, and reads as a text without
    // the shape does.
    if (!step)
      return 0;
    total = *step;
  }
  return Capped(total);
}

qint64 TextToMs(QByteArrayView text)
{
  if (const std::optional<qint64> written = Written(text))
    return *written;
  return TextToMs(QStringView(QString::fromLatin1(text)));
}

QString MsToText(qint64 ms)
{
  if (ms < 0 || ms > kMaxMs)
    return QString();
  const qint64 h = ms / 3600000;
  const qint64 m = ms % 3600000 / 60000;
  const qint64 s = ms % 60000 / 1000;
  const qint64 f = ms % 1000;
  return QStringLiteral("%1:%2:%3,%4")
    .arg(h, 2, 10, QLatin1Char('0'))
    .arg(m, 2, 10, QLatin1Char('0'))
    .arg(s, 2, 10, QLatin1Char('0'))
    .arg(f, 3, 10, QLatin1Char('0'));
}

void AppendText(QByteArray &out, qint64 ms)
{
  if (ms < 0 || ms > kMaxMs)
    return;
  const qint64 parts[4] = {ms / 3600000, ms % 3600000 / 60000, ms % 60000 / 1000, ms % 1000};
  char text[12] = {0, 0, ':', 0, 0, ':', 0, 0, ',', 0, 0, 0};
  const int ends[4] = {1, 4, 7, 11};
  const int digits[4] = {2, 2, 2, 3};
  for (int p = 0; p < 4; ++p) {
    qint64 value = parts[p];
    for (int d = 0; d < digits[p]; ++d, value /= 10)
      text[ends[p] - d] = char('0' + value % 10);
  }
  out.append(text, sizeof text);
}

} // namespace TimeStamp
