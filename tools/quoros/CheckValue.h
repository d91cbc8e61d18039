// The request check value: the MD5 of the helper's fixed text followed by the
// request's main argument, as 32 lower-case hex digits. The fixed text is the
// built-in default unless QUOROS_CHECK_TEXT overrides it.
#pragma once
#include <QString>

namespace CheckValue {

QString fixedText();
QString of(const QString &mainArgument);
bool matches(const QString &given, const QString &mainArgument);

} // namespace CheckValue
