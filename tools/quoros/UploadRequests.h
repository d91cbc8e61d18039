// The upload requests: "chksubhash" (is this subtitle file on the service?),
// "tryupload" (would the service take it for this video?) and "upload" (take
// it). Uploads are kept in the state file, so the service knows them from
// then on.
#pragma once

class ServiceContext;

class UploadRequests
{
public:
  static void checkHash(ServiceContext &context);
  static void tryUpload(ServiceContext &context);
  static void upload(ServiceContext &context);
};
