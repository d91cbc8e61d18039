// The desktop services that the utility functions reach: alert sounds,
// revealing files, the Trash, default applications, opening addresses and the
// TV library. By default the Linux
// implementations, created on first use; tests install recording fakes.
#pragma once

#include <memory>

class AlertSound;
class DefaultApplication;
class FileRevealer;
class Trash;
class UrlOpener;
class TvLibrary;

namespace Platform {

AlertSound &alertSound();
void setAlertSound(std::unique_ptr<AlertSound> sound);

FileRevealer &fileRevealer();
void setFileRevealer(std::unique_ptr<FileRevealer> revealer);

Trash &trash();
void setTrash(std::unique_ptr<Trash> trash);

DefaultApplication &defaultApplication();
void setDefaultApplication(std::unique_ptr<DefaultApplication> finder);

UrlOpener &urlOpener();
void setUrlOpener(std::unique_ptr<UrlOpener> opener);
// By default the library that QUORLIGHT_TV_LIBRARY names (else the default
// folder), with its notes as warnings; the application installs the one of
// its setting.
TvLibrary &tvLibrary();
void setTvLibrary(std::unique_ptr<TvLibrary> library);

} // namespace Platform
