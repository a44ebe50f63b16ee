// Command line of the demo-catalogue generator.

#include "CatalogueGenerator.h"

#include "db/DatabaseError.h"
#include "db/EmbeddedEngine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    // The offscreen platform lets the tool start with no display. A platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates a demo TELKA.FDB and IMG.FDB in a folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("where the two databases go"));
    // When --scale or --seed is absent, value() returns the default given here, demo or 20260101.
    parser.addOption({QStringLiteral("scale"), QStringLiteral("demo (default) or large"),
                      QStringLiteral("name"), QStringLiteral("demo")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("number"),
                      QStringLiteral("20260101")});
    parser.addOption(
        {QStringLiteral("replace"), QStringLiteral("overwrite databases already in the folder")});
    parser.addOption(
        {QStringLiteral("sample-figure"),
         QStringLiteral("also write the first assembly's exploded figure, with its callouts drawn "
                        "where the catalogue will place them, to this PNG file"),
         QStringLiteral("file")});
    parser.addOption({QStringLiteral("sample-figures"),
                      QStringLiteral("also write ten exploded figures of 5 to 40 items, drawn like "
                                     "--sample-figure, into this folder"),
                      QStringLiteral("folder")});
    // process() handles --help and ends the program on an unknown option.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // Usage errors exit with code 2 and failures during the run exit with code 1.
    if (args.size() != 1) {
        std::fprintf(stderr, "gerar_catalogo: give exactly one output folder (see --help)\n");
        return 2;
    }
    tools::GeneratorOptions options;
    options.outputDir = QDir(args[0]).absolutePath();
    options.replace = parser.isSet(QStringLiteral("replace"));
    bool ok = false;
    // Text, fractions and numbers beyond 64 bits leave ok false.
    options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
    if (!ok) {
        std::fprintf(stderr, "gerar_catalogo: the seed must be a whole number\n");
        return 2;
    }
    const QString scale = parser.value(QStringLiteral("scale"));
    if (scale == QLatin1String("demo"))
        options.size = tools::CatalogueSize::demo();
    else if (scale == QLatin1String("large"))
        options.size = tools::CatalogueSize::large();
    else {
        std::fprintf(stderr, "gerar_catalogo: unknown scale \"%s\" (demo or large)\n", qPrintable(scale));
        return 2;
    }

    // Both values are empty when their option is not given.
    options.sampleFigure = parser.value(QStringLiteral("sample-figure"));
    options.sampleFigures = parser.value(QStringLiteral("sample-figures"));
    // The engine keeps its configuration and lock files in a private folder.
    QTemporaryDir engineDir(QDir::tempPath() + QStringLiteral("/gerar-catalogo-XXXXXX"));
    // engineDir is deleted when main returns, so the engine's files stay for the whole run.
    // Configuring the engine first means a failure stops before the generator starts.
    try {
        db::EmbeddedEngine::configure(engineDir.path(), engineDir.path() + QStringLiteral("/lock"));
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "gerar_catalogo: %s\n", qPrintable(e.message()));
        return 1;
    }
    const tools::CatalogueGenerator::Result result = tools::CatalogueGenerator(options).run();
    // The report is printed before the error check, so its lines appear even when the run fails.
    for (const QString &line : result.report)
        std::printf("%s\n", qPrintable(line));
    // On failure, the error goes to standard error after the report.
    if (!result.ok) {
        std::fprintf(stderr, "gerar_catalogo: %s\n", qPrintable(result.error));
        return 1;
    }
    return 0;
}
