#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "MainWindow.h"
#include "MessageBox.h"
#include "ModalWindow.h"
#include "TestDatabase.h"
#include "ToolbarEntries.h"

class ShopGrid;

// Makes a shown window the active one, as a window system does; the offscreen one leaves it to us.
void MakeActive(QWidget& window);

// The main window on a database file of its own, driven as a user drives it: a toolbar entry is
// clicked on its button and a list row is double-clicked on the grid, so that every step goes
// through the window's own connections. For the whole test each window that a handler opens runs
// the next action queued and then closes, and the message boxes asked for are recorded and
// answered from a queue (unless the test shows them).
class MainWindowFixture : public ::testing::Test {
protected:
    enum class MessageBoxes { Answered, Shown };

    explicit MainWindowFixture(MessageBoxes messageBoxes = MessageBoxes::Answered);
    ~MainWindowFixture() override;
    // Closes the main window while the seams still answer for it, then every window still shown;
    // fails the test when a window that an action was queued for never opened.
    void TearDown() override;

    // Opens the main window, shown and active, on the fixture's file or on `path`, in place of
    // the one open.
    MainWindow& openMainWindow();
    MainWindow& openMainWindow(const QString& path);
    // Closes the main window and starts again on a new empty file, for the next case of a table.
    void useNewFile();

    // Clicks the button of a toolbar entry (a ToolbarEntry) of the main window or of another copy.
    void clickToolbarEntry(int entry);
    void clickToolbarEntry(MainWindow& copy, int entry);
    // Double-clicks a row of a shown grid of the main window or of another copy.
    void doubleClickRow(ShopGrid& grid, int row);

    // Runs `action` in the next window that a handler opens, with that window shown and active;
    // a window of another class fails the test.
    template <typename Window>
    void inNextWindow(std::function<void(Window&)> action) {
        ++queuedActions_;
        windows.whenOpened([this, action = std::move(action)](QDialog& dialog) {
            auto* opened = qobject_cast<Window*>(&dialog);
            ASSERT_NE(opened, nullptr) << "opened instead: " << dialog.windowTitle().toStdString();
            ++ranActions_;
            MakeActive(dialog);
            action(*opened);
        });
    }

    // Empty when message boxes are shown as they are to a user.
    std::optional<MessageBoxSeam> boxes;
    ModalWindowSeam windows;
    std::unique_ptr<TestDatabase> file = std::make_unique<TestDatabase>();
    std::unique_ptr<MainWindow> window;

private:
    int queuedActions_ = 0;
    int ranActions_ = 0;
};
