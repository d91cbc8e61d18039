// Reads an argument vector with the table of its request word. Each request
// word has its own leading operands, options and place of the check value;
// options may come in any order after the operands. Every failure is a bad
// command line, reported with an "Error Code 5" text.
#pragma once
#include "Request.h"

#include <QString>
#include <QStringList>

class RequestParser
{
public:
  // Parses args (args[0] is the request word). On failure returns false and
  // sets error to the text of the error record.
  bool parse(const QStringList &args, Request &request, QString &error) const;

  // The delimiter the caller asked for, as far as it could be read; used to
  // answer even a request that did not parse.
  static QString delimiterOf(const QStringList &args);
};
