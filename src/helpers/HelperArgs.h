// Pieces of helper command lines that several requests share: the check value
// of a request's main argument and the endpoint override, with the two
// requests whose form is the same for every caller ("login" and "meta").
#pragma once

#include <QString>
#include <QStringList>

namespace HelperArgs {

// The helper programs.
inline constexpr const char *kQuoros = "quoros";
inline constexpr const char *kQuorsync = "quorsync";
inline constexpr const char *kQuorconv = "quorconv";

// The settings that hold each helper's fixed check text.
inline constexpr const char *kQuorosCheckTextKey = "sQuorosCheckText";
inline constexpr const char *kQuorsyncCheckTextKey = "sQuorsyncCheckText";
inline constexpr const char *kQuorconvCheckTextKey = "sQuorconvCheckText";

// The helper's fixed check text: its setting, or the built-in default.
QString CheckText(const QString &helperName);

// The check value of a request to that helper: the MD5 digest of the fixed
// text followed by the main argument (UTF-8), 32 lower-case hex digits.
QString CheckValue(const QString &helperName, const QString &mainArgument);

// "-j" and the alternative endpoint while the endpoint override is on;
// nothing otherwise.
QStringList HostOverride();

// "-d", the delimiter, "-t", the token and the check value of the main
// argument: the session part of the service helper's requests.
QStringList QuorosSession(const QString &mainArgument);
// "-u", the user name, "-p", the password as four arguments (the search
// requests), or "-u"+name and "-p"+password joined (the "get" requests);
// nothing unless both are set.
QStringList AccountSeparate();
QStringList AccountJoined();

// The "login" request: "login", "-d", the delimiter, the check value of the
// user name, "-s", the override, and with a user name "-u", the name, "-p"
// and the password digest (empty or not).
QStringList Login();

// The "meta" request for a 7-digit IMDb id: "meta", "-i", the id, "-g", the
// id, "-d", the delimiter, "-t", the token, the check value of the id, "-s",
// the override.
QStringList Meta(const QString &imdbId7);

} // namespace HelperArgs
