#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <vector>

namespace db {
class Database;
}

// One row the quick search lists: its kind (ORDEM), its key and the branch
// of the search query that found it (parts are found by name or number, and
// separately by their mechanics' term).
struct AcertoBusca
{
    enum Ramo : quint8
    {
        Pecas,
        PecasTermo,
        Reparos,
        Componentes,
        Referencias,
        Veiculos,
        Fabricantes
    };
    Ramo ramo;
    int chave;
    int ordem() const;
};

// What the search needs to know about a search: the typed pattern as the
// database prepares it, and the language and market conditions.
struct PadraoPreparado
{
    QByteArray maiusculo;  // UPPER(pattern), Windows-1252 bytes
    QByteArray semAcentos; // REMOVE_ACENTOS_MODRI(UPPER(pattern))
};

// In-memory copy of the searchable texts of the catalogue, prepared once per
// catalogue version with the database's own UPPER and accent procedure, so
// that a search is a scan over plain bytes that finds exactly the rows the
// search query finds. Immutable once built: searches may run on any thread.
class IndiceBusca
{
public:
    // Identity of the catalogue the index was built from; a different one
    // means the index no longer applies.
    struct Identidade
    {
        QString banco;
        QString criacao;
        QString versaoDataHora;
        qint64 versaoNumero = 0;
        bool operator==(const Identidade &) const = default;
    };

    static Identidade identidadeDe(db::Database &database);

    // Reads every searchable text through the database. cancel, when set
    // from another thread, stops the build (returns null).
    static std::unique_ptr<IndiceBusca> constroi(db::Database &database,
                                                 const std::atomic_bool *cancel = nullptr);

    // Cache file beside the program. carrega returns null for a missing,
    // foreign, stale, truncated or damaged file.
    bool salva(const QString &arquivo) const;
    static std::unique_ptr<IndiceBusca> carrega(const QString &arquivo, const Identidade &esperada);

    const Identidade &identidade() const { return m_identidade; }
    qsizetype memoriaAproximada() const;

    // The rows of the search, branch by branch, each branch in the table's
    // order. sufixo picks the description columns ("", "_ESP", "_ING");
    // mercado is "ABR", "ALA" or empty (no market condition).
    QVector<AcertoBusca> busca(const PadraoPreparado &padrao, const QString &sufixo, const QString &mercado,
                               const std::atomic_bool *cancel = nullptr) const;

    // Prepares a typed pattern with the database's own functions.
    static PadraoPreparado preparaPadrao(db::Database &database, const QString &padrao);

private:
    // A column of texts in one pool; a negative length is NULL.
    struct Coluna
    {
        QByteArray pool;
        std::vector<quint32> inicio;
        std::vector<qint32> tamanho;
        void adiciona(const QVariant &valor);
        bool isNull(size_t i) const { return tamanho[i] < 0; }
        QByteArrayView texto(size_t i) const
        {
            return QByteArrayView(pool.constData() + inicio[i], tamanho[i]);
        }
    };

    struct Tabela
    {
        std::vector<qint32> chave;
        std::vector<quint32> flags;
        std::vector<Coluna> colunas;
        size_t linhas() const { return chave.size(); }
    };

    enum TabelaId
    {
        TPeca,
        TReparo,
        TReferencia,
        TVeiculo,
        TFabricante,
        NumTabelas
    };

    Identidade m_identidade;
    Tabela m_tabelas[NumTabelas];

    friend class IndiceBuscaSerializacao;
};
