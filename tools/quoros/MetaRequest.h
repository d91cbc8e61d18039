// "meta": the metadata record of a movie, series or episode.
#pragma once

class ServiceContext;

class MetaRequest
{
public:
  static void run(ServiceContext &context);
};
