#pragma once

#include "IndiceBusca.h"

#include "db/AbstractDataset.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <memory>

namespace db {
class Database;
class Statement;
} // namespace db

// Reads display rows of search hits with the search query's own select
// lists, one prepared statement per branch, kept across searches.
class LeitorLinhasBusca
{
public:
    static std::shared_ptr<LeitorLinhasBusca> para(db::Database *database, const QString &modelo);
    // A reader of its own, for a second attachment.
    static std::shared_ptr<LeitorLinhasBusca> novo(db::Database *database, const QString &modelo);
    ~LeitorLinhasBusca();
    const QString &modelo() const { return m_modelo; }
    // Rows of branch ramo for these keys, by key.
    void le(int ramo, const QVector<int> &chaves, QHash<int, QVariantList> &linhas);

private:
    LeitorLinhasBusca(db::Database *database, const QString &modelo);
    // The union with branch ramo under condicao, prepared once into s.
    db::Statement &consulta(int ramo, const QString &condicao, std::unique_ptr<db::Statement> &s);
    db::Database *m_database;
    QString m_modelo;
    QStringList m_cabecas;
    std::unique_ptr<db::Statement> m_ramos[7];  // keys one by one
    std::unique_ptr<db::Statement> m_faixas[7]; // ranges of keys
    QObject m_contexto;
};

// The rows of a search found through the index, in the shape of the search
// query's result (TEXTO, TIPO, INFO1, INFO2, CHAVE, ORDEM,
// INFO_COLUNA_GRID_BUSCA, IND_FAV_HIST). Display texts are read only for the
// rows the grid reaches, with the select lists of the search query itself,
// so they are the query's texts to the letter.
class ResultadoBusca : public db::AbstractDataset
{
    Q_OBJECT
public:
    ResultadoBusca(db::Database *database, QObject *parent = nullptr);

    // template: the search query as the program runs it (language and market
    // rewritten; the placeholder may still be in it).
    void setModelo(const QString &modelo);
    // The hits of the search, after its best matches (which may list the
    // same products again).
    void setAcertos(const QVector<AcertoBusca> &acertos, const QVector<AcertoBusca> &melhores = {})
    {
        m_acertos = melhores + acertos;
        m_melhores = int(melhores.size());
        m_linhasProntas.clear();
    }
    // Rows already read whole (by the search query itself).
    void setLinhas(const QStringList &campos, const QVector<QVariantList> &linhas)
    {
        m_campos = campos;
        m_linhasProntas = linhas;
        m_acertos.clear();
        m_melhores = 0;
    }
    // A reader on a second attachment with the same template: a read of
    // aPartirDe rows or more gives it part of the branches, on a thread of
    // its own, so that the engine works on both cores.
    static constexpr int kLinhasParaParalelo = 2000;
    void setLeitorParalelo(std::shared_ptr<LeitorLinhasBusca> leitor, int aPartirDe = kLinhasParaParalelo)
    {
        m_paralelo = std::move(leitor);
        m_linhasParaParalelo = aPartirDe;
    }
    // The first rows that are best matches.
    int melhores() const { return m_melhores; }
    const QVector<AcertoBusca> &acertos() const { return m_acertos; }
    // Rows of the result, whether read yet or not.
    int totalLinhas() const
    {
        return m_linhasProntas.isEmpty() ? int(m_acertos.size()) : int(m_linhasProntas.size());
    }

    // The select list and tables of each branch, in branch order: the text
    // of the branch up to its own WHERE.
    static QStringList cabecasDosRamos(const QString &modelo);

protected:
    void doOpen() override;
    bool doFetch(int count) override;
    void doClose() override {}
    void doInsert(const QVariantList &) override;
    void doUpdate(const QVariantList &, const QVariantList &) override;
    void doDelete(const QVariantList &) override;

private:
    // Rows of each branch for its keys, by key.
    void leRamos(const QVector<int> (&chaves)[7], QHash<int, QVariantList> (&linhas)[7]);

    db::Database *m_database;
    QString m_modelo;
    std::shared_ptr<LeitorLinhasBusca> m_leitor;
    std::shared_ptr<LeitorLinhasBusca> m_paralelo;
    int m_linhasParaParalelo = kLinhasParaParalelo;
    QVector<AcertoBusca> m_acertos;
    int m_melhores = 0;
    QStringList m_campos;
    QVector<QVariantList> m_linhasProntas;
    int m_proximo = 0;
};
