// Reads an argument vector with the table of its request word. Each request
// word has its own leading operands, options and place of the check value;
// options may come in any order after the operands. Every failure is a bad
// command line, reported with an "Error Code 5" text. Each helper gives the
// parser its own table of request forms and its own check value.
#pragma once
#include "CheckValue.h"
#include "Request.h"

#include <QString>
#include <QStringList>

#include <vector>

struct OptionRule
{
  const char *name;
  bool takesValue;
  bool required;
};

// How a request carries the account: not at all; "-u" U "-p" P as four
// arguments (for the log-in P may be empty); or "-uU" "-pP" as two.
enum class AccountForm { None, Login, Separate, Joined };

struct RequestForm
{
  const char *word;         // the request word; "list -i" also needs "-i" as its next argument
  std::vector<const char *> operands;
  std::vector<OptionRule> options;
  AccountForm account;
  int mainOperand;          // index into the operands, or -1
  const char *mainOption;   // option whose value is the main argument, or nullptr
  bool hasCheck;
};

class RequestParser
{
public:
  // delimiterOption names the option that carries the answer's delimiter.
  RequestParser(const std::vector<RequestForm> &forms, const CheckValue &check, const char *delimiterOption);

  // Parses args (args[0] is the request word). On failure returns false and
  // sets error to the text of the error record.
  bool parse(const QStringList &args, Request &request, QString &error) const;

  // The delimiter the caller asked for, as far as it could be read; used to
  // answer even a request that did not parse.
  QString delimiterOf(const QStringList &args) const;

private:
  const RequestForm *findForm(const QStringList &args) const;

  const std::vector<RequestForm> &m_forms;
  const CheckValue &m_check;
  QString m_delimiterOption;
};
