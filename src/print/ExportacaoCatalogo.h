#pragma once

#include "TabelaExportacao.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace db {
class Dataset;
class TDM;
} // namespace db

// Thrown from the progress hook when the user stops the export.
class ExportacaoCancelada : public std::runtime_error
{
public:
    ExportacaoCancelada() : std::runtime_error("export cancelled") {}
};

// The simplified catalogue export without its window: the six chained
// datasets with their market filter, the rows of one group collected into
// the temporary table, and one PDF file per group laid out page by page.
// The export window and the command line drive it through the hooks.
class ExportacaoCatalogo : public QObject
{
    Q_OBJECT
public:
    struct Grupo
    {
        QString texto; // display text, before translation
        QString codigo;
    };
    static const QList<Grupo> &Grupos();

    ExportacaoCatalogo(db::TDM *dm, QObject *parent = nullptr);

    db::Dataset *tImagens;
    db::Dataset *tSubgrupo;
    db::Dataset *tPeca;
    db::Dataset *tReparo;
    db::Dataset *tReferencia;
    db::Dataset *tVeiculo;
    TabelaExportacao tTemp;

    // The markets printed (ckABR, ckALA).
    bool abr = true;
    bool ala = false;
    // The group whose families tImagens holds; -1: none.
    int grupo = -1;

    // Puts the filter of the market choice into the saved query texts and
    // reopens the families of the selected group.
    void MontaFiltroImpresso();
    void SelecionaGrupo(int indice);
    // Fills tTemp with the rows of the selected group (sorted and ready to link).
    void ColetaGrupo();
    // Every group in turn into pasta; returns the files written, in order.
    // A failure writing one group goes to erroGrupo and the others go on;
    // ExportacaoCancelada from a hook ends the export, leaving no partial file.
    QStringList Exporta(const QString &pasta);

    // Lays out the selected group's report over tTemp into the file, page
    // by page; paginas, when given, receives the number of pages.
    void EscreveGrupo(const QString &arquivo, const Grupo &g, int *paginas = nullptr);

    // The file of a group: "DD-MM-YY-<group>.pdf" in pasta, "/" made "-".
    static QString NomeArquivo(const QString &pasta, const QDate &dia, const QString &grupoTraduzido);

    std::function<void(const QString &texto)> status;
    std::function<void(int posicao, int maximo)> progresso;
    // Called often during the long steps: the window repaints there and a
    // cancel throws ExportacaoCancelada.
    std::function<void()> pulso;
    std::function<void(const QString &mensagem)> erroGrupo;
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

private:
    void coletaPeca(TabelaExportacao::Registro &r);
    void mostraStatus(const QString &t);
    void mostraProgresso(int posicao, int maximo);

    QString m_familias, m_subgrupos, m_pecas, m_reparos;
    QString m_substituidoPor;
};
