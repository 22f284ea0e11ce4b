#include "ModalWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

namespace {

ModalWindowSeam* activeSeam = nullptr;

}  // namespace

ModalWindowSeam::ModalWindowSeam() {
    activeSeam = this;
}

ModalWindowSeam::~ModalWindowSeam() {
    if (activeSeam == this) activeSeam = nullptr;
}

void LoadWindow(QDialog& window) {
    if (activeSeam) {
        activeSeam->opened_.push_back(window.windowTitle());
        ModalWindowSeam::Action action;
        if (!activeSeam->actions_.empty()) {
            action = std::move(activeSeam->actions_.front());
            activeSeam->actions_.pop_front();
        }
        // A zero timer fires only once exec() below has shown the window and runs its loop.
        QTimer::singleShot(0, &window, [&window, action = std::move(action)] {
            if (action) action(window);
            // Lets a close asked for by the action (DestroyUnit) take effect first.
            QCoreApplication::processEvents();
            if (window.isVisible()) window.reject();
        });
    }
    window.exec();
}

void DestroyUnit(QDialog& window) {
    QMetaObject::invokeMethod(&window, &QDialog::accept, Qt::QueuedConnection);
}
