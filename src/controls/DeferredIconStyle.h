// The application's style with the tool bars' and the menu bar's extension
// arrows looked up when first shown: every tool bar and menu bar asks for
// them when it is made, which would read their picture files (and load the
// image decoders) before the first frame, which shows none of them.
#pragma once

#include <QProxyStyle>

class DeferredIconStyle final : public QProxyStyle
{
  Q_OBJECT
public:
  // Takes `base` (the application's style) over, as QProxyStyle does.
  explicit DeferredIconStyle(QStyle *base);

  // Installs it over a fresh copy of the application's present style.
  static void Install();

  QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;
};
