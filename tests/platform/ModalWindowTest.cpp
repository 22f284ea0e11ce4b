/*
 * Checks how LoadWindow runs a dialog modally and how DestroyUnit ends it. With a ModalWindowSeam
 * each opened window runs the next registered action and is then closed, so no user is needed. The
 * last test has no seam and lets a button handler close the window from within the real modal
 * loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "ModalWindow.h"

namespace {

// Returns the dialog it was given, so that a title can be set within a call. Ownership stays with
// the caller.
QDialog* Titled(QDialog& dialog, const char* title) {
    dialog.setWindowTitle(QString::fromUtf8(title));
    return &dialog;
}

TEST(ModalWindowSeam, RunsTheActionInsideTheShownModalWindowThenClosesIt) {
    ModalWindowSeam seam;
    QDialog window;
    Titled(window, "商品入库");
    bool shownModal = false;
    // The action must be registered before LoadWindow, which runs it and returns only when the
    // window is closed. That also keeps the captured locals valid.
    seam.whenOpened([&](QDialog& opened) {
        shownModal = &opened == &window && opened.isVisible() &&
                     QApplication::activeModalWidget() == &opened;
    });
    LoadWindow(window);
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(seam.opened(), std::vector<QString>{QStringLiteral("商品入库")});
}

TEST(ModalWindowSeam, ClosesAWindowWithoutActionAtOnceAndRecordsEveryCaption) {
    ModalWindowSeam seam;
    QDialog a, b;
    LoadWindow(*Titled(a, "one"));
    LoadWindow(*Titled(b, "two"));
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(seam.opened(), (std::vector<QString>{"one", "two"}));
}

TEST(ModalWindowSeam, AWindowCanOpenAnotherFromItsAction) {
    ModalWindowSeam seam;
    QDialog outer, inner;
    Titled(outer, "outer");
    Titled(inner, "inner");
    std::vector<QString> steps;
    // Actions are used up in the order windows open, so this one goes to the outer window and the
    // next to the inner one. The inner LoadWindow returns in the middle of this action, with the
    // outer window still shown.
    seam.whenOpened([&](QDialog&) {
        steps.push_back("outer begins");
        LoadWindow(inner);
        steps.push_back(outer.isVisible() && !inner.isVisible() ? "outer resumes" : "wrong");
    });
    seam.whenOpened([&](QDialog& opened) {
        steps.push_back(opened.isVisible() && outer.isVisible() &&
                                QApplication::activeModalWidget() == &inner
                            ? "inner on top"
                            : "wrong");
    });
    LoadWindow(outer);
    EXPECT_EQ(steps, (std::vector<QString>{"outer begins", "inner on top", "outer resumes"}));
    EXPECT_FALSE(outer.isVisible());
    EXPECT_EQ(seam.opened(), (std::vector<QString>{"outer", "inner"}));
}

TEST(ModalWindowSeam, DestroyUnitClosesTheWindowOnceTheHandlerHasReturned) {
    ModalWindowSeam seam;
    QDialog window;
    bool visibleAfterAsking = false;
    seam.whenOpened([&](QDialog& opened) {
        // Only asks for the close: the window must still be visible on the next line, so that a
        // handler can go on using it until it returns.
        DestroyUnit(opened);
        visibleAfterAsking = opened.isVisible();
    });
    LoadWindow(window);
    EXPECT_TRUE(visibleAfterAsking);
    EXPECT_FALSE(window.isVisible());
    // Closed by DestroyUnit, not by the seam, which rejects what is left open.
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(LoadWindow, ReturnsWhenAButtonHandlerHasClosedTheWindow) {
    QDialog window;
    auto* save = new QPushButton("save", &window);
    bool ranToItsEnd = false;
    QObject::connect(save, &QPushButton::clicked, [&] {
        DestroyUnit(window);
        // Becomes true only if the handler carries on past DestroyUnit and the window is still
        // open there.
        ranToItsEnd = window.isVisible();
    });
    bool modalWhileOpen = false;
    // Queued before LoadWindow so that it fires inside the modal loop. The window is the timer's
    // context, so the callback is dropped if the window goes first.
    QTimer::singleShot(0, &window, [&] {
        modalWhileOpen = QApplication::activeModalWidget() == &window;
        save->click();
    });
    LoadWindow(window);
    EXPECT_TRUE(modalWhileOpen);
    EXPECT_TRUE(ranToItsEnd);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
