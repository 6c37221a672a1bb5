/*
 * Turns the bundled shell script into text to paste into a terminal. terminalText() puts a quoted
 * cd line first when the source folder is found, then the lines that commands() reads from the
 * resource and filters through commandsIn(). Either part can be absent, so the text may be empty.
 */
#include "app/InputAccessRecipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <mutex>

// The resource lives in a static library; it has to be registered by name before first use.
static void registerInputAccessResource() {
    Q_INIT_RESOURCE(InputAccess);
}

namespace tavelo {

namespace {

const QString commandPrefix = QStringLiteral("sudo ");

}  // namespace

QStringList InputAccessRecipe::commandsIn(const QString& script) {
    QStringList result;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        // The prefix is tested before trimming, so an indented sudo line is left out; trimming
        // then drops trailing whitespace such as a carriage return.
        if (line.startsWith(commandPrefix))
            result << line.trimmed();
    }
    return result;
}

QStringList InputAccessRecipe::commands() {
    static std::once_flag once;
    std::call_once(once, registerInputAccessResource);
    QFile script(QStringLiteral(":/tavelo/grant-input-access.sh"));
    if (!script.open(QIODevice::ReadOnly))
        return {};
    return commandsIn(QString::fromUtf8(script.readAll()));
}

std::optional<QString> InputAccessRecipe::sourceFolder() {
    const QString folder = QStringLiteral(TAVELO_SOURCE_DIR);
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("packaging/60-tavelo-input.rules"))))
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

QString InputAccessRecipe::shellQuoted(const QString& path) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    QString quoted = path;
    // Single quotes cannot be escaped inside a single-quoted word, so each one closes the word,
    // adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString InputAccessRecipe::terminalText() {
    QStringList lines;
    if (const auto folder = sourceFolder())
        lines << QStringLiteral("cd ") + shellQuoted(*folder);
    lines << commands();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tavelo
