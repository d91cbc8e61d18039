/*
 * Turns the helper's argument vector into a Request by looking up a per-word form and checking the
 * arguments against it. parse picks the form with findForm, copies the fixed leading operands,
 * then hands the rest to takeOptions, which fills request.options, the account values and the
 * check value, with finishAccount pairing the account options last. Afterwards parse refuses an
 * empty delimiter, chooses the main argument the form names and tests the check value against it.
 * Each failure returns false with an "Error Code 5" text from badCommand.
 */
#include "RequestParser.h"

#include "CheckValue.h"

#include <cstdio>
#include <vector>

namespace {

// One option a form accepts: its exact spelling, whether the next argument is its value, and
// whether parsing fails when it is absent.
struct OptionRule
{
  const char *name;
  bool takesValue;
  bool required;
};

// How a request carries the account: not at all; "-u" U "-p" P as four
// arguments (for the log-in P may be empty); or "-uU" "-pP" as two.
enum class AccountForm { None, Login, Separate, Joined };

// The argument layout of one request word: operand names in their fixed order right after the
// word, the options allowed after them, how the account is carried, where the main argument comes
// from and whether a bare check value must follow.
struct RequestForm
{
  const char *word;
  std::vector<const char *> operands;
  std::vector<OptionRule> options;
  AccountForm account;
  int mainOperand;          // index into the operands, or -1
  const char *mainOption;   // option whose value is the main argument, or nullptr
  bool hasCheck;
};

// Rules shared by many forms; a form that needs another spelling or requiredness lists its own
// rule inline.
const OptionRule kDelimiter{"-d", true, true};
const OptionRule kToken{"-t", true, true};
const OptionRule kFlagS{"-s", false, true};
const OptionRule kHost{"-j", true, false};
const OptionRule kKey{"-g", true, true};
const OptionRule kLangs{"-l", true, true};
const OptionRule kImdb{"-i", true, true};
const OptionRule kOverwrite{"-o", false, false};

// Built once on first use; findForm returns pointers into it, which stay valid for the rest of the
// run. "info -i" names "-i" as its first operand, so it is taken by position, while "list -i" has
// no operands and reads "-i" as an option with a value.
const std::vector<RequestForm> &forms()
{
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

const RequestForm *findForm(const QStringList &args)
{
  // A second word "-i" changes the form only for "list" and "info": ["list","-i","tt1"] looks up
  // "list -i", while ["get","-i"] still looks up "get". With no arguments value(0) is an empty
  // string, which matches no word.
  QString word = args.value(0);
  if ((word == QLatin1String("list") || word == QLatin1String("info")) && args.value(1) == QLatin1String("-i"))
    word += QLatin1String(" -i");
  for (const RequestForm &form : forms()) {
    if (word == QLatin1String(form.word))
      return &form;
  }
  return nullptr;
}

const OptionRule *findOption(const RequestForm &form, const QString &arg)
{
  // Only exact spellings match, so "-dX" is not the "-d" option.
  for (const OptionRule &option : form.options) {
    if (arg == QLatin1String(option.name))
      return &option;
  }
  return nullptr;
}

// The error text of a bad command line. The argument at fault goes to the
// diagnostics only: quoted in the answer, a path could hold a word that the
// application takes for another error.
QString badCommand(const QString &what, const QString &argument = QString())
{
  // A null argument means nothing to print; an empty but non-null one is still printed.
  if (!argument.isNull())
    std::fprintf(stderr, "quoros: %s: %s\n", qPrintable(what), qPrintable(argument));
  return QStringLiteral("Error Code 5: ") + what;
}

bool isAccountOption(const QString &arg)
{
  return arg == QLatin1String("-u") || arg == QLatin1String("-p");
}

// Reads the account options of the four-argument forms.
bool takeSeparateAccount(const QStringList &args, int &i, Request &request, QString &error)
{
  // Called with i at "-u" or "-p"; on success i is left at the value, so the caller's loop step
  // moves past both. The value is stored as it stands, even when empty or beginning with '-'.
  const QString option = args.at(i);
  if (i + 1 >= args.size()) {
    error = badCommand(QStringLiteral("missing value of ") + option);
    return false;
  }
  // Stored as "account-u" or "account-p", apart from the form options in request.options, so
  // finishAccount can take it back out.
  const QString key = QStringLiteral("account") + option;
  if (request.options.contains(key)) {
    error = badCommand(QStringLiteral("option given twice: ") + option);
    return false;
  }
  request.options.insert(key, args.at(++i));
  return true;
}

bool finishAccount(const RequestForm &form, Request &request, QString &error)
{
  const bool hasUser = request.options.contains(QStringLiteral("account-u"));
  const bool hasPassword = request.options.contains(QStringLiteral("account-p"));
  // The two come as a pair: one without the other is a bad command, and neither at all means no
  // account.
  if (hasUser != hasPassword) {
    error = badCommand(hasUser ? QStringLiteral("missing argument -p") : QStringLiteral("missing argument -u"));
    return false;
  }
  // take removes the keys, so afterwards request.options holds only the form's own options; absent
  // keys give empty strings.
  request.user = request.options.take(QStringLiteral("account-u"));
  request.password = request.options.take(QStringLiteral("account-p"));
  request.hasAccount = hasUser;
  // Only the log-in accepts an empty user or password; every other form with an account needs both
  // non-empty.
  if (request.hasAccount && form.account != AccountForm::Login
      && (request.user.isEmpty() || request.password.isEmpty())) {
    error = badCommand(QStringLiteral("empty account value"));
    return false;
  }
  return true;
}

bool takeOptions(const RequestForm &form, const QStringList &args, int first, Request &request,
                 QString &error)
{
  bool haveCheck = false;
  // Each argument is tried in turn as a form option, an account option for the forms that carry
  // one, a joined account option, any other dash word (refused), and last as the single bare check
  // value. For "get", the tail ["-uU","-pP","-d","|","C"] stores U and P under the account keys,
  // "|" under "-d" and C as the check.
  for (int i = first; i < args.size(); ++i) {
    const QString &arg = args.at(i);
    if (const OptionRule *option = findOption(form, arg)) {
      // The same option twice is refused, even a flag without a value.
      if (request.options.contains(arg)) {
        error = badCommand(QStringLiteral("option given twice: ") + arg);
        return false;
      }
      // A value-taking option as the last argument has nothing to read.
      if (option->takesValue && i + 1 >= args.size()) {
        error = badCommand(QStringLiteral("missing value of ") + arg);
        return false;
      }
      // ++i consumes the value, so a value that looks like an option, as in "-t" "-s", is stored
      // and not parsed again; flags store an empty string, so their presence alone marks them.
      request.options.insert(arg, option->takesValue ? args.at(++i) : QString());
    } else if ((form.account == AccountForm::Separate || form.account == AccountForm::Login)
               && isAccountOption(arg)) {
      if (!takeSeparateAccount(args, i, request, error))
        return false;
    } else if (form.account == AccountForm::Joined && arg.size() > 2 && isAccountOption(arg.left(2))) {
      const QString key = QStringLiteral("account") + arg.left(2);
      if (request.options.contains(key)) {
        error = badCommand(QStringLiteral("option given twice: ") + arg.left(2));
        return false;
      }
      request.options.insert(key, arg.mid(2));
    } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
      error = badCommand(QStringLiteral("unknown option"), arg);
      return false;
    } else if (form.hasCheck && !haveCheck) {
      request.check = arg;
      haveCheck = true;
    } else {
      error = badCommand(QStringLiteral("unexpected argument"), arg);
      return false;
    }
  }
  // The check and the required options are tested only after the loop, so their place on the line
  // does not matter.
  if (form.hasCheck && !haveCheck) {
    error = badCommand(QStringLiteral("missing check value"));
    return false;
  }
  for (const OptionRule &option : form.options) {
    if (option.required && !request.options.contains(QLatin1String(option.name))) {
      error = badCommand(QStringLiteral("missing argument ") + QLatin1String(option.name));
      return false;
    }
  }
  // Account pairing runs last, after every account option has been seen.
  return finishAccount(form, request, error);
}

} // namespace

