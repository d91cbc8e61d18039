// One parsed request: the request word, its leading operands, its options and
// its check value. RequestParser fills it from the argument vector.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

struct Request
{
  QString word;       // the request word, with " -i" for the "-i" forms
  QStringList operands;
  QHash<QString, QString> options; // option name to value ("" for flags)
  QString check;      // the check value as given
  QString mainArgument;
  bool hasAccount = false;
  QString user;
  QString password;

  bool has(const QString &option) const { return options.contains(option); }
  QString value(const QString &option) const { return options.value(option); }
  QString operand(int index) const { return operands.value(index); }
};
