// The time-entry control's value, fields, steps and keys.
#include "sync/TimeSetterValue.h"

#include "helpers/HelperAnswer.h"
#include "shared/WholeNumber.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

struct FieldRule
{
  std::array<qint64, 4> oWeights;  // by distance of the caret from the end; 0: none
  int iCeiling;
  int iWidth;
};

constexpr std::array<FieldRule, 4> kRules{{
  {{3600000, 3600000, 36000000, 0}, 99, 2},
  {{60000, 60000, 600000, 0}, 59, 2},
  {{1000, 1000, 10000, 0}, 59, 2},
  {{1, 1, 10, 100}, 999, 3},
}};

double Number(const QString &text)
{
  return HelperAnswer::LeadingNumber(text);
}

// A number cut toward zero; a number no 64-bit value holds counts as a
// malformed one does: 0. (Any text may be written into the fields.)
qint64 Trunc(double value)
{
  return WholeNumber(value).value_or(0);
}

// One step of the sum of the fields: the field's share added to the total;
// a share beyond the 64-bit range leaves the total as it was, as a field
// that holds no number does.
qint64 AddShare(double number, double unitMs, qint64 total)
{
  return WholeNumber(number * unitMs + double(total)).value_or(total);
}

// A step of the value, held at the 64-bit range (Ms2Fields then bounds it).
qint64 Stepped(qint64 ms, qint64 step)
{
  qint64 sum = 0;
  if (qAddOverflow(ms, step, &sum))
    return step > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return sum;
}

QString Padded(qint64 value, int width)
{
  return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// The four parts of "h:m:s,fraction"; none for a text of another shape.
std::optional<std::array<QString, 4>> TimeParts(const QString &text)
{
  const QStringList parts = text.split(QLatin1Char(':'));
  if (parts.size() != 3)
    return std::nullopt;
  const QStringList pieces = parts.at(2).split(QLatin1Char(','));
  if (pieces.size() != 2)
    return std::nullopt;
  return std::array<QString, 4>{parts.at(0), parts.at(1), pieces.at(0), pieces.at(1)};
}

TimeSetterValue::Place PlaceOf(TimeSetterValue::Field field)
{
  return TimeSetterValue::Place(int(field));
}

} // namespace

TimeSetterValue::TimeSetterValue()
{
  m_fields = {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("000")};
}

void TimeSetterValue::SetTimeInText(const QString &text)
{
  const std::optional<std::array<QString, 4>> parts = TimeParts(text);
  if (!parts)
    return;
  const QString fraction = parts->at(3);
  double scaled = 0;
  switch (fraction.size()) {
  case 0: scaled = 0; break;
  case 1: scaled = Number(fraction) * 100; break;
  case 2: scaled = Number(fraction) * 10; break;
  case 3: scaled = Number(fraction); break;
  default: scaled = Number(fraction.left(3)); break;
  }
  // A part no 64-bit value holds makes the text malformed: it is ignored
  // as a text of another shape is.
  const std::optional<qint64> wholes[4] = {WholeNumber(Number(parts->at(0))), WholeNumber(Number(parts->at(1))),
                                           WholeNumber(Number(parts->at(2))), WholeNumber(scaled)};
  for (const std::optional<qint64> &whole : wholes)
    if (!whole)
      return;
  m_text = Padded(*wholes[0], 2) + QLatin1Char(':') + Padded(*wholes[1], 2) + QLatin1Char(':') + Padded(*wholes[2], 2)
           + QLatin1Char(',') + Padded(*wholes[3], 3);
}

void TimeSetterValue::SetFieldText(Field field, const QString &text)
{
  if (m_fields.at(field) == text)
    return;
  m_fields[field] = text;
  CheckField(field);
}

void TimeSetterValue::WriteField(Field field, const QString &text)
{
  SetFieldText(field, text);
}

void TimeSetterValue::CheckField(Field field)
{
  const FieldRule &rule = kRules.at(field);
  if (Number(m_fields.at(field)) > rule.iCeiling) {
    // Writing the ceiling runs this check again, for the new text.
    WriteField(field, QString::number(rule.iCeiling));
    return;
  }
  Fields2Ms();
}

