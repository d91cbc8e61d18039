// The argument table of every quoros request word.
#include "ServiceRequestForms.h"

namespace ServiceRequestForms {

namespace {

// Rules shared by several forms: spelling, whether the next argument is the value, and whether the
// form fails without it. "-s" and "-o" are flags; "-j" and "-o" are optional.
const OptionRule kDelimiter{"-d", true, true};
const OptionRule kToken{"-t", true, true};
const OptionRule kFlagS{"-s", false, true};
const OptionRule kHost{"-j", true, false};
const OptionRule kKey{"-g", true, true};
const OptionRule kLangs{"-l", true, true};
const OptionRule kImdb{"-i", true, true};
const OptionRule kOverwrite{"-o", false, false};

} // namespace

// Built once, on the first call, and returned by reference, so pointers into it stay valid.
const std::vector<RequestForm> &forms()
{
  // Each row gives the word, the operand names in order, the allowed options, the account form,
  // the index of the operand holding the main argument (or -1), the option holding it (or nullptr)
  // and whether a check value is needed. "list -i" and "info -i" are two-word keys; "info -i"
  // lists "-i" among its operands, so it is matched by position. "start" takes no options and
  // needs no check.
  static const std::vector<RequestForm> table = {
    {"login", {}, {kDelimiter, kFlagS, kHost}, AccountForm::Login, -1, nullptr, true},
    {"start", {"application name"}, {}, AccountForm::None, -1, nullptr, false},
    {"getbest", {"video path"},
     {kKey, kDelimiter, kToken, kLangs, kFlagS, kHost, kOverwrite, {"--langpriority", false, false},
      {"-h", true, false}, {"--langcode", false, false}},
     AccountForm::Separate, 0, nullptr, true},
    {"list", {"video path"}, {kKey, kDelimiter, kToken, kLangs, kFlagS, kHost},
     AccountForm::Separate, 0, nullptr, true},
    {"list -i", {}, {kImdb, kDelimiter, kToken, kLangs, kFlagS, kHost},
     AccountForm::Separate, -1, "-i", true},
    {"get", {"subtitle file id", "save path"}, {kKey, kDelimiter, kToken, kFlagS, kHost, kOverwrite},
     AccountForm::Joined, 0, nullptr, true},
    {"meta", {}, {kImdb, kKey, kDelimiter, kToken, kFlagS, kHost}, AccountForm::None, -1, "-i", true},
    {"guessit", {"text"}, {kDelimiter, kToken, kFlagS, kHost}, AccountForm::None, 0, nullptr, true},
    {"info", {"video path"}, {kKey, kDelimiter, kToken, kFlagS, kHost}, AccountForm::None, 0, nullptr, true},
    {"info -i", {"-i", "first text", "second text", "third text"},
     {kKey, kDelimiter, kToken, kFlagS, kHost}, AccountForm::None, -1, "-g", true},
    {"ldetect", {"subtitle path"}, {kKey, kDelimiter, kToken, kFlagS, kHost},
     AccountForm::None, 0, nullptr, true},
    {"chksubhash", {"subtitle path"}, {kDelimiter, kToken, kFlagS, kHost},
     AccountForm::Separate, 0, nullptr, true},
    {"tryupload", {"video path", "subtitle path"}, {kDelimiter, kToken, kFlagS, kHost},
     AccountForm::Separate, 1, nullptr, true},
    {"upload", {"video path", "subtitle path"},
     {kImdb, {"-l", true, true}, kDelimiter, {"-c", true, false}, {"--hearingimp", false, false}, kFlagS, kHost},
     AccountForm::Separate, 1, nullptr, true},
  };
  return table;
}

} // namespace ServiceRequestForms
