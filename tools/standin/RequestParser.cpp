/*
 * Parses one argument vector against a table of RequestForm entries. findForm picks the form,
 * parse copies its fixed operands, and takeOptions reads the rest in any order: form options,
 * account options and one check value. finishAccount then moves the account into the request.
 * parse picks the main argument and checks the check value against it through the CheckValue.
 * Every failure returns false with an "Error Code 5" text from badCommand.
 */
#include "RequestParser.h"

#include "Diagnostics.h"

namespace {

const OptionRule *findOption(const RequestForm &form, const QString &arg)
{
  // A linear scan with exact comparison, so the option must be written exactly as the table names
  // it.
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
  // Only a non-null argument is sent to the diagnostics; the default null string skips the note.
  if (!argument.isNull())
    Diagnostics::note(what + QStringLiteral(": ") + argument);
  return QStringLiteral("Error Code 5: ") + what;
}

bool isAccountOption(const QString &arg)
{
  return arg == QLatin1String("-u") || arg == QLatin1String("-p");
}

// Reads the account options of the four-argument forms.
bool takeSeparateAccount(const QStringList &args, int &i, Request &request, QString &error)
{
  // On entry i points at "-u" or "-p". On success i is left on the value, so the caller's ++i
  // moves on to the next argument.
  const QString option = args.at(i);
  if (i + 1 >= args.size()) {
    error = badCommand(QStringLiteral("missing value of ") + option);
    return false;
  }
  // The "account" prefix keeps these keys apart from the form's own option names until
  // finishAccount takes them out.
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
  // The user and the password must come together or not at all.
  if (hasUser != hasPassword) {
    error = badCommand(hasUser ? QStringLiteral("missing argument -p") : QStringLiteral("missing argument -u"));
    return false;
  }
  // take removes both keys, so options ends up holding only form options; an absent key gives an
  // empty string.
  request.user = request.options.take(QStringLiteral("account-u"));
  request.password = request.options.take(QStringLiteral("account-p"));
  request.hasAccount = hasUser;
  // Only the log-in form accepts an empty user or password.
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
  // The tests run in a fixed order: form options, then account options for the form's account
  // kind, then unknown "-" words, then the check value.
  for (int i = first; i < args.size(); ++i) {
    const QString &arg = args.at(i);
    if (const OptionRule *option = findOption(form, arg)) {
      if (request.options.contains(arg)) {
        error = badCommand(QStringLiteral("option given twice: ") + arg);
        return false;
      }
      // A value-taking option as the last argument fails. A following word that starts with "-" is
      // still taken as its value.
      if (option->takesValue && i + 1 >= args.size()) {
        error = badCommand(QStringLiteral("missing value of ") + arg);
        return false;
      }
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
  if (form.hasCheck && !haveCheck) {
    error = badCommand(QStringLiteral("missing check value"));
    return false;
  }
  // Required options are checked after the loop, so their order on the command line does not
  // matter.
  for (const OptionRule &option : form.options) {
    if (option.required && !request.options.contains(QLatin1String(option.name))) {
      error = badCommand(QStringLiteral("missing argument ") + QLatin1String(option.name));
      return false;
    }
  }
  return finishAccount(form, request, error);
}

} // namespace

RequestParser::RequestParser(const std::vector<RequestForm> &forms, const CheckValue &check,
                             const char *delimiterOption)
  : m_forms(forms)
  , m_check(check)
  , m_delimiterOption(QLatin1String(delimiterOption))
{
}

// A two-word form ("list -i") is tried before the plain word.
const RequestForm *RequestParser::findForm(const QStringList &args) const
{
  // value(1) gives an empty string when there is no second argument, so a one-word vector cannot
  // match a two-word form.
  const QString word = args.value(0);
  const QString twoWords = word + QLatin1Char(' ') + args.value(1);
  for (const QString &wanted : {twoWords, word}) {
    for (const RequestForm &form : m_forms) {
      if (wanted == QLatin1String(form.word))
        return &form;
    }
  }
  return nullptr;
}

bool RequestParser::parse(const QStringList &args, Request &request, QString &error) const
{
  // Resetting first keeps results from an earlier parse out of this one.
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
    // Operands are positional: whatever sits at those places is taken, even text that starts with
    // "-".
    if (1 + i >= args.size()) {
      error = badCommand(QStringLiteral("missing argument ") + QLatin1String(form->operands[size_t(i)]));
      return false;
    }
    request.operands << args.at(1 + i);
  }
  if (!takeOptions(*form, args, 1 + operandCount, request, error))
    return false;
  // The delimiter option may be absent, but when present it must not be empty.
  if (request.has(m_delimiterOption) && request.value(m_delimiterOption).isEmpty()) {
    error = badCommand(QStringLiteral("empty delimiter"));
    return false;
  }
  // The main argument comes from the operand if the form names one, else from the option, else
  // from the log-in user; otherwise it stays empty.
  if (form->mainOperand >= 0)
    request.mainArgument = request.operand(form->mainOperand);
  else if (form->mainOption)
    request.mainArgument = request.value(QLatin1String(form->mainOption));
  else if (form->account == AccountForm::Login)
    request.mainArgument = request.user;
  // The check value is verified against the main argument chosen just above.
  if (form->hasCheck && !m_check.matches(request.check, request.mainArgument)) {
    error = badCommand(QStringLiteral("bad check value"));
    return false;
  }
  return true;
}

QString RequestParser::delimiterOf(const QStringList &args) const
{
  // Scans the raw vector without parsing, so it works on a line that failed to parse. The first
  // occurrence wins, and a missing or empty value gives "{|}".
  const qsizetype at = args.indexOf(m_delimiterOption);
  if (at >= 0 && at + 1 < args.size() && !args.at(at + 1).isEmpty())
    return args.at(at + 1);
  return QStringLiteral("{|}");
}