void TimeSetterValue::Fields2Ms()
{
  qint64 a = AddShare(Number(m_fields[Hours]), 60 * 60 * 1000, 0);
  a = AddShare(Number(m_fields[Minutes]), 60 * 1000, a);
  a = AddShare(Number(m_fields[Seconds]), 1000, a);
  m_ms = AddShare(Number(m_fields[Millis]), 1, a);
  if (m_ms >= kMaxMs + 1) {
    m_ms = kMaxMs;
    Ms2Fields();
  }
  if (iMaximum < m_ms) {
    m_ms = iMaximum;
    Ms2Fields();
  }
  if (fnChanged)
    fnChanged();
  m_text = Padded(Trunc(Number(m_fields[Hours])), 2) + QLatin1Char(':') + Padded(Trunc(Number(m_fields[Minutes])), 2)
           + QLatin1Char(':') + Padded(Trunc(Number(m_fields[Seconds])), 2) + QLatin1Char(',')
           + Padded(Trunc(Number(m_fields[Millis])), 3);
}

void TimeSetterValue::Ms2Fields()
{
  if (iMaximum < m_ms) {
    m_ms = iMaximum;
    Ms2Fields();
  }
  if (m_ms > kMaxMs)
    m_ms = kMaxMs;
  else if (m_ms < 0)
    m_ms = 0;
  // Every part is computed before the first write: each write may run a
  // recomputation that sees a mix of new and old fields.
  const qint64 d = m_ms;
  const qint64 h = d / 3600000;
  const qint64 r = d - h * 3600000;
  const qint64 m = r / 60000;
  const qint64 s = (r - m * 60000) / 1000;
  const qint64 f = r - m * 60000 - s * 1000;
  WriteField(Hours, Padded(h, 2));
  WriteField(Minutes, Padded(m, 2));
  WriteField(Seconds, Padded(s, 2));
  WriteField(Millis, Padded(f, 3));
}

void TimeSetterValue::Text2Fields()
{
  const std::optional<std::array<QString, 4>> parts = TimeParts(m_text);
  if (!parts)
    return;
  for (int field = Hours; field <= Millis; ++field)
    WriteField(Field(field), parts->at(field));
  if (fnChanged)
    fnChanged();
}

std::optional<int> TimeSetterValue::Step(Field field, int caret, int sign)
{
  const int distance = int(m_fields.at(field).size()) - caret;
  if (distance < 0 || distance > 3 || kRules.at(field).oWeights.at(distance) == 0)
    return std::nullopt;
  m_ms = Stepped(m_ms, sign * kRules.at(field).oWeights.at(distance));
  Ms2Fields();
  return int(m_fields.at(field).size()) - distance;
}

TimeSetterValue::KeyResult TimeSetterValue::FieldKey(Field field, Key key, int caret)
{
  const int length = int(m_fields.at(field).size());
  switch (key) {
  case Key::Escape:
    WriteField(field, !sStorePrevious.isEmpty() ? sStorePrevious
                                                : QString(kRules.at(field).iWidth, QLatin1Char('0')));
    return {true, std::nullopt, std::nullopt};
  case Key::Up:
  case Key::Down: {
    const std::optional<int> moved = Step(field, caret, key == Key::Up ? 1 : -1);
    return {moved.has_value(), std::nullopt, moved};
  }
  case Key::Left:
    if (caret != 0)
      return {};
    if (field == Hours)
      return {true, Place::Arrows, std::nullopt};
    return {true, PlaceOf(Field(field - 1)), int(m_fields.at(field - 1).size())};
  case Key::Right:
    if (caret != length)
      return {};
    if (field == Millis)
      return {true, Place::Arrows, std::nullopt};
    return {true, PlaceOf(Field(field + 1)), 0};
  case Key::Other:
    return {};
  }
  return {};
}

TimeSetterValue::KeyResult TimeSetterValue::ArrowsKey(Key key)
{
  if (key == Key::Left)
    return {true, Place::Millis, int(m_fields[Millis].size())};
  if (key == Key::Right)
    return {true, Place::Hours, 0};
  return {};
}

std::optional<int> TimeSetterValue::ArrowClick(std::optional<Place> focus, int caret, int sign)
{
  if (!focus)
    return std::nullopt;
  if (*focus != Place::Arrows)
    return Step(Field(int(*focus)), caret, sign);
  m_ms = Stepped(m_ms, sign * 100);
  Ms2Fields();
  return std::nullopt;
}

void TimeSetterValue::Reset()
{
  m_ms = 0;
  Ms2Fields();
}
