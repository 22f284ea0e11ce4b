/*
 * Starts Qt, applies the program's look, then runs the main window.
 */
#include <QApplication>

#include "MainWindow.h"
#include "ProgramLook.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpProgramLook(app);
    MainWindow window;
    window.show();
    return app.exec();
}
