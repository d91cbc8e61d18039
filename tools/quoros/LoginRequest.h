// "login": signs on with an account, or anonymously, and issues a token.
#pragma once

class ServiceContext;

class LoginRequest
{
public:
  static void run(ServiceContext &context);
};
