// The start-up benchmark's floor: a bare Qt widgets window of the helper's default size, with a line of
// text, launched the way the helper is. Not named bench_*: it is run by bench_startup only.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "app/FirstPaintReport.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Home")));
    window.resize(1180, 760);
    tavelo::FirstPaintReport::watchIfAsked(window);
    window.show();
    return QApplication::exec();
}
