// The request check value: the MD5 of the helper's fixed text followed by the
// request's main argument, as 32 lower-case hex digits. Each helper has its
// own fixed text: the built-in default, unless the helper's environment
// variable overrides it (as the application's setting may change it).
#pragma once
#include <QString>

class CheckValue
{
public:
  CheckValue(const char *variable, const char *builtIn);

  QString fixedText() const { return m_fixedText; }
  QString of(const QString &mainArgument) const;
  bool matches(const QString &given, const QString &mainArgument) const;

private:
  QString m_fixedText;
};
