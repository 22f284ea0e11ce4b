#include "AboutWindow.h"

#include <QFile>
#include <QPalette>
#include <QScrollBar>
#include <QTextCursor>

#include "DesignResources.h"
#include "WindowRules.h"
#include "ui_AboutWindow.h"

namespace {

const QSize OuterSize(368, 359);

QString DescriptionText() {
    // Also where the window is made without the program's set-up.
    InitDesignResources();
    QFile file(QStringLiteral(":/about.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

AboutWindow::AboutWindow(ShopContext&, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::AboutWindow>()) {
    ui->setupUi(this);
    ApplyWindowRules(*this, OuterSize);
    QPlainTextEdit* box = ui->编辑框1;
    // The selection is not drawn while the box does not have the focus.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    box->setPalette(palette);
    box->setPlainText(DescriptionText());
    box->moveCursor(QTextCursor::Start);
    box->verticalScrollBar()->setValue(0);
}

AboutWindow::~AboutWindow() = default;
