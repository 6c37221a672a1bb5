// tavelo-latency-sim: prints a latency report or a verification of the input latency model as JSON.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <optional>

#include "protocol/coding/JsonCoding.h"
#include "simulator/TaveloInputLatencySimulator.h"

using namespace tavelo;

namespace {

// Exit codes: 0 done (and, for verify, passed); 1 verification failed; 2 the command line was wrong.
constexpr int exitFailedVerification = 1;
constexpr int exitUsage = 2;

// Fed from allCases, so the help text lists exactly the enum's values, in the raw spelling that
// enumFromRawValue is given to look up.
QString joinedRawValues(auto cases) {
    QStringList names;
    for (const auto value : cases)
        names << rawValue(value);
    return names.join(QStringLiteral(", "));
}

// Writes to stderr so that stdout carries only help or JSON, and returns the exit code so that
// main can leave with `return usageError(...)`.
int usageError(const QString& message) {
    QTextStream(stderr) << "tavelo-latency-sim: " << message << "\nTry 'tavelo-latency-sim --help'.\n";
    return exitUsage;
}

std::optional<double> parseLimit(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// T has to encode as a JSON object: toObject() turns any other JSON value into an empty object,
// which would print as {}.
template <class T>
void printJson(const T& value) {
    Result<QJsonValue> encoded = json::encodeJsonValue(value);
    QTextStream out(stdout);
    out << QString::fromUtf8(QJsonDocument(encoded->toObject()).toJson(QJsonDocument::Indented));
}

}  // namespace

// Checks everything about the command line before it simulates anything, so an exit with 2 leaves
// stdout empty and a script can rely on finding one whole report or none.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavelo-latency-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Simulates scripted phone input through the input pipeline and prints latency figures as "
            "JSON.\n\n"
            "Commands:\n"
            "  run     Simulate one pattern in one mode and print its report.\n"
            "  verify  Simulate patterns in the current mode and check them against limits; exits "
            "with 1 when a limit is exceeded.\n\n"
            "Patterns: ") +
        joinedRawValues(allCases<TaveloLatencySimulationPattern>()) + QStringLiteral("\nModes: ") +
        joinedRawValues(allCases<TaveloLatencySimulationMode>()) +
        QStringLiteral("\n\nExit status: 0 done, 1 verification failed, 2 bad command line."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("run or verify"));
    const QCommandLineOption patternOption(
        QStringList{QStringLiteral("p"), QStringLiteral("pattern")},
        QStringLiteral(
            "Pattern to simulate (run: required; verify: repeat for several, all patterns when absent)."),
        QStringLiteral("pattern"));
    const QCommandLineOption modeOption(QStringList{QStringLiteral("m"), QStringLiteral("mode")},
                                        QStringLiteral("Pipeline mode for run (default: current)."),
                                        QStringLiteral("mode"), QStringLiteral("current"));
    const QCommandLineOption maxOption(QStringLiteral("max-ms"),
                                       QStringLiteral("verify: largest allowed latency in milliseconds."),
                                       QStringLiteral("ms"));
    const QCommandLineOption p95Option(QStringLiteral("p95-ms"),
                                       QStringLiteral("verify: allowed 95th percentile in milliseconds."),
                                       QStringLiteral("ms"));
    parser.addOptions({patternOption, modeOption, maxOption, p95Option});

    // parse() rather than process(), which would print its own message and end the process itself.
    // This way a bad option gets the same wording and exit code 2 as the other mistakes, and help
    // has to be handled by hand below.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    // Comes before the count of commands, so that `--help` works alone.
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return usageError(QStringLiteral("expected one command, run or verify"));

    std::vector<TaveloLatencySimulationPattern> patterns;
    // Names are checked before the command is looked at, so an unknown pattern is reported for
    // either command. Repeated names are kept: `run -p x -p x` counts as two patterns and is
    // refused below.
    for (const QString& name : parser.values(patternOption)) {
        const auto pattern = enumFromRawValue<TaveloLatencySimulationPattern>(name);
        if (!pattern)
            return usageError(QStringLiteral("unknown pattern \"%1\"").arg(name));
        patterns.push_back(*pattern);
    }

    const QString command = positional.first();
    if (command == QStringLiteral("run")) {
        if (patterns.size() != 1)
            return usageError(QStringLiteral("run needs exactly one --pattern"));
        // Without --mode this is the option's default, "current", so the lookup below needs no
        // case for a missing mode.
        const QString modeName = parser.value(modeOption);
        const auto mode = enumFromRawValue<TaveloLatencySimulationMode>(modeName);
        if (!mode)
            return usageError(QStringLiteral("unknown mode \"%1\"").arg(modeName));
        printJson(TaveloInputLatencySimulator::run(patterns.front(), *mode));
        return 0;
    }
    if (command == QStringLiteral("verify")) {
        // isSet ignores default values, so this refuses only a --mode that was typed, even `--mode
        // current`.
        if (parser.isSet(modeOption))
            return usageError(QStringLiteral("verify always uses the current mode"));
        if (!parser.isSet(maxOption) || !parser.isSet(p95Option))
            return usageError(QStringLiteral("verify needs --max-ms and --p95-ms"));
        const std::optional<double> maxAllowed = parseLimit(parser.value(maxOption));
        const std::optional<double> p95Allowed = parseLimit(parser.value(p95Option));
        if (!maxAllowed || !p95Allowed)
            return usageError(QStringLiteral("limits must be finite numbers of milliseconds, 0 or more"));
        // With no --pattern, verify covers the whole enum, including patterns added to it later.
        if (patterns.empty()) {
            const auto all = allCases<TaveloLatencySimulationPattern>();
            patterns.assign(all.begin(), all.end());
        }
        const TaveloLatencyVerificationReport verification =
            TaveloInputLatencySimulator::verify(patterns, *maxAllowed, *p95Allowed);
        // Printed before the verdict becomes the exit code, so a failed verification still
        // delivers its figures.
        printJson(verification);
        return verification.passed ? 0 : exitFailedVerification;
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(command));
}
