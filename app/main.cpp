#include <QApplication>
#include <QFont>
#include <QIcon>

#include "Fonts.h"
#include "MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(designs);
    QIcon icon(QStringLiteral(":/icons/app.png"));
    icon.addFile(QStringLiteral(":/icons/app-64.png"));
    QApplication::setWindowIcon(icon);
    InstallFontSubstitutes();
    InstallQtTranslations(app);
    // The designs are laid out for a 12-pixel Song face as the default font.
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    MainWindow window;
    window.show();
    return app.exec();
}
