// The baseline of the start-up benchmark: a bare Qt main window of the
// application's size, built with the project's options and libraries.
// Run by bench_startup; alone it prints its figures once it has painted.
#include "StartupProbe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
  QApplication app(argc, argv);
  StartupProbe::Install();
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.resize(1024, 560);
  window.show();
  return app.exec();
}
