// Deferred calls on the main thread.
//
//   SingleActionTimer::CallLater(10, this, &cntDownload::UpdLbxFileDrop);
//   SingleActionTimer::CallLater(50, this, &cntSync::UpdRow, QVariant(row));
//   SingleActionTimer::CancelCall(this, &cntDownload::UpdLbxFileDrop);
//
// Every CallLater adds one more pending call: nothing is merged or replaced.
// Callers that want one call however often they ask cancel before they
// schedule. CallLater and CancelCall may be used from any thread; the method
// always runs on the main thread, never on the thread that scheduled it. A
// target that is destroyed before its call falls due is not called.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTimer>

#include <concepts>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>

class SingleActionTimer : public QTimer
{
  Q_OBJECT

public:
  // Runs target->method() once, ms milliseconds from now, on the main thread.
  template <class Obj, class Method>
    requires std::derived_from<Obj, QObject> && std::is_member_function_pointer_v<Method> &&
             std::invocable<Method, Obj *>
  static void CallLater(qint64 ms, Obj *target, Method method)
  {
    std::function<void()> call;
    if (method)
      call = [target, method] { std::invoke(method, target); };
    Schedule(ms, target, MethodKey(method), std::move(call));
  }

  // Runs target->method(value) once, ms milliseconds from now, on the main
  // thread. The value is kept as given until then (a shared object stays the
  // same object).
  template <class Obj, class Method, class Value>
    requires std::derived_from<Obj, QObject> && std::is_member_function_pointer_v<Method> &&
             std::invocable<Method, Obj *, std::decay_t<Value> &>
  static void CallLater(qint64 ms, Obj *target, Method method, Value &&value)
  {
    std::function<void()> call;
    if (method)
      call = [target, method, v = std::decay_t<Value>(std::forward<Value>(value))]() mutable {
        std::invoke(method, target, v);
      };
    Schedule(ms, target, MethodKey(method), std::move(call));
  }

  // Calls the method once, 50 ms after the last of any number of requests
  // meanwhile (the pending call is cancelled and scheduled anew): the form
  // of a refresh that many events may ask for at once. Nothing happens once
  // the target is gone.
  template <class Obj, class Method>
    requires std::derived_from<Obj, QObject> && std::is_member_function_pointer_v<Method>
  static void CallSoon(Obj *target, Method method)
  {
    CancelCall(target, method);
    CallLater(kSoonMs, target, method);
  }
  static constexpr qint64 kSoonMs = 50;

  // Drops every pending call of that method on that target, whatever its value.
  template <class Method>
    requires std::is_member_function_pointer_v<Method>
  static void CancelCall(const QObject *target, Method method)
  {
    Cancel(target, MethodKey(method));
  }

  // Drops every pending call of that method, whatever its target and value
  // (used when a window closes and drops its panels' pending updates).
  template <class Method>
    requires std::is_member_function_pointer_v<Method>
  static void CancelCall(Method method)
  {
    Cancel(nullptr, MethodKey(method));
  }

  // Number of pending calls of that method on that target (on any target when
  // target is null).
  template <class Method>
    requires std::is_member_function_pointer_v<Method>
  static int PendingCalls(const QObject *target, Method method)
  {
    return Pending(target, MethodKey(method));
  }

  // Number of methods that have pending calls.
  static int PendingMethods();

private:
  SingleActionTimer();

  // The identity of a method: its type (class and signature) and its pointer
  // value. It does not depend on the object the method is called on.
  template <class Method>
  static QByteArray MethodKey(Method method)
  {
    QByteArray key(typeid(Method).name());
    key.append('#');
    char raw[sizeof(Method)];
    std::memcpy(raw, &method, sizeof(Method));
    key.append(raw, sizeof(Method));
    return key;
  }

  static void Schedule(qint64 ms, QObject *target, const QByteArray &method,
                       std::function<void()> call);
  static void Cancel(const QObject *target, const QByteArray &method);
  static int Pending(const QObject *target, const QByteArray &method);

  void Start();
  void Event_Action();
  void Discard();

  // Set once by Schedule, then read only by the main thread.
  QPointer<QObject> oTarget;
  const QObject *pTargetKey = nullptr;
  QByteArray sMethodKey;
  // Guarded by the dictionary's lock: cleared when the call runs or is
  // cancelled.
  std::function<void()> ActionHandler;
  bool bCancelled = false;
};
