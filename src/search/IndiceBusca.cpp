/*
 * Keeps an in-memory copy of the searched columns of PECA, REPARO, REFERENCIA_CRUZADA, VEICULO and
 * FABRICANTE, so the quick search can evaluate its LIKE branches without querying the database.
 * Each table is stored by column: keys, condition flags, and for each text column one byte pool
 * with start and length arrays. constroi builds the copy one of two ways. When a MapaBusca can be
 * derived, it reads raw text, prepares it through the map, and checks sample rows against the
 * database (constroiPeloMapa). Otherwise, or when that fails, it lets the database prepare every
 * column. busca runs every branch over a pattern from preparaPadrao; melhores finds exact reduced
 * numbers in the sorted array that preparaNumeros builds.
 */
#include "IndiceBusca.h"
#include "LikeFirebird.h"
#include "MapaBusca.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "db/TextCodec.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <thread>

namespace {

// Flag bits of the rows.
constexpr quint32 FPecaSim = 1u << 0;
// The bits are distinct, so the IIF terms the queries add together combine as a bitwise OR.
constexpr quint32 FPecaNao = 1u << 1;
constexpr quint32 FAtivo = 1u << 2;
constexpr quint32 FAbr = 1u << 3;
constexpr quint32 FAla = 1u << 4;
// cross references: the part's and the kit's conditions
constexpr quint32 FPeAtivo = 1u << 5;
constexpr quint32 FPeAbr = 1u << 6;
constexpr quint32 FPeAla = 1u << 7;
constexpr quint32 FReAtivo = 1u << 8;
constexpr quint32 FReAbr = 1u << 9;
constexpr quint32 FReAla = 1u << 10;
// All eleven bits together give 2047, which is the value kFlagsConhecidos must equal.
static_assert(IndiceBusca::kFlagsConhecidos == (FReAla << 1) - 1);

// A cross reference without a part (or without a kit).
constexpr qint64 kSemAlvo = std::numeric_limits<qint64>::min();

// The active and market conditions of the search's branches for one market
// ("ABR", "ALA", or empty for none).
struct Condicoes
{
    // "ABR" and "ALA" pick their bit; any other market gives 0, which turns the market test off.
    quint32 mercado, peMercado, reMercado;
    explicit Condicoes(const QString &m)
        : mercado(m == QLatin1String("ABR")   ? FAbr
                  : m == QLatin1String("ALA") ? FAla
                                              : 0),
          peMercado(mercado == FAbr   ? FPeAbr
                    : mercado == FAla ? FPeAla
                                      : 0),
          reMercado(mercado == FAbr   ? FReAbr
                    : mercado == FAla ? FReAla
                                      : 0)
    {
    }
    bool noMercado(quint32 f) const { return mercado == 0 || (f & mercado); }
    // Parts need PECA = 'SIM' and components need PECA = 'NAO'; both must be active and in the
    // market.
    bool peca(quint32 f) const { return (f & FPecaSim) && (f & FAtivo) && noMercado(f); }
    bool componente(quint32 f) const { return (f & FPecaNao) && (f & FAtivo) && noMercado(f); }
    bool reparo(quint32 f) const { return (f & FAtivo) && noMercado(f); }
    // A cross reference counts when its part or its kit is shown.
    bool referencia(quint32 f) const
    {
        // With the market ABR, flags FReAtivo|FReAbr pass even when the part is inactive.
        return ((f & FPeAtivo) && (peMercado == 0 || (f & peMercado))) ||
               ((f & FReAtivo) && (reMercado == 0 || (f & reMercado)));
    }
};

// The searched text exactly as the search query prepares it.
QString semAcentos(const QString &x)
{
    // The same expression wraps both the columns and the pattern literal, so both sides are
    // prepared alike.
    return QStringLiteral("(SELECT PS_TEXTO FROM REMOVE_ACENTOS_MODRI(UPPER(%1)))").arg(x);
}

QString flag(const QString &condicao, quint32 bit)
{
    // Evaluates to the bit when the condition holds and to 0 otherwise.
    return QStringLiteral("IIF(%1, %2, 0)").arg(condicao).arg(bit);
}

// One searched column of the index: the table's column and how the search
// query prepares it.
struct ColunaFonte
{
    QString coluna;
    enum Preparo
    {
        Maiusculo,         // UPPER(x)
        SemAcentos,        // accent procedure on UPPER(x)
        SemEspacosAcentos, // the same on REPLACE(x, ' ', '')
    } preparo;

