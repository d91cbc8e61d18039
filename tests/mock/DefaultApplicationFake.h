// Stand-in for the default-application lookup in tests: answers from a table
// of file to program that the test fills, and remembers what was asked.
#pragma once
#include "platform/DefaultApplication.h"

#include <QHash>
#include <QStringList>

class DefaultApplicationFake final : public DefaultApplication
{
public:
  QString applicationFor(const QString &file) override
  {
    asked.append(file);
    return programs.value(file);
  }

  QHash<QString, QString> programs;
  QStringList asked;
};
