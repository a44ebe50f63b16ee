#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;
class MapaBusca;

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

// A number as typed, printed or stored, reduced for comparison: its letters
// and digits only (the bytes as the database upper-cased them), with
// leading zeros dropped. "01 512 861 36" and "151286136" reduce alike.
QByteArray NumeroReduzido(QByteArrayView maiusculo);
// Typed texts that reduce to fewer characters find no best match.
constexpr qsizetype kMinimoNumeroReduzido = 4;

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

    // The tables the index holds, in the cache file's order.
    enum TabelaId
    {
        TPeca,
        TReparo,
        TReferencia,
        TVeiculo,
        TFabricante,
        NumTabelas
    };
    // Searched columns of each table, and the flag bits a row may carry.
    static constexpr int kColunasDaTabela[NumTabelas] = {6, 5, 2, 2, 2};
    static constexpr quint32 kFlagsConhecidos = (1u << 11) - 1;

    // How the texts are prepared: by the database's byte map when it has
    // one (checked again on the catalogue's own rows), else by UPPER and
    // the accent procedure on every row.
    enum class Preparo
    {
        Automatico,
        PeloBanco
    };

    // Reads every searchable text through the database. cancel, when set
    // from another thread, stops the build (returns null).
    static std::unique_ptr<IndiceBusca> constroi(db::Database &database,
                                                 const std::atomic_bool *cancel = nullptr,
                                                 Preparo preparo = Preparo::Automatico);
    // True when the texts were prepared by the byte map.
    bool preparadoPeloMapa() const { return m_peloMapa; }

    // Cache file beside the program. carrega returns null for a missing,
    // foreign, stale, truncated, damaged or malformed file, whatever its
    // content: every count, length and offset is checked before use.
    bool salva(const QString &arquivo) const;
    static std::unique_ptr<IndiceBusca> carrega(const QString &arquivo, const Identidade &esperada);
    static std::unique_ptr<IndiceBusca> carregaDe(QIODevice &origem, const Identidade &esperada);

    // The first of the cache files that matches the catalogue, else a new
    // index saved to all of them. Copies preparing at the same time take
    // turns through a lock file beside the first cache that can hold one,
    // so the later ones read what the first saved. prepararSemMapa: whether
    // to prepare when the database has no byte map (the slow preparation);
    // without it that case gives null.
    static std::unique_ptr<IndiceBusca> carregaOuPrepara(db::Database &database, const QStringList &arquivos,
                                                         const std::atomic_bool *cancel = nullptr,
                                                         bool prepararSemMapa = true);
    // In a company installation the cache is also kept beside the shared
    // catalogue (CaminhoBancoRede's folder, when it exists), so that one
    // preparation serves every copy. Empty when there is no such folder.
    static QString arquivoCacheCompartilhado(const QString &caminhoBancoRede);

    const Identidade &identidade() const { return m_identidade; }
    qsizetype memoriaAproximada() const;

    // The rows of the search in the order of OrdenaAcertos. sufixo picks the
    // description columns ("", "_ESP", "_ING"); mercado is "ABR", "ALA" or
    // empty (no market condition).
    QVector<AcertoBusca> busca(const PadraoPreparado &padrao, const QString &sufixo, const QString &mercado,
                               const std::atomic_bool *cancel = nullptr) const;
    // The query's ORDER BY 6 orders by kind only: the rows of one kind come
    // in whatever order the engine's sort leaves them, which follows from its
    // sorting method, the rows' sizes and its memory, not from the rows. The
    // window and the command line list them the one way the index can
    // always give: by kind, then by key. A part found both by name and by its
    // mechanics' term gives two rows of one kind and key; they stay side by
    // side, the name's first, and ResultadoBusca orders the pair by its
    // texts once it has read them.
    static void OrdenaAcertos(QVector<AcertoBusca> &acertos);

    // The best matches of a search: the parts, kits, components and cross
    // references whose number reduces to the same text as the typed one,
    // under the same active and market conditions as their branches of the
    // search, kind by kind in ORDEM order, each kind in the table's order.
    // Empty when the typed text reduces to fewer than four characters.
    QVector<AcertoBusca> melhores(const PadraoPreparado &padrao, const QString &mercado) const;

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
        void adiciona(const QByteArray *bytes);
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

    static std::unique_ptr<IndiceBusca> constroiPeloMapa(db::Database &database, const MapaBusca &mapa,
                                                         const std::atomic_bool *cancel);
    // Reads one table as stored and prepares its texts by the map; the
    // witnesses are the rows the database is asked to prepare again. alvos
    // (two lists) takes a cross reference's part and kit keys. False when
    // cancelled.
    static bool leTabelaPeloMapa(db::Database &database, int tabela, const MapaBusca &mapa,
                                 const std::atomic_bool *cancel, Tabela &destino,
                                 std::vector<size_t> &testemunhas, std::vector<qint64> *alvos);
    // Fills m_numeros from the number columns, once the tables are in.
    void preparaNumeros();
    // The reduced number of an entry of m_numeros.
    QByteArray numeroDe(quint32 entrada) const;
    bool confereComOBanco(db::Database &database, const std::vector<std::vector<size_t>> &testemunhas) const;

    Identidade m_identidade;
    Tabela m_tabelas[NumTabelas];
    bool m_peloMapa = false;
    // The rows of parts, kits and cross references whose reduced number
    // counts for a best match, sorted by that number (then by table and
    // row), each as its table in the top two bits and its row below. The
    // numbers themselves are reduced again when compared, so the cache file
    // keeps only this order and a load sorts nothing.
    static constexpr int kBitsLinha = 30;
    static constexpr quint32 kMascaraLinha = (1u << kBitsLinha) - 1;
    std::vector<quint32> m_numeros;

    friend class IndiceBuscaSerializacao;
};
