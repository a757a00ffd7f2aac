// The floor for start-up figures: the least a Qt Widgets program with a menu bar and a
// 640 x 550 black picture costs.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Floor");
  window.menuBar()->addMenu("Game")->addAction("New");
  QPixmap black(640, 550);
  black.fill(Qt::black);
  auto* picture = new QLabel(&window);
  picture->setPixmap(black);
  window.setCentralWidget(picture);
  window.show();
  return app.exec();
}
