#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Vellum Catalog - Quorlight v3.3.1"));
  w.show();
  return app.exec();
}