    // Gives the SQL expression that prepares this column the way the search query does.
    QString expressao() const
    {
        switch (preparo) {
        case Maiusculo:
            return QStringLiteral("UPPER(%1)").arg(coluna);
        case SemAcentos:
            return semAcentos(coluna);
        case SemEspacosAcentos:
            return semAcentos(QStringLiteral("REPLACE(%1, ' ', '')").arg(coluna));
        }
        return coluna;
    }
};

// What is read of one table: key, condition flags and searched columns.
struct Leitura
{
    QString alias;
    QString flags;
    QVector<ColunaFonte> colunas;
    QString origem;
    // Read as stored: the table alone, with the keys its flags come from
    // (the joined rows' flags are then taken from the tables read before).
    QString origemCrua = {};
    QStringList chavesAlvo = {};

    // Prepared: the flags and the prepared expressions, over the joined origin. Raw (only when
    // origemCrua is set): flags as 0, the plain columns, then the target keys at positions 2+ncol
    // and 3+ncol. A raw read without origemCrua keeps the flags and the origin.
    QString sql(bool preparado) const
    {
        const bool cru = !preparado && !origemCrua.isEmpty();
        QStringList lista{alias + QStringLiteral(".CHAVE"), cru ? QStringLiteral("0") : flags};
        for (const ColunaFonte &c : colunas)
            lista << (preparado ? c.expressao() : c.coluna);
        if (cru)
            lista << chavesAlvo;
        return QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
               (cru ? origemCrua : origem);
    }
};

// The positions follow the table enum (TPeca… TFabricante), because callers index this vector with
// t. busca relies on the column order: PE 0 is the number, 1 to 3 the descriptions by language, 4
// the similarity, 5 the mechanical term.
const QVector<Leitura> &leituras()
{
    static const QVector<Leitura> l = [] {
        using C = ColunaFonte;
        QVector<Leitura> v;
        v.append({"PE",
                  flag("PE.PECA = 'SIM'", FPecaSim) + " + " + flag("PE.PECA = 'NAO'", FPecaNao) + " + " +
                      flag("PE.ATIVO = 'SIM'", FAtivo) + " + " + flag("PE.MERCADO_ABR = 'SIM'", FAbr) +
                      " + " + flag("PE.MERCADO_ALA = 'SIM'", FAla),
                  {C{"PE.NUM_TELKA", C::Maiusculo}, C{"PE.DESCRICAO", C::SemAcentos},
                   C{"PE.DESCRICAO_ESP", C::SemAcentos}, C{"PE.DESCRICAO_ING", C::SemAcentos},
                   C{"PE.SIMILARIDADE", C::SemAcentos}, C{"PE.TERMO_MECANICO", C::SemAcentos}},
                  "PECA PE"});
        v.append({"RE",
                  flag("RE.ATIVO = 'SIM'", FAtivo) + " + " + flag("RE.MERCADO_ABR = 'SIM'", FAbr) + " + " +
                      flag("RE.MERCADO_ALA = 'SIM'", FAla),
                  {C{"RE.NUM_TELKA", C::Maiusculo}, C{"RE.DESCRICAO", C::SemAcentos},
                   C{"RE.DESCRICAO_ESP", C::SemAcentos}, C{"RE.DESCRICAO_ING", C::SemAcentos},
                   C{"RE.SIMILARIDADE", C::SemAcentos}},
                  "REPARO RE"});
        v.append({"RC",
                  flag("PE.ATIVO = 'SIM'", FPeAtivo) + " + " + flag("PE.MERCADO_ABR = 'SIM'", FPeAbr) +
                      " + " + flag("PE.MERCADO_ALA = 'SIM'", FPeAla) + " + " +
                      flag("RE.ATIVO = 'SIM'", FReAtivo) + " + " + flag("RE.MERCADO_ABR = 'SIM'", FReAbr) +
                      " + " + flag("RE.MERCADO_ALA = 'SIM'", FReAla),
                  {C{"RC.NUMERO_FABRICANTE", C::Maiusculo}, C{"RC.NUMERO_FABRICANTE", C::SemEspacosAcentos}},
                  "REFERENCIA_CRUZADA RC LEFT JOIN PECA PE ON PE.CHAVE = RC.CHAVE_PECA"
                  " LEFT JOIN REPARO RE ON RE.CHAVE = RC.CHAVE_REPARO",
                  "REFERENCIA_CRUZADA RC",
                  {"RC.CHAVE_PECA", "RC.CHAVE_REPARO"}});
        v.append({"VE",
                  flag("VE.MERCADO_ABR = 'SIM'", FAbr) + " + " + flag("VE.MERCADO_ALA = 'SIM'", FAla),
                  {C{"VE.DESCRICAO", C::SemAcentos}, C{"VE.DESCRICAO", C::SemEspacosAcentos}},
                  "VEICULO VE"});
        // Manufacturers have no conditions, so their flags are always 0.
        v.append({"FA",
                  "0",
                  {C{"FA.DESCRICAO", C::SemAcentos}, C{"FA.DESCRICAO", C::SemEspacosAcentos}},
                  "FABRICANTE FA"});
        for (int t = 0; t < IndiceBusca::NumTabelas; ++t)
            Q_ASSERT(v[t].colunas.size() == IndiceBusca::kColunasDaTabela[t]);
        return v;
    }();
    return l;
}

} // namespace

