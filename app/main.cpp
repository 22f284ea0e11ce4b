#include <QApplication>
#include <QFile>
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
    QFile styleSheet(QStringLiteral(":/program.qss"));
    if (styleSheet.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    MainWindow window;
    window.show();
    return app.exec();
}
