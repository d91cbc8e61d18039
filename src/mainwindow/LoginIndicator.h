// The log-in indicator at the right end of the status bar: a red dot while
// the application is not signed on to the service, a green dot while it is,
// and the caution picture in place of the green dot when no download quota
// is left. It reads the signed-on flag and the quota at every repaint; the
// flag's setter asks it to repaint, and so does an answer that lowers the
// quota. Pointing at it tells whether the
// application is connected; a press opens the service's web site.
#pragma once

#include "services/WebHosts.h"

#include <QUrl>
#include <QWidget>

class LoginIndicator : public QWidget
{
  Q_OBJECT
public:
  enum class State { NotConnected, Connected, QuotaReached };

  // Preference that names the service's web site (an http or https address).
  static constexpr const char *kServiceSiteKey = WebHosts::kServiceSiteKey;
  static constexpr const char *kServiceSiteDefault = WebHosts::kServiceSiteDefault;

  explicit LoginIndicator(QWidget *parent = nullptr);

  // The state that the indicator shows now.
  static State CurrentState();
  // The tool tip for the signed-on flag as it is now.
  static QString TipText();
  // What a press does: opens the service's web site in the browser.
  static void OpenServiceSite();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
};
