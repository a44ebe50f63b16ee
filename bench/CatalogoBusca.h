#pragma once

// What the search benchmarks share: the catalogue of a folder opened on the
// embedded engine, and the search template rewritten for a language as the
// program does at start-up.

#include "search/ConsultaBusca.h"

#include "db/Database.h"
#include "db/EmbeddedEngine.h"
#include "db/QueryTemplates.h"
#include "i18n/TraducaoConsultas.h"

#include <QDir>

inline void abreCatalogoBench(db::Database &d, const QString &pasta)
{
    const QString motor = QDir::temp().filePath(QStringLiteral("catalogo-bench-engine"));
    QDir().mkpath(motor);
    db::EmbeddedEngine::configure(motor, db::EmbeddedEngine::defaultLockDir(motor));
    d.setDatabaseName(pasta + QStringLiteral("/TELKA.FDB"));
    d.open();
}

inline QString modeloBuscaBench(const QString &sufixo)
{
    return TraduzConsulta(
        "tBusca",
        SubstituiMarcadorIdioma(
            db::SubstituiMarcadoresMercado(TextoConsultaBusca(), db::CondicoesDoMercado(sufixo)), sufixo),
        sufixo);
}
