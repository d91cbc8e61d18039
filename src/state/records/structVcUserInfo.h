// The user signed on to the service, as the log-in answer describes it.
#pragma once
#include <QString>

struct structVcUserInfo
{
  QString IDUser;
  QString UserNickName;
  QString UserRank;
  QString UploadCnt;
  QString UserPreferedLanguages;
  QString DownloadCnt;
  QString UserWebLanguage;
  bool bIsLoggedIn = false;
};
