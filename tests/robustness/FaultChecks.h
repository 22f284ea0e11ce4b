#pragma once

#include <QByteArray>
#include <QString>

class QLineEdit;

// What the robustness tests check on the database file, how they paste, and where their driver is.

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
