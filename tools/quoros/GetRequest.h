// "get": saves one subtitle, chosen by its file id, at the path given.
#pragma once

class ServiceContext;

class GetRequest
{
public:
  static void run(ServiceContext &context);
};
