// Start-up: the application, its main window, and the event loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Tavrel");
  window.show();
  return app.exec();
}
