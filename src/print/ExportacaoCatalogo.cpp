/*
 * Collects one product group at a time from six parameterised queries chained family → subgroup →
 * part → repairs, references and vehicles. It flattens them into the temporary table and lays out
 * one PDF per group. The constructor saves the query texts containing a marker, and
 * MontaFiltroImpresso swaps in the market filter. Exporta loops over Grupos: SelecionaGrupo opens
 * the families, ColetaGrupo fills and sorts tTemp, and EscreveGrupo streams pages into the file.
 * Every hook is optional and checked before each call.
 */
#include "ExportacaoCatalogo.h"
#include "BandedReport.h"
#include "SaidaRelatorio.h"
#include "TfrmPrintSimp.h"

#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"

#include <QDir>
#include <QFileInfo>

namespace {

// An SQL comment placed where the market condition goes; if it is left in, the query runs without
// a market filter.
const QString kMarcador = QStringLiteral("/*IMPRESSO*/");

QString texto(db::Dataset *t, const char *campo)
{
    return t->fieldByName(QString::fromLatin1(campo)).asString();
}

db::Dataset *consulta(db::TDM *dm, QObject *pai, const char *nome, const char *sql)
{
    // Every query runs on the main database and is owned by pai, so it is destroyed with this
    // object.
    auto *d = new db::Dataset(dm->Banco, pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setSelectSql(QString::fromLatin1(sql));
    return d;
}

} // namespace

const QList<ExportacaoCatalogo::Grupo> &ExportacaoCatalogo::Grupos()
{
    // Groups are addressed by their index in this list; codigo is the value bound to GRUPO_PECA.
    static const QList<Grupo> g{{QStringLiteral("Pneumáticos"), QStringLiteral("P")},
                                {QStringLiteral("Elétrico/Eletrônicos"), QStringLiteral("E")},
                                {QStringLiteral("Equipamentos de Teste"), QStringLiteral("T")}};
    return g;
}

ExportacaoCatalogo::ExportacaoCatalogo(db::TDM *dm, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ExportacaoCatalogo"));
    tImagens =
        consulta(dm, this, "tImagens",
                 "SELECT FP.IMPRESSAO, FP.FOTO, FP.CHAVE CHAVE_IMAGEM FROM FAMILIA_PECA FP WHERE "
                 "FP.GRUPO_PECA = :GRUPO AND EXISTS(SELECT 1 FROM FAMILIA_PECA_SUBGRUPOS FPSU RIGHT JOIN "
                 "PECA PE ON PE.CHAVE_SUBGRUPO_PECA = FPSU.CHAVE_SUBGRUPO_PECA WHERE "
                 "FPSU.CHAVE_FAMILIA_PECA = FP.CHAVE AND PE.ATIVO = 'SIM' /*IMPRESSO*/) ORDER BY FP.ORDEM");
    tSubgrupo =
        consulta(dm, this, "tSubgrupo",
                 "SELECT SP.DESCRICAO, SP.DESCRICAO_ESP, SP.COMPLEMENTO, SP.CHAVE CHAVE_SUBGRUPO, "
                 "FPSU.CHAVE_FAMILIA_PECA CHAVE_IMAGEM FROM FAMILIA_PECA_SUBGRUPOS FPSU LEFT JOIN "
                 "SUBGRUPO_PECA SP ON SP.CHAVE = FPSU.CHAVE_SUBGRUPO_PECA WHERE FPSU.CHAVE_FAMILIA_PECA = "
                 ":CHAVE_IMAGEM AND EXISTS(SELECT 1 FROM PECA PE WHERE PE.CHAVE_SUBGRUPO_PECA = SP.CHAVE "
                 "AND PE.ATIVO = 'SIM' /*IMPRESSO*/) ORDER BY SP.DESCRICAO, SP.COMPLEMENTO");
    tPeca = consulta(
        dm, this, "tPeca",
        "SELECT PE.COMPLEMENTO_SUBGRUPO, PE.NUM_TELKA, PE.CHAVE CHAVE_PECA, PE.CHAVE_SUBGRUPO_PECA "
        "CHAVE_SUBGRUPO, SU.NUM_TELKA NUM_TELKA_SUBSTITUTO FROM PECA PE LEFT JOIN PECA SU ON SU.CHAVE "
        "= PE.CHAVE_SUBSTITUTO WHERE PE.CHAVE_SUBGRUPO_PECA = :CHAVE_SUBGRUPO AND PE.ATIVO = 'SIM' "
        "/*IMPRESSO*/ ORDER BY PE.NUM_TELKA");
    tReparo =
        consulta(dm, this, "tReparo",
                 "SELECT RE.NUM_TELKA, RE.DESCRICAO, RE.DESCRICAO_ESP, PERE.CHAVE_PECA, RE.CHAVE "
                 "CHAVE_REPARO FROM PECAS_REPAROS PERE LEFT JOIN REPARO RE ON RE.CHAVE = PERE.CHAVE_REPARO "
                 "WHERE PERE.CHAVE_PECA = :CHAVE_PECA AND RE.ATIVO = 'SIM' /*IMPRESSO*/");
    tReferencia =
        consulta(dm, this, "tReferencia",
                 "SELECT REPE.NUMERO_FABRICANTE, FA.DESCRICAO FABRICANTE, FA.ABREV, REPE.CHAVE_PECA, "
                 "FA.CHAVE CHAVE_FABRICANTE FROM REFERENCIA_CRUZADA REPE LEFT JOIN FABRICANTE FA ON "
                 "FA.CHAVE = REPE.CHAVE_FABRICANTE WHERE REPE.CHAVE_PECA = :CHAVE_PECA ORDER BY "
                 "REPE.NUMERO_FABRICANTE");
    tVeiculo = consulta(dm, this, "tVeiculo",
                        "SELECT VE.DESCRICAO DESCRICAO_VEICULO, FA.ABREV FABRICANTE, VEPE.CHAVE_PECA FROM "
                        "VEICULOS_PECAS VEPE LEFT JOIN VEICULO VE ON VE.CHAVE = VEPE.CHAVE_VEICULO LEFT JOIN "
                        "FABRICANTE FA ON FA.CHAVE = VE.CHAVE_FABRICANTE WHERE VEPE.CHAVE_PECA = :CHAVE_PECA "
                        "ORDER BY FA.DESCRICAO");
    // The texts as designed; each filter starts again from them.
    m_familias = tImagens->selectSql();
    m_subgrupos = tSubgrupo->selectSql();
    m_pecas = tPeca->selectSql();
    m_reparos = tReparo->selectSql();
}

void ExportacaoCatalogo::MontaFiltroImpresso()
{
    const QString filtro = exportacao::FiltroImpresso(abr, ala);
    QString filtroReparo = filtro;
    // Repairs are read through alias RE, so every "PE." in the filter is rewritten to point at the
    // repair row.
    filtroReparo.replace(QStringLiteral("PE."), QStringLiteral("RE."));
    tImagens->setSelectSql(QString(m_familias).replace(kMarcador, filtro));
    tSubgrupo->setSelectSql(QString(m_subgrupos).replace(kMarcador, filtro));
    tPeca->setSelectSql(QString(m_pecas).replace(kMarcador, filtro));
    tReparo->setSelectSql(QString(m_reparos).replace(kMarcador, filtroReparo));
    // With a group already chosen, reopening applies the new text at once; with -1 it waits for
    // SelecionaGrupo.
    if (grupo >= 0)
        SelecionaGrupo(grupo);
}

void ExportacaoCatalogo::SelecionaGrupo(int indice)
{
    grupo = indice;
    tImagens->close();
    // indice must be a valid position in Grupos().
    tImagens->setParam(QStringLiteral("GRUPO"), Grupos().at(indice).codigo);
    tImagens->open();
}

void ExportacaoCatalogo::ColetaGrupo()
{
    tTemp.Limpa();
    // Translated once per group rather than once per part.
    m_substituidoPor = Traduz(QStringLiteral("Substituído por"));
    const int familias = tImagens->recordCount();
    mostraProgresso(0, familias);
    for (int f = 0; f < familias; ++f) {
        tImagens->moveTo(f);
        mostraProgresso(f + 1, familias);
        const QString impressao = texto(tImagens, "IMPRESSAO");
        TabelaExportacao::Registro r;
        r.IMPRESSAO = impressao;
        // preenchendo is true while r holds text not yet written.
        bool preenchendo = true;
        tSubgrupo->close();
        tSubgrupo->setParam(QStringLiteral("CHAVE_IMAGEM"), tImagens->value(QStringLiteral("CHAVE_IMAGEM")));
        tSubgrupo->open();
        // Each part writes its own row, and r is then cleared. So in a subgroup with three parts,
        // only the first row carries DESCRICAO; the next two hold IMPRESSAO and part data only.
        for (tSubgrupo->first(); !tSubgrupo->eof(); tSubgrupo->next()) {
            if (!preenchendo)
                r = {};
            preenchendo = true;
            // abr chooses the DESCRICAO column, otherwise DESCRICAO_ESP; coletaPeca applies the
            // same rule to repairs.
            r.DESCRICAO = texto(tSubgrupo, abr ? "DESCRICAO" : "DESCRICAO_ESP");
            r.IMPRESSAO = impressao;
            tPeca->close();
            tPeca->setParam(QStringLiteral("CHAVE_SUBGRUPO"),
                            tSubgrupo->value(QStringLiteral("CHAVE_SUBGRUPO")));
            tPeca->open();
            for (tPeca->first(); !tPeca->eof(); tPeca->next()) {
                if (!preenchendo)
                    r = {};
                r.IMPRESSAO = impressao;
                coletaPeca(r);
                tTemp.Grava(std::move(r));
                r = {};
                preenchendo = false;
                if (pulso)
                    pulso();
            }
            // A subgroup with no parts still gets one row holding only its description and
            // IMPRESSAO.
            if (preenchendo) {
                tTemp.Grava(std::move(r));
                r = {};
                preenchendo = false;
            }
        }
        // This is true only when the family had no subgroups; that row carries just IMPRESSAO.
        if (preenchendo)
            tTemp.Grava(std::move(r));
    }
    // Sorting runs once, after every family has been written.
    tTemp.Ordena();
}

void ExportacaoCatalogo::coletaPeca(TabelaExportacao::Registro &r)
{
    r.COMPLEMENTO_SUBGRUPO = texto(tPeca, "COMPLEMENTO_SUBGRUPO");
    r.NUM_TELKA = FormataNumeroTelka(texto(tPeca, "NUM_TELKA"));
    const QVariant chave = tPeca->value(QStringLiteral("CHAVE_PECA"));

    QList<exportacao::Reparo> reparos;
    tReparo->close();
    tReparo->setParam(QStringLiteral("CHAVE_PECA"), chave);
    tReparo->open();
    for (tReparo->first(); !tReparo->eof(); tReparo->next())
        reparos.append({FormataNumeroTelka(texto(tReparo, "NUM_TELKA")),
                        texto(tReparo, abr ? "DESCRICAO" : "DESCRICAO_ESP")});
    r.REPARO = exportacao::TextoReparos(reparos);

    QList<exportacao::Referencia> referencias;
    const QString substituto = texto(tPeca, "NUM_TELKA_SUBSTITUTO");
    // A part with a substitute lists no manufacturer references; TextoReferencias gets the
    // substitute number and an empty list.
    if (substituto.trimmed().isEmpty()) {
        tReferencia->close();
        tReferencia->setParam(QStringLiteral("CHAVE_PECA"), chave);
        tReferencia->open();
        for (tReferencia->first(); !tReferencia->eof(); tReferencia->next())
            referencias.append({texto(tReferencia, "ABREV"), texto(tReferencia, "NUMERO_FABRICANTE")});
    }
    r.REFERENCIAS = exportacao::TextoReferencias(m_substituidoPor, substituto, referencias);

    QList<exportacao::Aplicacao> aplicacoes;
    tVeiculo->close();
    tVeiculo->setParam(QStringLiteral("CHAVE_PECA"), chave);
    tVeiculo->open();
    for (tVeiculo->first(); !tVeiculo->eof(); tVeiculo->next())
        aplicacoes.append({texto(tVeiculo, "FABRICANTE"), texto(tVeiculo, "DESCRICAO_VEICULO")});
    r.APLICACOES = exportacao::TextoAplicacoes(aplicacoes);
}

QString ExportacaoCatalogo::NomeArquivo(const QString &pasta, const QDate &dia, const QString &grupoTraduzido)
{
    QString nome = grupoTraduzido;
    // "Elétrico/Eletrônicos" becomes "Elétrico-Eletrônicos", so the slash cannot create a
    // subfolder; the name is "DD-MM-YY-" plus the group plus ".pdf".
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(pasta).absoluteFilePath(dia.toString(QStringLiteral("dd-MM-yy")) + QLatin1Char('-') + nome +
                                        QStringLiteral(".pdf"));
}

void ExportacaoCatalogo::EscreveGrupo(const QString &arquivo, const Grupo &g, int *paginas)
{
    // mkpath also succeeds when the folder already exists, so only a failure to create it throws.
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1")
                                     .arg(QFileInfo(arquivo).absolutePath())
                                     .toStdString());
    TfrmPrintSimp frm;
    // The layout reports the family it has reached, on the same scale ColetaGrupo set: the number
    // of families.
    frm.progresso = [this](int familia) {
        mostraProgresso(familia, tImagens->recordCount());
        if (pulso)
            pulso();
    };
    frm.linhaImpressa = pulso;
    ArquivoPdf pdf(arquivo, frm.QuickRep1->title);
    const QSizeF pagina = frm.QuickRep1->pageSize;
    // Each page is added to the PDF at the report's page size as soon as it is laid out, so pages
    // are not all held in memory.
    frm.Monta({tImagens, &tTemp, g.texto}, [&](const QPicture &p) { pdf.adiciona(p, pagina); });
    if (paginas)
        *paginas = pdf.paginas();
    // An exception from a hook during Monta leaves before this line, so grava is skipped.
    pdf.grava();
}

