// Keeps one running instance of the application per user. A second start
// hands the files it was given to the running instance and ends; the running
// instance receives them as if they were opened with it.
#pragma once

#include <QObject>
#include <QStringList>

class InstanceChannel : public QObject
{
  Q_OBJECT
public:
  using QObject::QObject;

  // Becomes the running instance (true) or hands `files` over to the one that
  // already runs (false: the caller ends). With no files the running instance
  // is asked to show its main window.
  virtual bool claim(const QStringList &files) = 0;
  // Starts taking hand-overs; called once the main window exists.
  virtual void listen() = 0;

signals:
  void filesReceived(const QStringList &files);
  void reopenRequested();
};