// Maps a branch to the ORDEM kind of the result row; both part branches give 1.
int AcertoBusca::ordem() const
{
    switch (ramo) {
    case Pecas:
    case PecasTermo:
        return 1;
    case Reparos:
        return 2;
    case Componentes:
        return 3;
    case Referencias:
        return 4;
    case Veiculos:
        return 5;
    case Fabricantes:
        return 6;
    }
    return 0;
}

void IndiceBusca::Coluna::adiciona(const QVariant &valor)
{
    // NULL stays apart from empty text: it is stored as length -1, while empty text has length 0.
    if (valor.isNull()) {
        adiciona(nullptr);
        return;
    }
    const QByteArray bytes = db::encodeText(valor.toString());
    adiciona(&bytes);
}

void IndiceBusca::Coluna::adiciona(const QByteArray *bytes)
{
    // A NULL adds nothing to the pool, so its start equals the next value's start.
    inicio.push_back(quint32(pool.size()));
    tamanho.push_back(bytes ? qint32(bytes->size()) : -1);
    if (bytes)
        pool.append(*bytes);
}

// The ON 1 = 1 join still returns the creation date when PARAMETROS is empty; only the first row
// fetched is used. With no row at all, only the database name is filled in.
IndiceBusca::Identidade IndiceBusca::identidadeDe(db::Database &database)
{
    db::Statement s(&database, database.defaultTransaction());
    s.prepare(QStringLiteral("SELECT M.MON$CREATION_DATE, P.VERSAO_DATA_HORA, P.VERSAO_NUMERO "
                             "FROM MON$DATABASE M LEFT JOIN PARAMETROS P ON 1 = 1"));
    s.open();
    QVariantList row;
    Identidade id;
    id.banco = database.databaseName();
    if (s.fetch(row)) {
        id.criacao = row.value(0).toDateTime().toString(Qt::ISODateWithMs);
        id.versaoDataHora = row.value(1).toString();
        id.versaoNumero = row.value(2).toLongLong();
    }
    s.close();
    return id;
}

std::unique_ptr<IndiceBusca> IndiceBusca::constroi(db::Database &database, const std::atomic_bool *cancel,
                                                   Preparo preparo)
{
    // When the map cannot be derived, or the map build fails without being cancelled, the slower
    // path below reads everything prepared by the database. A cancel returns null instead.
    if (preparo == Preparo::Automatico) {
        if (const auto mapa = MapaBusca::deriva(database)) {
            if (auto indice = constroiPeloMapa(database, *mapa, cancel))
                return indice;
            if (cancel && cancel->load())
                return nullptr;
        }
    }
    auto indice = std::make_unique<IndiceBusca>();
    indice->m_identidade = identidadeDe(database);
    for (int t = 0; t < NumTabelas; ++t) {
        const Leitura &leitura = leituras()[t];
        Tabela &tabela = indice->m_tabelas[t];
        tabela.colunas.resize(size_t(leitura.colunas.size()));
        db::Statement s(&database, database.defaultTransaction());
        // The database applies UPPER and the accent procedure to every row of every table here.
        s.prepare(leitura.sql(true));
        s.open();
        QVariantList row;
        while (s.fetch(row)) {
            // A cancel drops the partial index.
            if (cancel && cancel->load())
                return nullptr;
            tabela.chave.push_back(row.value(0).toInt());
            tabela.flags.push_back(row.value(1).toUInt());
            for (qsizetype c = 0; c < leitura.colunas.size(); ++c)
                tabela.colunas[size_t(c)].adiciona(row.value(2 + c));
        }
    }
    // Ends the read transaction once all tables are in.
    database.defaultTransaction()->commit();
    indice->preparaNumeros();
    return indice;
}

