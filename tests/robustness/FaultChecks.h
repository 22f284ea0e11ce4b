#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;

// What the robustness tests check on the database file and how they drive the windows.

// The report of SQLite's integrity check on the file through a connection of its own: "ok" when
// the file is sound.
QString IntegrityCheck(const QString& path);
// The file's bytes; empty when there is no such file.
QByteArray FileBytes(const QString& path);

// Puts `text` into the box as a user's paste does (Ctrl+V), over whatever the box held.
void Paste(QLineEdit* box, const QString& text);

// The driver program beside the test program (tests/robustness/driver), which runs the real
// windows in a process of its own.
QString DriverPath();

// Makes a shown window the active one, as a window system does; the offscreen one leaves it to us.
void MakeActive(QWidget& window);

// Runs `action` in the next window that the main window opens modally, with that window shown
// and active, cast to its class.
template <typename Window>
std::function<void(QDialog&)> InWindow(std::function<void(Window&)> action) {
    return [action = std::move(action)](QDialog& dialog) {
        MakeActive(dialog);
        action(static_cast<Window&>(dialog));
    };
}