bool RequestParser::parse(const QStringList &args, Request &request, QString &error) const
{
  // Cleared first so a failed parse leaves no fields from an earlier request behind.
  request = Request();
  if (args.isEmpty()) {
    error = badCommand(QStringLiteral("missing request"));
    return false;
  }
  const RequestForm *form = findForm(args);
  if (!form) {
    error = badCommand(QStringLiteral("unknown request"), args.first());
    return false;
  }
  request.word = QLatin1String(form->word);
  const int operandCount = int(form->operands.size());
  for (int i = 0; i < operandCount; ++i) {
    // Operands are strictly positional: args[1] is the first, and a short line names the first
    // operand that is missing. They are copied unchecked, so an operand may begin with '-'.
    if (1 + i >= args.size()) {
      error = badCommand(QStringLiteral("missing argument ") + QLatin1String(form->operands[size_t(i)]));
      return false;
    }
    request.operands << args.at(1 + i);
  }
  if (!takeOptions(*form, args, 1 + operandCount, request, error))
    return false;
  // A "-d" that is present but has an empty value is refused here.
  if (request.has(QStringLiteral("-d")) && request.value(QStringLiteral("-d")).isEmpty()) {
    error = badCommand(QStringLiteral("empty delimiter"));
    return false;
  }
  // The main argument is chosen in this order: the named operand, else the named option's value,
  // else the log-in user; "start" has none of these, so it stays empty. "list -i" takes the value
  // of "-i", and "tryupload" its second operand, the subtitle path.
  if (form->mainOperand >= 0)
    request.mainArgument = request.operand(form->mainOperand);
  else if (form->mainOption)
    request.mainArgument = request.value(QLatin1String(form->mainOption));
  else if (form->account == AccountForm::Login)
    request.mainArgument = request.user;
  // Forms without a check skip this; the others need the check value to agree with the main
  // argument as CheckValue::matches decides.
  if (form->hasCheck && !CheckValue::matches(request.check, request.mainArgument)) {
    error = badCommand(QStringLiteral("bad check value"));
    return false;
  }
  return true;
}

QString RequestParser::delimiterOf(const QStringList &args)
{
  // Works on the raw arguments, so it serves before or without a successful parse: the first "-d"
  // anywhere counts, even one standing where an operand belongs. ["list","a.mkv","-d",""], or "-d"
  // as the last argument, gives the default "{|}".
  const qsizetype at = args.indexOf(QStringLiteral("-d"));
  if (at >= 0 && at + 1 < args.size() && !args.at(at + 1).isEmpty())
    return args.at(at + 1);
  return QStringLiteral("{|}");
}