// Reads one table raw and prepares its text through the map. It also collects the witness rows
// that confereComOBanco later asks the database to prepare again. Returns false only on cancel.
bool IndiceBusca::leTabelaPeloMapa(db::Database &database, int t, const MapaBusca &mapa,
                                   const std::atomic_bool *cancel, Tabela &tabela,
                                   std::vector<size_t> &testemunhas, std::vector<qint64> *alvos)
{
    const Leitura &leitura = leituras()[t];
    const qsizetype ncol = leitura.colunas.size();
    tabela.colunas.resize(size_t(ncol));
    // Rows the database prepares again to check the map: for every column,
    // the first row holding each byte value, the first NULL, the first
    // empty text, and rows spread over the table.
    std::vector<std::array<qint64, 258>> primeira(static_cast<size_t>(ncol));
    std::vector<size_t> recusadas;
    for (auto &p : primeira)
        p.fill(-1);
    QByteArray preparado;
    db::Statement s(&database, database.defaultTransaction());
    s.prepare(leitura.sql(false));
    s.open();
    QVariantList row;
    std::vector<QByteArray> textos(static_cast<size_t>(ncol));
    while (s.fetch(row)) {
        if (cancel && cancel->load())
            return false;
        const size_t linha = tabela.chave.size();
        tabela.chave.push_back(row.value(0).toInt());
        // Only cross references pass alvos. Their flags start at 0 and are filled from the part
        // and kit tables once all tables are read.
        if (alvos) {
            // A cross reference's part and kit; its flags come from their
            // tables once every table is read.
            for (int k = 0; k < 2; ++k) {
                const QVariant &v = row.at(2 + ncol + k);
                alvos[k].push_back(v.isNull() ? kSemAlvo : qint64(v.toInt()));
            }
            tabela.flags.push_back(0);
        } else {
            tabela.flags.push_back(row.value(1).toUInt());
        }
        // A row holding a byte the engine refuses cannot be prepared by
        // it, so it is no witness.
        bool recusada = false;
        // Every column is encoded and checked first, because one refused byte anywhere
        // disqualifies the whole row as a witness for all its columns.
        for (qsizetype c = 0; c < ncol; ++c) {
            const QVariant &v = row.at(2 + c);
            textos[size_t(c)] = v.isNull() ? QByteArray() : db::encodeText(v.toString());
            for (const char b : std::as_const(textos[size_t(c)]))
                recusada = recusada || mapa.recusado(b);
        }
        for (qsizetype c = 0; c < ncol; ++c) {
            const bool nulo = row.at(2 + c).isNull();
            const QByteArray &bytes = textos[size_t(c)];
            auto &vista = primeira[size_t(c)];
            if (!recusada) {
                if (nulo && vista[256] < 0)
                    vista[256] = qint64(linha);
                if (!nulo && bytes.isEmpty() && vista[257] < 0)
                    vista[257] = qint64(linha);
                for (const char b : bytes) {
                    // The byte is taken unsigned so it indexes 0–255.
                    qint64 &p = vista[size_t(static_cast<unsigned char>(b))];
                    if (p < 0)
                        p = qint64(linha);
                }
            }
            if (nulo) {
                tabela.colunas[size_t(c)].adiciona(nullptr);
                continue;
            }
            switch (leitura.colunas[c].preparo) {
            case ColunaFonte::Maiusculo:
                // The map writes into the reused buffer, which adiciona then copies into the
                // column's pool.
                mapa.maiusculo(bytes, preparado);
                break;
            case ColunaFonte::SemAcentos:
                mapa.semAcentos(bytes, false, preparado);
                break;
            case ColunaFonte::SemEspacosAcentos:
                mapa.semAcentos(bytes, true, preparado);
                break;
            }
            tabela.colunas[size_t(c)].adiciona(&preparado);
        }
        if (recusada)
            recusadas.push_back(linha);
    }
    for (const auto &vista : primeira) {
        for (const qint64 linha : vista) {
            if (linha >= 0)
                testemunhas.push_back(size_t(linha));
        }
    }
    // Adds about 32 evenly spaced rows: 1000 rows give a step of 31, so rows 0, 31, … 992.
    const size_t passo = std::max<size_t>(1, tabela.linhas() / 32);
    for (size_t linha = 0; linha < tabela.linhas(); linha += passo)
        testemunhas.push_back(linha);
    std::sort(testemunhas.begin(), testemunhas.end());
    testemunhas.erase(std::unique(testemunhas.begin(), testemunhas.end()), testemunhas.end());
    std::vector<size_t> limpas;
    // Both vectors are ascending (recusadas fills in row order), as set_difference requires, so
    // this drops every refused row.
    std::set_difference(testemunhas.begin(), testemunhas.end(), recusadas.begin(), recusadas.end(),
                        std::back_inserter(limpas));
    testemunhas.swap(limpas);
    return true;
}

