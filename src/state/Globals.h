// Process-wide shared state. Every subsystem reads and writes these variables
// directly on the main thread; workers compute from snapshots and hand their
// results back to the main thread, so nothing here is locked.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class KxPrefs;
struct structCoverArt;
struct structLanguages;
struct structMetaData;
struct structMetaDataEpisodes;
struct structSubsPreview;
struct structVcUserInfo;

namespace Globals {

// The signed-on flag is computed: every assignment stores the value and is
// announced (SessionState::ConnectedAssigned), even when the value is the same.
class VcConnectedFlag
{
public:
  VcConnectedFlag &operator=(bool value);
  operator bool() const;
  VcConnectedFlag &operator=(const VcConnectedFlag &) = delete;
};

// Session with the service.
inline bool mbGlbVcConnected = false;  // storage of bGlbVcConnected; no other code touches it
inline VcConnectedFlag bGlbVcConnected;
inline QString sGlbVcToken;
inline QString sGlbVcUsername;
inline QString sGlbVcPassword;  // uppercase hex MD5 digest of the password, never the password
inline std::shared_ptr<structVcUserInfo> oGlbVcUserInfo;
inline QString sGlbLoginError;
inline QString sGlbSignonStatus;
inline qint64 iGlbDownlQuota = 0;

// Helper requests and the service endpoint.
inline QString sGlbDelimiter;
inline qint64 iGlbMaxWorkers = 0;
inline bool bGlbHostOverride = false;
inline QString sGlbHostOverride;
inline bool bGlbSSLTLS = false;

// Mirrors of preferences, loaded and saved by the main window.
inline bool bGlbAutoSave = false;
inline bool bGlbOverWrite = false;
inline bool bGlbIncludeLangCode = false;
inline bool bGlbLangPrioDownload = false;
inline QStringList sGlbSearchLangs;
inline bool bGlbWatchFoldersEnable = false;
inline QString sGlbLastOpenPath;
inline bool bGlbCheckForUpdates = false;
inline bool bGlbPlayerForeground = false;
inline bool bGlbShowFancyColors = false;
inline qint64 iGlbOpenVidFilesWith = 0;
inline qint64 iGlbOpenSubFilesWith = 0;

// Language catalogue, built once by the language set-up.
inline QList<std::shared_ptr<structLanguages>> oGlbSupportedLangs;
inline QHash<QString, QString> dicGlbSupportedLangs639_1ToName;
inline QHash<QString, QString> dicGlbSupportedLangs639_1ToNameNative;
inline QHash<QString, QString> dicGlbSupportedLangs639_1To639_2;
inline QHash<QString, QString> dicGlbSupportedLangs639_2ToName;
inline QHash<QString, QString> dicGlbSupportedLangsDefaultsMapping;
inline QStringList sGlbAppLangsSupported;
inline QString sGlbLanguageSystem;
inline QString sGlbLanguageApp;
inline QStringList sGlbSearchLangsDefault;

// Caches of this run.
inline QHash<QString, std::shared_ptr<structMetaData>> dicGlbMetaData;   // 7-digit IMDb id
inline QHash<QString, std::shared_ptr<structCoverArt>> dicGlbCoverArt;   // poster address
inline QList<std::shared_ptr<structMetaDataEpisodes>> oGlbMetaDataEpisodes;
inline QList<std::shared_ptr<structSubsPreview>> oGlbSubPreviews;
inline QImage pGlbCoverArtPlaceHolder;
inline QImage pGlbEye;

// Identity of the application.
inline QString sGlbAppNameShort;
inline QString sGlbAppName;
inline QString sGlbAppVersion;
inline QString sGlbAppNameAndVersion;
inline QString sGlbAppNameAndVersionAndBuild;
inline QString sGlbStageType;
inline QString sGlbUserAgent;
inline QString sGlbUserAgentFake;
inline QString sGlbTracking;
inline QString sGlbVersionCheckUrl;
inline QString sGlbVersionCheckJsonFile;

// The preferences store and the working folders (native paths; empty until created).
inline std::shared_ptr<KxPrefs> oGlbPrefs;
inline QString fiGlbTempFolder;
inline QString fiGlbCacheFolder;

// Colours: black until the main window's Open calls InitColors.
inline QColor cGlbColorBlack{0, 0, 0};
inline QColor cGlbColorWhite{0, 0, 0};
inline QColor cGlbColorBlue{0, 0, 0};
inline QColor cGlbColorBlueDark{0, 0, 0};
inline QColor cGlbColorBlueLight{0, 0, 0};
inline QColor cGlbColorBrown{0, 0, 0};
inline QColor cGlbColorGrey{0, 0, 0};
inline QColor cGlbColorGreyDark{0, 0, 0};
inline QColor cGlbColorGreyDark1{0, 0, 0};
inline QColor cGlbColorGreyLight{0, 0, 0};
inline QColor cGlbColorGreyLight1{0, 0, 0};
inline QColor cGlbColorGreyLight2{0, 0, 0};
inline QColor cGlbColorGreyLight3{0, 0, 0};
inline QColor cGlbColorGreyLight4{0, 0, 0};
inline QColor cGlbColorGreen{0, 0, 0};
inline QColor cGlbColorGreenLight{0, 0, 0};
inline QColor cGlbColorOrange{0, 0, 0};
inline QColor cGlbColorPurple{0, 0, 0};
inline QColor cGlbColorRed{0, 0, 0};
inline QColor cGlbColorRedDark{0, 0, 0};
inline QColor cGlbColorYellow{0, 0, 0};
inline QColor cGlbColorDefaultBackGround{0, 0, 0};
inline QColor cGlbColorAlternateRow{0, 0, 0};
inline QList<QColor> cGlbDistinctColors;

// Windows and the run of the application.
inline std::atomic<bool> bGlbIsClosing = false;  // once true, never false again; workers read it
inline bool bGlbShowDockTile = false;
inline qint64 iGlbDockTileValue = 0;
inline bool bGlbSubsPreviewWindowIsOpen = false;
inline QList<qint64> iGlbSubPreviewTopLeftWidthHeight;
inline qint64 iGlbPreferencePanel = 0;

// Gives the shared colours their values; called by the main window's Open.
void InitColors();

} // namespace Globals
