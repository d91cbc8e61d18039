// The desktop services that the utility functions reach: alert sounds,
// revealing files, the Trash, default applications and opening addresses. By default the Linux
// implementations, created on first use; tests install recording fakes.
#pragma once

#include <memory>

class AlertSound;
class DefaultApplication;
class FileRevealer;
class Trash;
class UrlOpener;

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

} // namespace Platform