std::unique_ptr<IndiceBusca> IndiceBusca::constroiPeloMapa(db::Database &database, const MapaBusca &mapa,
                                                           const std::atomic_bool *cancel)
{
    auto indice = std::make_unique<IndiceBusca>();
    indice->m_identidade = identidadeDe(database);
    indice->m_peloMapa = true;
    std::vector<std::vector<size_t>> testemunhas(NumTabelas);
    std::vector<qint64> alvos[2];

    // The cross references, the largest table, are read on a second
    // attachment while this one reads the others: the engine and the
    // mapping then use both cores. Without a second attachment they are
    // read here after the others.
    bool referenciasLidas = false;
    std::thread paralela;
    // The thread writes only the cross-reference table, its witnesses and alvos, which nothing
    // else touches until the join. A DatabaseError leaves referenciasLidas false.
    if (QThread::idealThreadCount() > 1) {
        paralela = std::thread([&] {
            try {
                db::Database outra;
                outra.setDatabaseName(database.databaseName());
                outra.open();
                referenciasLidas =
                    leTabelaPeloMapa(outra, TReferencia, mapa, cancel, indice->m_tabelas[TReferencia],
                                     testemunhas[TReferencia], alvos);
                outra.defaultTransaction()->commit();
            } catch (const db::DatabaseError &) {
                // Read again below on this attachment, which reports a
                // lasting fault itself.
            }
        });
    }
    // Joins the thread on every early return, so no joinable std::thread is destroyed (which would
    // call std::terminate) while the lambda still uses this frame's locals.
    struct Junta
    {
        std::thread &t;
        ~Junta()
        {
            if (t.joinable())
                t.join();
        }
    } junta{paralela};
    for (int t = 0; t < NumTabelas; ++t) {
        if (t == TReferencia)
            continue;
        if (!leTabelaPeloMapa(database, t, mapa, cancel, indice->m_tabelas[t], testemunhas[size_t(t)],
                              nullptr))
            return nullptr;
    }
    // The join must come before the second thread's results are read.
    if (paralela.joinable())
        paralela.join();
    if (cancel && cancel->load())
        return nullptr;
    // Whatever the second thread left half done is reset before reading again.
    if (!referenciasLidas) {
        // No second attachment (or it failed): read them here, from the start.
        indice->m_tabelas[TReferencia] = Tabela();
        testemunhas[TReferencia].clear();
        alvos[0].clear();
        alvos[1].clear();
        if (!leTabelaPeloMapa(database, TReferencia, mapa, cancel, indice->m_tabelas[TReferencia],
                              testemunhas[TReferencia], alvos))
            return nullptr;
    }

    // The conditions of a cross reference's part and kit, by their keys.
    QHash<qint32, quint32> flagsDe[2];
    for (const int t : {int(TPeca), int(TReparo)}) {
        const Tabela &tabela = indice->m_tabelas[t];
        QHash<qint32, quint32> &alvo = flagsDe[t == TPeca ? 0 : 1];
        alvo.reserve(qsizetype(tabela.linhas()));
        for (size_t i = 0; i < tabela.linhas(); ++i)
            alvo.insert(tabela.chave[i], tabela.flags[i]);
    }
    // Translates a target's FAtivo/FAbr/FAla into the cross reference's own bits: a part with
    // FAtivo|FAla gives FPeAtivo|FPeAla. No target, or a key not found, gives 0.
    const auto flagsDoAlvo = [&flagsDe](int k, qint64 chave, quint32 ativo, quint32 abr,
                                        quint32 ala) -> quint32 {
        if (chave == kSemAlvo)
            return 0;
        const auto f = flagsDe[k].constFind(qint32(chave));
        if (f == flagsDe[k].cend())
            return 0;
        return ((*f & FAtivo) ? ativo : 0) | ((*f & FAbr) ? abr : 0) | ((*f & FAla) ? ala : 0);
    };
    Tabela &rc = indice->m_tabelas[TReferencia];
    for (size_t i = 0; i < rc.linhas(); ++i)
        rc.flags[i] = flagsDoAlvo(0, alvos[0][i], FPeAtivo, FPeAbr, FPeAla) |
                      flagsDoAlvo(1, alvos[1][i], FReAtivo, FReAbr, FReAla);

    database.defaultTransaction()->commit();
    // Any difference from the database returns null, and constroi then falls back to the
    // database-prepared read.
    if (!indice->confereComOBanco(database, testemunhas))
        return nullptr;
    indice->preparaNumeros();
    return indice;
}

