/*
 * Puts the process under a decimal-comma locale for a test and restores the former state
 * afterwards. The first object compiles the locale into a temporary folder, which later objects
 * share. The constructor saves the old settings, then switches LOCPATH, the C locale and Qt's
 * default in that order; a step that fails leaves its reason in failure_ and ends the switch.
 */
#include "DecimalCommaLocale.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <memory>
#include <string>

namespace {

// Names both the compiled folder and the locale asked of setlocale, which looks for a folder of
// that name under LOCPATH.
const QString LocaleName = QStringLiteral("de_DE.UTF-8");

// The folder holding the compiled locale, or why there is none; compiled on first use.
struct CompiledLocale {
    // Owns the folder and deletes it with its contents when destroyed, so it must outlive every
    // use of the locale.
    std::unique_ptr<QTemporaryDir> folder;
    QString failure;
};

CompiledLocale Compile() {
    CompiledLocale compiled;
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty()) {
        compiled.failure = QStringLiteral("localedef is not installed (Debian package libc-bin)");
        return compiled;
    }
    if (!QFileInfo::exists(QStringLiteral("/usr/share/i18n/locales/de_DE"))) {
        compiled.failure = QStringLiteral("no de_DE locale source (Debian package locales)");
        return compiled;
    }
    compiled.folder = std::make_unique<QTemporaryDir>();
    if (!compiled.folder->isValid()) {
        compiled.failure = QStringLiteral("no temporary folder for the locale");
        return compiled;
    }
    QProcess process;
    // Puts localedef's error output into what readAll gives for the failure text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                              QStringLiteral("UTF-8"), compiled.folder->filePath(LocaleName)});
    // localedef may end with a non-zero status for mere warnings: what counts is the result.
    if (!process.waitForFinished(120000) ||
        !QFileInfo::exists(compiled.folder->filePath(LocaleName + QStringLiteral("/LC_NUMERIC"))))
        compiled.failure = QStringLiteral("localedef could not compile %1: %2")
                               .arg(LocaleName, QString::fromLocal8Bit(process.readAll()));
    return compiled;
}

// The static runs Compile once and keeps its result, a failure included, until the process ends.
const CompiledLocale& Compiled() {
    static const CompiledLocale compiled = Compile();
    return compiled;
}

}  // namespace

// The initializers save the old state before the body changes it. The locale name is copied into a
// string because a later setlocale may overwrite the returned buffer.
DecimalCommaLocale::DecimalCommaLocale()
    : previousLocale_(std::setlocale(LC_ALL, nullptr)),
      previousLocPath_(qgetenv("LOCPATH")),
      hadLocPath_(qEnvironmentVariableIsSet("LOCPATH")) {
    const CompiledLocale& compiled = Compiled();
    if (!compiled.failure.isEmpty()) {
        failure_ = compiled.failure;
        return;
    }
    // Must come before setlocale, which reads LOCPATH when it loads the locale.
    qputenv("LOCPATH", QFile::encodeName(compiled.folder->path()));
    if (!std::setlocale(LC_ALL, LocaleName.toLatin1().constData())) {
        failure_ = QStringLiteral("setlocale refused the compiled %1").arg(LocaleName);
        return;
    }
    if (std::localeconv()->decimal_point != std::string(",")) {
        failure_ = QStringLiteral("%1 has no decimal comma").arg(LocaleName);
        return;
    }
    // Qt's default locale is separate from the C library's, so it needs its own switch.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// Also runs after a failed switch, undoing whatever steps had been taken.
DecimalCommaLocale::~DecimalCommaLocale() {
    QLocale::setDefault(previousDefault_);
    std::setlocale(LC_ALL, previousLocale_.c_str());
    // qgetenv gives an empty value for both an unset and an empty variable; the flag tells them
    // apart.
    if (hadLocPath_)
        qputenv("LOCPATH", previousLocPath_);
    else
        qunsetenv("LOCPATH");
}
