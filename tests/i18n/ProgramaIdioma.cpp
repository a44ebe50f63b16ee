/*
 * Sets up what the language suites run in: a demo catalogue generated once per process, a
 * temporary program folder holding a catalogue copy and the chosen language, and the main window
 * started over it. Tests make the Instalacao first, since it points the global program folder at
 * its own folder before the window exists. Programa resets the start-up hooks and the free-disk
 * override on entry and again on exit, so no test inherits another's.
 */
#include "ProgramaIdioma.h"

#include "CatalogueGenerator.h"
#include "support/TestDatabases.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "app/StartupHooks.h"
#include "i18n/Traduz.h"
#include "platform/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace idiomateste {

QString CatalogoDemo()
{
    // Both statics live until the process ends, so every caller shares one generated catalogue.
    static QTemporaryDir pasta;
    static bool feito = false;
    if (!feito) {
        tools::GeneratorOptions o;
        o.outputDir = pasta.path();
        o.seed = 7;
        o.size.parts = 40;
        o.size.components = 60;
        o.size.kits = 16;
        o.size.manufacturers = 4;
        o.size.vehicles = 10;
        o.size.crossRefs = 80;
        o.size.bulletins = 4;
        o.size.figurePool = 4;
        o.size.photoSize = 48;
        const auto resultado = tools::CatalogueGenerator(o).run();
        if (!resultado.ok)
            qFatal("demo catalogue: %s", qPrintable(resultado.error));
        feito = true;
    }
    return pasta.path();
}

Instalacao::Instalacao(const QString &sufixo, const QString &origem, const QString &subpasta)
{
    // Always ends in a slash, so arquivo() can append a bare name.
    m_pasta = m_dir.path() + QLatin1Char('/');
    if (!subpasta.isEmpty()) {
        m_pasta += subpasta + QLatin1Char('/');
        QDir().mkpath(m_pasta);
    }
    PastaPrograma() = m_pasta;
    platform::SystemInfo::setDeveloperMarkerPath(m_dir.filePath(QStringLiteral("PQ-DESENV.TXT")));
    const QString de = origem.isEmpty() ? testsupport::fixtureDir() : origem;
    QDir().mkpath(m_pasta + QStringLiteral("DB"));
    for (const char *nome : {"TELKA.FDB", "IMG.FDB"})
        QFile::copy(QDir(de).filePath(QLatin1String(nome)), m_pasta + QStringLiteral("DB/") + nome);
    GravaLangSis(sufixo, m_pasta);
}

Programa::Programa(const std::function<void(TfrmPrincipal *)> &antesDoInicio, const LigacoesIdioma &ligacoes)
{
    GanchosInicio() = StartupHooks();
    ReiniciaTerminoAplicacao();
    // Reports 4 GiB free (4 << 30 bytes) for the whole test.
    platform::SystemInfo::setFreeDiskBytesOverride(qint64(4) << 30);
    janela = std::make_unique<TfrmPrincipal>(&dm);
    if (antesDoInicio)
        antesDoInicio(janela.get());
    InstalaIdioma(janela.get(), ligacoes);
}

Programa::~Programa()
{
    // The window goes first, while the databases of the data module it was given are still open.
    janela.reset();
    dm.BancoImg->close();
    dm.Banco->close();
    GanchosInicio() = StartupHooks();
    platform::SystemInfo::setFreeDiskBytesOverride(std::nullopt);
    SufixoIdioma().clear();
}

bool Programa::pronto()
{
    return QTest::qWaitFor([this] { return janela->BancoPronto; }, 20000);
}

} // namespace idiomateste
