// "start": starts the application again after it has quit. The application
// is the executable of that name in the parent of the helper's own folder;
// the helper detaches, waits (at most 30 s) until this user's running copies
// of that executable have ended, then starts it.
#pragma once

class AnswerWriter;
struct Request;

class StartRequest
{
public:
  static void run(const Request &request, AnswerWriter &out);
};
