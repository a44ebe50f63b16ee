/*
 * Reads the arguments after "--export" into a folder and a market, builds a windowless catalogue
 * with an export over its data module, and writes each file name the export returns to saida, one
 * per line. An empty market follows the language: Portuguese selects ABR, any other language ALA.
 * Progress and group failures go to erro as single lines. Parsing and export errors are caught and
 * reported as one line, with exit code 1.
 */
#include "ExportacaoLinhaComando.h"
#include "CatalogoSemJanela.h"
#include "ExportacaoCatalogo.h"

#include "app/Globais.h"
#include "i18n/Traduz.h"

#include <QDir>
#include <QTextStream>

#include <stdexcept>

namespace {

struct Pedido
{
    QString pasta;
    QString mercado; // empty: by the language
};

// Scans every token after "--export". "--market" takes the next token, uppercased so "both" is
// accepted. The first token not starting with "--" is the folder, and any other token throws.
// Example: "--export out --market ala" gives pasta "out" and mercado "ALA".
Pedido lePedido(const QStringList &a)
{
    Pedido p;
    const qsizetype i = a.indexOf(QStringLiteral("--export"));
    for (qsizetype k = i + 1; k < a.size(); ++k) {
        if (a.at(k) == QLatin1String("--market")) {
            // A trailing "--market" with no value leaves mercado empty, which fails the check
            // below and throws.
            p.mercado = k + 1 < a.size() ? a.at(++k).toUpper() : QString();
            if (p.mercado != QLatin1String("ABR") && p.mercado != QLatin1String("ALA") &&
                p.mercado != QLatin1String("BOTH"))
                throw std::runtime_error("--market aceita ABR, ALA ou both");
        } else if (p.pasta.isEmpty() && !a.at(k).startsWith(QLatin1String("--"))) {
            p.pasta = a.at(k);
        } else {
            throw std::runtime_error("uso: Catalogo --export [PASTA] [--market ABR|ALA|both]");
        }
    }
    return p;
}

} // namespace

bool PedeExportacaoLinhaComando(const QStringList &argumentos)
{
    // Position 0 holds the program path, so the flag only counts from index 1 on.
    return argumentos.indexOf(QStringLiteral("--export")) >= 1;
}

int ExecutaExportacaoLinhaComando(const QStringList &argumentos, QTextStream &saida, QTextStream &erro)
{
    erro.setEncoding(QStringConverter::Utf8);
    saida.setEncoding(QStringConverter::Utf8);
    try {
        const Pedido p = lePedido(argumentos);
        CatalogoSemJanela catalogo;
        ExportacaoCatalogo exportacao(&catalogo.dm);
        // As the window does: Portuguese prints ABR, the other languages ALA.
        const bool portugues = SufixoIdioma().isEmpty();
        // Example: mercado "BOTH" gives abr true and ala true, "ABR" gives abr true and ala false,
        // and "ALA" the reverse.
        exportacao.abr = p.mercado.isEmpty() ? portugues : p.mercado != QLatin1String("ALA");
        exportacao.ala = p.mercado.isEmpty() ? !portugues : p.mercado != QLatin1String("ABR");
        // Called only after abr and ala hold their final values.
        exportacao.MontaFiltroImpresso();
        exportacao.status = [&erro](const QString &t) {
            erro << t << '\n';
            erro.flush();
        };
        bool falhou = false;
        // Newlines are flattened so each failure stays on one line of erro; falhou suppresses the
        // "no group" message below.
        exportacao.erroGrupo = [&](const QString &m) {
            erro << QString(m).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
            erro.flush();
            falhou = true;
        };
        // A relative folder is made absolute against the current directory before the export.
        const QString pasta = p.pasta.isEmpty() ? ArquivoEstado(QStringLiteral("Export")) : p.pasta;
        const QStringList arquivos = exportacao.Exporta(QDir(pasta).absolutePath());
        for (const QString &a : arquivos)
            saida << a << '\n';
        saida.flush();
        // Success needs at least one written file; an empty list always exits with 1.
        if (!arquivos.isEmpty())
            return 0;
        if (!falhou)
            erro << "Nenhum grupo com famílias a exportar\n";
    } catch (const std::exception &e) {
        erro << QString::fromUtf8(e.what()).simplified() << '\n';
    }
    erro.flush();
    return 1;
}