bool IndiceBusca::confereComOBanco(db::Database &database,
                                   const std::vector<std::vector<size_t>> &testemunhas) const
{
    // 64 keys go in each query; unused slots are bound to NULL, which IN never matches.
    constexpr int kPorVez = 64;
    QStringList marcas;
    for (int i = 0; i < kPorVez; ++i)
        marcas << QStringLiteral(":K%1").arg(i);
    for (int t = 0; t < NumTabelas; ++t) {
        const Leitura &leitura = leituras()[t];
        const Tabela &tabela = m_tabelas[t];
        const std::vector<size_t> &linhas = testemunhas[size_t(t)];
        if (linhas.empty())
            continue;
        QHash<qint32, size_t> linhaDaChave;
        for (const size_t l : linhas)
            linhaDaChave.insert(tabela.chave[l], l);
        db::Statement s(&database, database.defaultTransaction());
        s.prepare(leitura.sql(true) +
                  QStringLiteral(" WHERE %1.CHAVE IN (%2)").arg(leitura.alias, marcas.join(',')));
        for (size_t inicio = 0; inicio < linhas.size(); inicio += kPorVez) {
            for (int i = 0; i < kPorVez; ++i) {
                const size_t j = inicio + size_t(i);
                s.setParam(QStringLiteral("K%1").arg(i),
                           j < linhas.size() ? QVariant(tabela.chave[linhas[j]]) : QVariant());
            }
            s.open();
            QVariantList row;
            while (s.fetch(row)) {
                const auto l = linhaDaChave.constFind(row.value(0).toInt());
                // For cross references, this compares the flags the database computes through its
                // joins with the ones computed above from the target tables.
                if (l == linhaDaChave.cend() || row.value(1).toUInt() != tabela.flags[*l])
                    return false;
                for (qsizetype c = 0; c < leitura.colunas.size(); ++c) {
                    const Coluna &coluna = tabela.colunas[size_t(c)];
                    const QVariant &v = row.at(2 + c);
                    if (v.isNull() != coluna.isNull(*l))
                        return false;
                    // The database's prepared text must match the stored bytes exactly, so one
                    // wrong entry in the map rejects the whole index.
                    if (!v.isNull() && db::encodeText(v.toString()) != coluna.texto(*l))
                        return false;
                }
            }
            s.close();
        }
    }
    database.defaultTransaction()->commit();
    return true;
}

// Runs the pattern through the database's own UPPER and accent procedure. O'BRIEN goes in as
// 'O''BRIEN'; if no row comes back, both prepared fields stay empty.
PadraoPreparado IndiceBusca::preparaPadrao(db::Database &database, const QString &padrao)
{
    // The pattern goes in as the literal the search query carries.
    QString literal = padrao;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    literal = QLatin1Char('\'') + literal + QLatin1Char('\'');
    db::Statement s(&database, database.defaultTransaction());
    s.prepare(QStringLiteral("SELECT UPPER(%1), %2 FROM RDB$DATABASE").arg(literal, semAcentos(literal)));
    s.open();
    QVariantList row;
    PadraoPreparado p;
    if (s.fetch(row)) {
        p.maiusculo = db::encodeText(row.value(0).toString());
        p.semAcentos = db::encodeText(row.value(1).toString());
    }
    s.close();
    return p;
}

