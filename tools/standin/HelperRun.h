// The course of one run of a stand-in helper, the same for every helper: the
// request is recorded and delayed as its test controls say, its command line
// is read with the helper's table and checked with the helper's check value,
// a forced error stands in for the answer where the controls ask for one,
// and otherwise the helper's handler answers it.
#pragma once
#include "AnswerWriter.h"
#include "RequestParser.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace HelperRun {

struct Helper
{
  const char *controlPrefix;      // of the test controls' variables: "QUOROS"
  const char *checkVariable;      // overrides the check value's fixed text
  const char *checkText;          // the built-in fixed text
  const std::vector<RequestForm> &forms;
  const char *delimiterOption;    // "-d", or "-l" for quorsync
};

using Handler = std::function<void(const Request &, AnswerWriter &)>;

// Answers the request of args (without the program); returns the exit
// status: 0 after data, 1 after an error record.
int run(const QStringList &args, const Helper &helper, const Handler &handler);

} // namespace HelperRun
