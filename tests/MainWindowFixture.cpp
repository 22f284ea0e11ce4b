/*
 * Opens the main window on a temporary database, drives it through the input helpers and takes
 * both down again; a new window or file is put in place only after the old window is gone.
 */
#include "MainWindowFixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "ShopGrid.h"
#include "TestInput.h"

void MakeActive(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << window.windowTitle().toStdString();
}

MainWindowFixture::MainWindowFixture(MessageBoxes messageBoxes) {
    if (messageBoxes == MessageBoxes::Answered) boxes.emplace();
}

MainWindowFixture::~MainWindowFixture() = default;

void MainWindowFixture::TearDown() {
    window.reset();
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown->isVisible()) shown->close();
    // inNextWindow counts an action as queued at once but as run only in a window of the class
    // asked for, so a window of another class also leaves the counts unequal.
    EXPECT_EQ(ranActions_, queuedActions_) << "windows that the test waited for did not open";
}

MainWindow& MainWindowFixture::openMainWindow() {
    return openMainWindow(file->path());
}

MainWindow& MainWindowFixture::openMainWindow(const QString& path) {
    // Without this the new window would be built while the old one still existed.
    window.reset();
    window = std::make_unique<MainWindow>(path);
    window->show();
    MakeActive(*window);
    return *window;
}

void MainWindowFixture::useNewFile() {
    window.reset();
    file = std::make_unique<TestDatabase>();
}

void MainWindowFixture::clickToolbarEntry(int entry) {
    clickToolbarEntry(*window, entry);
}

void MainWindowFixture::clickToolbarEntry(MainWindow& copy, int entry) {
    ASSERT_TRUE(ClickToolbarEntry(copy, entry)) << "toolbar entry " << entry << " has no button";
}

void MainWindowFixture::doubleClickRow(ShopGrid& grid, int row) {
    ASSERT_TRUE(DoubleClickRow(grid, row))
        << grid.objectName().toStdString() << " does not show row " << row;
}
