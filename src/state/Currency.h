// A fixed-point currency amount: 64 bits, four decimal places.
#pragma once

#include <QString>
#include <optional>

struct Currency
{
  qint64 iTenThousandths = 0;

  // "12.5", "-0.0001", "3": no trailing zeros after the point.
  QString toString() const;
  // Reads the decimal text (a sign, digits, at most one point); digits beyond
  // the fourth decimal are dropped. No value for anything else or an overflow.
  static std::optional<Currency> fromString(const QString &text);

  friend bool operator==(const Currency &, const Currency &) = default;
};
