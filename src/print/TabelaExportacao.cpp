/*
 * Holds the export rows in a vector. Grava numbers each record and stores empty text fields as
 * "_". Ordena sorts by IMPRESSAO, keeping insertion order among equal labels, then records where
 * each label's run of rows starts and ends for Linhas to look up. Linhas is only right after
 * Ordena: a Grava after it leaves the runs out of date. Helper functions build the kit, reference
 * and vehicle text columns and the printed-flag query filter.
 */
#include "TabelaExportacao.h"

#include <algorithm>

namespace {

const QString kVazio = QStringLiteral("_");
const QString kQuebra = QStringLiteral("\r\n");
const QString kBarra = QStringLiteral(" / ");

void preenche(QString &campo)
{
    if (campo.isEmpty())
        campo = kVazio;
}

// Removes a single trailing separator, if present.
QString semFinal(QString texto, const QString &final)
{
    if (texto.endsWith(final))
        texto.chop(final.size());
    return texto;
}

} // namespace

void TabelaExportacao::Limpa()
{
    m_registros.clear();
    // shrink_to_fit also gives back the vector's memory.
    m_registros.shrink_to_fit();
    m_faixas.clear();
    m_contador = 0;
}

void TabelaExportacao::Grava(Registro r)
{
    // The counter is incremented first, so the first record after Limpa is number 1.
    r.INDICE = ++m_contador;
    for (QString *c : {&r.IMPRESSAO, &r.DESCRICAO, &r.COMPLEMENTO_SUBGRUPO, &r.NUM_TELKA, &r.REPARO,
                       &r.REFERENCIAS, &r.APLICACOES})
        preenche(*c);
    m_registros.push_back(std::move(r));
}

void TabelaExportacao::Ordena()
{
    std::stable_sort(m_registros.begin(), m_registros.end(), [](const Registro &a, const Registro &b) {
        // QString::compare orders by code unit. Ties fall back to INDICE, so equal labels keep
        // their insertion order.
        const int c = QString::compare(a.IMPRESSAO, b.IMPRESSAO);
        return c != 0 ? c < 0 : a.INDICE < b.INDICE;
    });
    m_faixas.clear();
    for (int i = 0; i < Tamanho();) {
        int fim = i;
        // Runs are half-open: the labels A, A, B give A {0, 2} and B {2, 3}.
        while (fim < Tamanho() && m_registros[size_t(fim)].IMPRESSAO == m_registros[size_t(i)].IMPRESSAO)
            ++fim;
        m_faixas.insert(m_registros[size_t(i)].IMPRESSAO, {i, fim});
        i = fim;
    }
}

std::pair<int, int> TabelaExportacao::Linhas(const QString &impressao) const
{
    // An unknown label gives {0, 0}, an empty range.
    return m_faixas.value(impressao, {0, 0});
}

QString TabelaExportacao::Mostra(const QString &valor)
{
    return valor == kVazio ? QString() : valor;
}

namespace exportacao {

QString TextoReparos(const QList<Reparo> &reparos)
{
    QString t;
    for (const Reparo &r : reparos)
        t += r.numero + QStringLiteral(" - ") + r.descricao + kQuebra;
    return semFinal(t, kQuebra);
}

QString TextoReferencias(const QString &substitutoPor, const QString &numeroSubstituto,
                         const QList<Referencia> &referencias)
{
    // A substitute number takes the place of every cross reference.
    if (!numeroSubstituto.trimmed().isEmpty())
        return substitutoPor + QLatin1Char(' ') + numeroSubstituto;
    QString t;
    for (const Referencia &r : referencias) {
        if (!r.abrev.trimmed().isEmpty())
            t += r.abrev + QStringLiteral(": ");
        t += r.numero + kQuebra;
    }
    return semFinal(t, kQuebra);
}

QString TextoAplicacoes(const QList<Aplicacao> &aplicacoes)
{
    QString t;
    for (qsizetype i = 0; i < aplicacoes.size(); ++i) {
        const Aplicacao &a = aplicacoes[i];
        // Only consecutive entries share a line. For example (VW, Gol), (VW, Fox), (GM, Onix) give
        // "VW: Gol / Fox\r\nGM: Onix", while a manufacturer that appears again later starts a new
        // line.
        if (i == 0 || a.fabricante != aplicacoes[i - 1].fabricante) {
            if (i > 0)
                t = semFinal(t, kBarra) + kQuebra;
            if (!a.fabricante.isEmpty())
                t += a.fabricante + QStringLiteral(": ");
        }
        t += a.veiculo + kBarra;
    }
    return semFinal(t, kBarra);
}

QString FiltroImpresso(bool abr, bool ala)
{
    if (abr && ala)
        return QStringLiteral("AND (PE.IMPRESSO_ABR = 'SIM' OR PE.IMPRESSO_ALA = 'SIM')");
    if (abr)
        return QStringLiteral("AND PE.IMPRESSO_ABR = 'SIM'");
    if (ala)
        return QStringLiteral("AND PE.IMPRESSO_ALA = 'SIM'");
    // With neither flag set, the condition is always false, so the queries return no rows.
    return QStringLiteral("AND 1 <> 1");
}

} // namespace exportacao
