// "getbest" and "list" for a video, and "list -i" for an IMDb id: the
// subtitles found, and for "getbest" the best ones saved beside the video.
#pragma once

class ServiceContext;

class SearchRequests
{
public:
  static void getBest(ServiceContext &context);
  static void listForVideo(ServiceContext &context);
  static void listForImdb(ServiceContext &context);
};
