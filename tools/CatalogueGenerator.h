#pragma once

#include "GeneratorOptions.h"

#include <QString>
#include <QStringList>

namespace tools {

// Builds TELKA.FDB and IMG.FDB in a folder: refuses to overwrite existing
// databases unless asked to, and removes half-built files when a step fails.
class CatalogueGenerator
{
public:
    struct Result
    {
        bool ok = false;
        QString error;
        QStringList report; // timings, row counts, file sizes
    };

    explicit CatalogueGenerator(const GeneratorOptions &options) : m_options(options) {}

    Result run();

    static QString catalogueFile(const QString &dir);
    static QString pictureFile(const QString &dir);

private:
    GeneratorOptions m_options;
};

} // namespace tools
