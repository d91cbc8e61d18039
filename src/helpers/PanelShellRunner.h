// A runner whose answers go to a completion handler that its panel sets when
// it is built; until a panel has set one, answers are dropped.
//
//   clsMyShellUpload::SetCompletion([this](const QByteArray &output, qint64 pid, const QString &tag) {
//     ShellCompleted(HelperAnswer::Text(output), pid, tag);
//   });
#pragma once

#include "helpers/ShellRunner.h"

#include <functional>

template <class Derived, class TagT = QString>
class PanelShellRunner : public ShellRunner<Derived, TagT>
{
public:
  // Receives the whole standard output as bytes (never empty), the process id
  // and the request's tag, on the main thread.
  using Completion = std::function<void(const QByteArray &output, qint64 pid, const TagT &tag)>;

  static void SetCompletion(Completion handler) { completion() = std::move(handler); }

protected:
  void Event_Completed(const QByteArray &output) override
  {
    if (completion())
      completion()(output, this->IDPid, this->Tag);
  }

private:
  static Completion &completion()
  {
    static Completion handler;
    return handler;
  }
};