QVector<AcertoBusca> IndiceBusca::busca(const PadraoPreparado &padrao, const QString &sufixo,
                                        const QString &mercado, const std::atomic_bool *cancel) const
{
    const LikeFirebird maiusculo(padrao.maiusculo);
    const LikeFirebird semAcento(padrao.semAcentos);
    // A NULL column never matches.
    const auto like = [](const Coluna &c, size_t i, const LikeFirebird &p) {
        return !c.isNull(i) && p.matches(c.texto(i));
    };
    // Column of the description in the language: 1 by default, 2 for "_ESP", 3 for "_ING",
    // compared without case.
    size_t desc = 1;
    if (sufixo.compare(QLatin1String("_ESP"), Qt::CaseInsensitive) == 0)
        desc = 2;
    else if (sufixo.compare(QLatin1String("_ING"), Qt::CaseInsensitive) == 0)
        desc = 3;
    const Condicoes cond(mercado);

    QVector<AcertoBusca> out;
    // Cancel is checked between branches and returns nothing rather than a partial list.
    const auto parado = [&] { return cancel && cancel->load(); };

    const Tabela &pe = m_tabelas[TPeca];
    const auto pecaPorNome = [&](size_t i) {
        return like(pe.colunas[0], i, maiusculo) || like(pe.colunas[desc], i, semAcento) ||
               like(pe.colunas[4], i, semAcento);
    };
    for (size_t i = 0; i < pe.linhas(); ++i) {
        const quint32 f = pe.flags[i];
        if (cond.peca(f) && pecaPorNome(i))
            out.push_back({AcertoBusca::Pecas, pe.chave[i]});
    }
    if (parado())
        return {};
    // The mechanical term is its own branch, so a part can be hit twice; OrdenaAcertos puts the
    // two hits together.
    for (size_t i = 0; i < pe.linhas(); ++i) {
        const quint32 f = pe.flags[i];
        if (cond.peca(f) && like(pe.colunas[5], i, semAcento))
            out.push_back({AcertoBusca::PecasTermo, pe.chave[i]});
    }
    const Tabela &re = m_tabelas[TReparo];
    for (size_t i = 0; i < re.linhas(); ++i) {
        const quint32 f = re.flags[i];
        if (cond.reparo(f) && (like(re.colunas[0], i, maiusculo) || like(re.colunas[desc], i, semAcento) ||
                               like(re.colunas[4], i, semAcento)))
            out.push_back({AcertoBusca::Reparos, re.chave[i]});
    }
    if (parado())
        return {};
    // Components use the same text tests as parts but require PECA = 'NAO'.
    for (size_t i = 0; i < pe.linhas(); ++i) {
        const quint32 f = pe.flags[i];
        if (cond.componente(f) && pecaPorNome(i))
            out.push_back({AcertoBusca::Componentes, pe.chave[i]});
    }
    const Tabela &rc = m_tabelas[TReferencia];
    for (size_t i = 0; i < rc.linhas(); ++i) {
        if (cond.referencia(rc.flags[i]) &&
            (like(rc.colunas[0], i, maiusculo) || like(rc.colunas[1], i, semAcento)))
            out.push_back({AcertoBusca::Referencias, rc.chave[i]});
    }
    if (parado())
        return {};
    const Tabela &ve = m_tabelas[TVeiculo];
    // Vehicles have only a market condition; no active test applies.
    for (size_t i = 0; i < ve.linhas(); ++i) {
        if (cond.noMercado(ve.flags[i]) &&
            (like(ve.colunas[0], i, semAcento) || like(ve.colunas[1], i, semAcento)))
            out.push_back({AcertoBusca::Veiculos, ve.chave[i]});
    }
    // Manufacturers compare their stripped name with the pattern only
    // upper-cased, as the query does.
    const Tabela &fa = m_tabelas[TFabricante];
    for (size_t i = 0; i < fa.linhas(); ++i) {
        if (like(fa.colunas[0], i, maiusculo) || like(fa.colunas[1], i, semAcento))
            out.push_back({AcertoBusca::Fabricantes, fa.chave[i]});
    }
    OrdenaAcertos(out);
    return out;
}

// Orders by ORDEM kind, then by key, then by branch; the sort runs only when the list is out of
// order.
void IndiceBusca::OrdenaAcertos(QVector<AcertoBusca> &acertos)
{
    // The branches come in table order, which is usually the keys' order
    // already; the parts found by name and by term still have to be merged.
    const auto antes = [](const AcertoBusca &a, const AcertoBusca &b) {
        const int oa = a.ordem(), ob = b.ordem();
        if (oa != ob)
            return oa < ob;
        if (a.chave != b.chave)
            return a.chave < b.chave;
        return a.ramo < b.ramo;
    };
    if (!std::is_sorted(acertos.begin(), acertos.end(), antes))
        std::sort(acertos.begin(), acertos.end(), antes);
}