QStringList ExportacaoCatalogo::Exporta(const QString &pasta)
{
    QStringList arquivos;
    // Fim's destructor runs both on return and on any exception, including cancellation: tTemp is
    // emptied and progress and status are reset either way.
    struct Fim
    {
        ExportacaoCatalogo *e;
        ~Fim()
        {
            e->tTemp.Limpa();
            e->mostraProgresso(0, 1);
            e->mostraStatus(Traduz(QStringLiteral("Pronto...")));
        }
    } fim{this};
    for (int i = 0; i < Grupos().size(); ++i) {
        const Grupo &g = Grupos().at(i);
        SelecionaGrupo(i);
        tTemp.Limpa();
        mostraStatus(Traduz(QStringLiteral("Exportando")) + QLatin1Char(' ') + Traduz(g.texto) +
                     QStringLiteral("..."));
        // A group with no families gets no file and no entry in the result.
        if (tImagens->isEmpty())
            continue;
        ColetaGrupo();
        // Goes back to the first family so the report starts where ColetaGrupo began.
        tImagens->first();
        mostraStatus(Traduz(QStringLiteral("Gerando arquivo PDF...")));
        const QString arquivo = NomeArquivo(pasta, hoje(), Traduz(g.texto));
        try {
            EscreveGrupo(arquivo, g);
            arquivos << arquivo;
        } catch (const ExportacaoCancelada &) {
            throw;
        } catch (const std::exception &e) {
            if (erroGrupo)
                erroGrupo(Traduz(QStringLiteral("Erro ao exportar em PDF")) + QLatin1Char('\n') +
                          QString::fromUtf8(e.what()));
        }
        mostraProgresso(1, 1);
        tTemp.Limpa();
    }
    return arquivos;
}

void ExportacaoCatalogo::mostraStatus(const QString &t)
{
    if (status)
        status(t);
}

void ExportacaoCatalogo::mostraProgresso(int posicao, int maximo)
{
    if (progresso)
        progresso(posicao, maximo);
}
