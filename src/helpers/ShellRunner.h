// The runners of the session's own requests (clsMyShellMain for the log-in,
// clsMyShellRestart for the relaunch). Each derives from ShellRunner<itself,
// tag type> and keeps its own list of the requests it has running. The pages'
// requests go through their job queues (src/jobs) instead.
//
//   clsMyShellMain::Submit("quoros", HelperArgs::Login(), tag);
//   clsMyShellMain::ActivePids().size();   // requests of this class still running
//   clsMyShellMain::KillAll();             // ends them; their answers are dropped
//
// A request stays in its class's list while its process runs and leaves it
// when the process ends, before its completion runs.
#pragma once

#include "helpers/DebugLog.h"
#include "helpers/ShellProcess.h"
#include "util/MethodsTools.h"

#include <QList>
#include <QStringList>

#include <utility>

template <class Derived, class TagT = QString>
class ShellRunner : public ShellProcess
{
public:
  using Tag_t = TagT;

  // The caller's tag of the request, handed back with the answer.
  TagT Tag{};

  // The requests of this class that are running, in start order.
  static inline QList<Derived *> MyShellArray;

  // Starts the helper of that name (from the helpers' folder) with the
  // arguments, each passed to it exactly as given, and returns at once.
  static void Submit(const QString &helperName, const QStringList &args, const TagT &tag)
  {
    const QString helper = MethodsTools::GetHelperApp(helperName);
    auto *run = new Derived();
    run->Tag = tag;
    MyShellArray.append(run);
    run->Launch(helperName, helper, args);
    DebugLog::RequestEntry(helperName, args, run->IDPid);
  }

  // Ends every request of this class; none of them hands on an answer.
  static void KillAll()
  {
    const QList<Derived *> all = std::exchange(MyShellArray, {});
    for (Derived *run : all)
      run->Close();
  }

  // The process ids, as decimal text, of the requests still running.
  static QStringList ActivePids()
  {
    QStringList pids;
    for (const Derived *run : std::as_const(MyShellArray)) {
      if (run->IsRunning())
        pids << QString::number(run->IDPid);
    }
    return pids;
  }

protected:
  void Leave() override { MyShellArray.removeOne(static_cast<Derived *>(this)); }
};