// Keeps only letters and digits, drops zeros before the first kept character, and upper-cases
// ASCII letters. "0-12.ab3" gives "12AB3", "0102" gives "102", and "00" gives an empty result.
QByteArray NumeroReduzido(QByteArrayView maiusculo)
{
    // Which Windows-1252 bytes are letters or digits, from the code page's
    // own characters.
    static const auto alfanumerico = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = db::decodeText(QByteArray(1, char(b))).at(0).isLetterOrNumber();
        return t;
    }();
    QByteArray r;
    r.reserve(maiusculo.size());
    for (const char c : maiusculo) {
        const auto b = static_cast<unsigned char>(c);
        if (!alfanumerico[b] || (r.isEmpty() && c == '0'))
            continue;
        // The database upper-cases the stored and the typed text alike; a
        // lower-case ASCII letter left over still compares as its capital.
        r.append(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
    return r;
}

// An entry packs the table in its high bits and the row in its low bits.
QByteArray IndiceBusca::numeroDe(quint32 entrada) const
{
    const Tabela &tabela = m_tabelas[entrada >> kBitsLinha];
    return NumeroReduzido(tabela.colunas[0].texto(entrada & kMascaraLinha)); // UPPER of the number
}

// Only column 0 of parts, kits and cross references takes part. Numbers shorter than
// kMinimoNumeroReduzido after reduction are left out. Ties are broken by entry, so equal numbers
// stay in table and row order.
void IndiceBusca::preparaNumeros()
{
    // Reduced once into one pool, then sorted by view: no text per entry.
    struct Numero
    {
        qsizetype inicio;
        qsizetype tamanho;
        quint32 entrada;
    };
    QByteArray pool;
    std::vector<Numero> numeros;
    for (const int t : {TPeca, TReparo, TReferencia}) {
        const Tabela &tabela = m_tabelas[t];
        const Coluna &numero = tabela.colunas[0];
        for (size_t i = 0; i < tabela.linhas(); ++i) {
            if (numero.isNull(i))
                continue;
            const QByteArray r = NumeroReduzido(numero.texto(i));
            if (r.size() >= kMinimoNumeroReduzido) {
                numeros.push_back({pool.size(), r.size(), quint32(t) << kBitsLinha | quint32(i)});
                pool.append(r);
            }
        }
    }
    const auto vista = [&pool](const Numero &n) {
        return QByteArrayView(pool.constData() + n.inicio, n.tamanho);
    };
    std::sort(numeros.begin(), numeros.end(), [&vista](const Numero &a, const Numero &b) {
        const int c = vista(a).compare(vista(b));
        return c != 0 ? c < 0 : a.entrada < b.entrada;
    });
    m_numeros.clear();
    m_numeros.reserve(numeros.size());
    // Only the entries are kept; numeroDe reduces the text again on each lookup.
    for (const Numero &n : numeros)
        m_numeros.push_back(n.entrada);
}

// Returns only exact matches of the whole reduced number; a pattern that reduces below the minimum
// finds nothing.
QVector<AcertoBusca> IndiceBusca::melhores(const PadraoPreparado &padrao, const QString &mercado) const
{
    const QByteArray procurado = NumeroReduzido(padrao.maiusculo);
    if (procurado.size() < kMinimoNumeroReduzido)
        return {};
    const auto menor = [this](quint32 entrada, const QByteArray &b) { return numeroDe(entrada) < b; };
    // Binary search for the first entry whose reduced number is not below the one sought; the loop
    // then walks the run of equal numbers.
    auto it = std::lower_bound(m_numeros.begin(), m_numeros.end(), procurado, menor);
    const Condicoes cond(mercado);
    // One list per kind, so that they come out in ORDEM order.
    QVector<AcertoBusca> pecas, reparos, componentes, referencias;
    for (; it != m_numeros.end() && numeroDe(*it) == procurado; ++it) {
        const quint32 t = *it >> kBitsLinha;
        const size_t linha = *it & kMascaraLinha;
        const Tabela &tabela = m_tabelas[t];
        const quint32 f = tabela.flags[linha];
        const qint32 chave = tabela.chave[linha];
        switch (t) {
        case TPeca:
            // A part goes to the parts or to the components by its PECA flag, never to both.
            if (cond.peca(f))
                pecas.push_back({AcertoBusca::Pecas, chave});
            else if (cond.componente(f))
                componentes.push_back({AcertoBusca::Componentes, chave});
            break;
        case TReparo:
            if (cond.reparo(f))
                reparos.push_back({AcertoBusca::Reparos, chave});
            break;
        case TReferencia:
            if (cond.referencia(f))
                referencias.push_back({AcertoBusca::Referencias, chave});
            break;
        default:
            break;
        }
    }
    QVector<AcertoBusca> todos = pecas + reparos + componentes + referencias;
    OrdenaAcertos(todos);
    return todos;
}

// Counts capacities rather than sizes, with 4 bytes for each start and length entry.
qsizetype IndiceBusca::memoriaAproximada() const
{
    qsizetype total = qsizetype(m_numeros.capacity() * sizeof(quint32));
    for (const Tabela &t : m_tabelas) {
        total += qsizetype(t.chave.capacity() * sizeof(qint32) + t.flags.capacity() * sizeof(quint32));
        for (const Coluna &c : t.colunas)
            total += c.pool.capacity() + qsizetype(c.inicio.capacity() * 4 + c.tamanho.capacity() * 4);
    }
    return total;
}
