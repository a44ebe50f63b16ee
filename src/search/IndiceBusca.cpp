#include "IndiceBusca.h"
#include "LikeFirebird.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "db/TextCodec.h"
#include "db/Transaction.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

namespace {

// Flag bits of the rows.
constexpr quint32 FPecaSim = 1u << 0;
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

// The searched text exactly as the search query prepares it.
QString semAcentos(const QString &x)
{
    return QStringLiteral("(SELECT PS_TEXTO FROM REMOVE_ACENTOS_MODRI(UPPER(%1)))").arg(x);
}

QString flag(const QString &condicao, quint32 bit)
{
    return QStringLiteral("IIF(%1, %2, 0)").arg(condicao).arg(bit);
}

struct Leitura
{
    QString sql;
    int colunas;
};

const QString kDescricoes[3] = {QStringLiteral(""), QStringLiteral("_ESP"), QStringLiteral("_ING")};

constexpr quint32 kMagic = 0x49445842; // "IDXB"
constexpr qint32 kFormato = 1;

} // namespace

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
    if (valor.isNull()) {
        inicio.push_back(quint32(pool.size()));
        tamanho.push_back(-1);
        return;
    }
    const QByteArray bytes = db::encodeText(valor.toString());
    inicio.push_back(quint32(pool.size()));
    tamanho.push_back(qint32(bytes.size()));
    pool.append(bytes);
}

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

std::unique_ptr<IndiceBusca> IndiceBusca::constroi(db::Database &database, const std::atomic_bool *cancel)
{
    auto indice = std::make_unique<IndiceBusca>();
    indice->m_identidade = identidadeDe(database);

    QStringList descPeca, descReparo;
    for (const QString &s : kDescricoes) {
        descPeca << semAcentos(QStringLiteral("PE.DESCRICAO") + s);
        descReparo << semAcentos(QStringLiteral("RE.DESCRICAO") + s);
    }
    const Leitura leituras[NumTabelas] = {
        {QStringLiteral("SELECT PE.CHAVE, ") + flag("PE.PECA = 'SIM'", FPecaSim) + " + " +
             flag("PE.PECA = 'NAO'", FPecaNao) + " + " + flag("PE.ATIVO = 'SIM'", FAtivo) + " + " +
             flag("PE.MERCADO_ABR = 'SIM'", FAbr) + " + " + flag("PE.MERCADO_ALA = 'SIM'", FAla) +
             ", UPPER(PE.NUM_TELKA), " + descPeca.join(", ") + ", " + semAcentos("PE.SIMILARIDADE") + ", " +
             semAcentos("PE.TERMO_MECANICO") + " FROM PECA PE",
         6},
        {QStringLiteral("SELECT RE.CHAVE, ") + flag("RE.ATIVO = 'SIM'", FAtivo) + " + " +
             flag("RE.MERCADO_ABR = 'SIM'", FAbr) + " + " + flag("RE.MERCADO_ALA = 'SIM'", FAla) +
             ", UPPER(RE.NUM_TELKA), " + descReparo.join(", ") + ", " + semAcentos("RE.SIMILARIDADE") +
             " FROM REPARO RE",
         5},
        {QStringLiteral("SELECT RC.CHAVE, ") + flag("PE.ATIVO = 'SIM'", FPeAtivo) + " + " +
             flag("PE.MERCADO_ABR = 'SIM'", FPeAbr) + " + " + flag("PE.MERCADO_ALA = 'SIM'", FPeAla) + " + " +
             flag("RE.ATIVO = 'SIM'", FReAtivo) + " + " + flag("RE.MERCADO_ABR = 'SIM'", FReAbr) + " + " +
             flag("RE.MERCADO_ALA = 'SIM'", FReAla) + ", UPPER(RC.NUMERO_FABRICANTE), " +
             semAcentos("REPLACE(RC.NUMERO_FABRICANTE, ' ', '')") +
             " FROM REFERENCIA_CRUZADA RC LEFT JOIN PECA PE ON PE.CHAVE = RC.CHAVE_PECA"
             " LEFT JOIN REPARO RE ON RE.CHAVE = RC.CHAVE_REPARO",
         2},
        {QStringLiteral("SELECT VE.CHAVE, ") + flag("VE.MERCADO_ABR = 'SIM'", FAbr) + " + " +
             flag("VE.MERCADO_ALA = 'SIM'", FAla) + ", " + semAcentos("VE.DESCRICAO") + ", " +
             semAcentos("REPLACE(VE.DESCRICAO, ' ', '')") + " FROM VEICULO VE",
         2},
        {QStringLiteral("SELECT FA.CHAVE, 0, ") + semAcentos("FA.DESCRICAO") + ", " +
             semAcentos("REPLACE(FA.DESCRICAO, ' ', '')") + " FROM FABRICANTE FA",
         2},
    };

    for (int t = 0; t < NumTabelas; ++t) {
        Tabela &tabela = indice->m_tabelas[t];
        tabela.colunas.resize(size_t(leituras[t].colunas));
        db::Statement s(&database, database.defaultTransaction());
        s.prepare(leituras[t].sql);
        s.open();
        QVariantList row;
        while (s.fetch(row)) {
            if (cancel && cancel->load())
                return nullptr;
            tabela.chave.push_back(row.value(0).toInt());
            tabela.flags.push_back(row.value(1).toUInt());
            for (int c = 0; c < leituras[t].colunas; ++c)
                tabela.colunas[size_t(c)].adiciona(row.value(2 + c));
        }
    }
    database.defaultTransaction()->commit();
    return indice;
}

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
    const auto like = [](const Coluna &c, size_t i, const LikeFirebird &p) {
        return !c.isNull(i) && p.matches(c.texto(i));
    };
    size_t desc = 1;
    if (sufixo.compare(QLatin1String("_ESP"), Qt::CaseInsensitive) == 0)
        desc = 2;
    else if (sufixo.compare(QLatin1String("_ING"), Qt::CaseInsensitive) == 0)
        desc = 3;
    const quint32 mercadoBit = mercado == QLatin1String("ABR")   ? FAbr
                               : mercado == QLatin1String("ALA") ? FAla
                                                                 : 0;
    const auto noMercado = [&](quint32 f) { return mercadoBit == 0 || (f & mercadoBit); };

    QVector<AcertoBusca> out;
    const auto parado = [&] { return cancel && cancel->load(); };

    const Tabela &pe = m_tabelas[TPeca];
    const auto pecaPorNome = [&](size_t i) {
        return like(pe.colunas[0], i, maiusculo) || like(pe.colunas[desc], i, semAcento) ||
               like(pe.colunas[4], i, semAcento);
    };
    for (size_t i = 0; i < pe.linhas(); ++i) {
        const quint32 f = pe.flags[i];
        if ((f & FPecaSim) && (f & FAtivo) && noMercado(f) && pecaPorNome(i))
            out.push_back({AcertoBusca::Pecas, pe.chave[i]});
    }
    if (parado())
        return {};
    for (size_t i = 0; i < pe.linhas(); ++i) {
        const quint32 f = pe.flags[i];
        if ((f & FPecaSim) && (f & FAtivo) && noMercado(f) && like(pe.colunas[5], i, semAcento))
            out.push_back({AcertoBusca::PecasTermo, pe.chave[i]});
    }
    const Tabela &re = m_tabelas[TReparo];
    for (size_t i = 0; i < re.linhas(); ++i) {
        const quint32 f = re.flags[i];
        if ((f & FAtivo) && noMercado(f) &&
            (like(re.colunas[0], i, maiusculo) || like(re.colunas[desc], i, semAcento) ||
             like(re.colunas[4], i, semAcento)))
            out.push_back({AcertoBusca::Reparos, re.chave[i]});
    }
    if (parado())
        return {};
    for (size_t i = 0; i < pe.linhas(); ++i) {
        const quint32 f = pe.flags[i];
        if ((f & FPecaNao) && (f & FAtivo) && noMercado(f) && pecaPorNome(i))
            out.push_back({AcertoBusca::Componentes, pe.chave[i]});
    }
    const Tabela &rc = m_tabelas[TReferencia];
    const quint32 peMercado = mercadoBit == FAbr ? FPeAbr : mercadoBit == FAla ? FPeAla : 0;
    const quint32 reMercado = mercadoBit == FAbr ? FReAbr : mercadoBit == FAla ? FReAla : 0;
    for (size_t i = 0; i < rc.linhas(); ++i) {
        const quint32 f = rc.flags[i];
        const bool alvo = ((f & FPeAtivo) && (peMercado == 0 || (f & peMercado))) ||
                          ((f & FReAtivo) && (reMercado == 0 || (f & reMercado)));
        if (alvo && (like(rc.colunas[0], i, maiusculo) || like(rc.colunas[1], i, semAcento)))
            out.push_back({AcertoBusca::Referencias, rc.chave[i]});
    }
    if (parado())
        return {};
    const Tabela &ve = m_tabelas[TVeiculo];
    for (size_t i = 0; i < ve.linhas(); ++i) {
        if (noMercado(ve.flags[i]) &&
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
    return out;
}

qsizetype IndiceBusca::memoriaAproximada() const
{
    qsizetype total = 0;
    for (const Tabela &t : m_tabelas) {
        total += qsizetype(t.chave.capacity() * sizeof(qint32) + t.flags.capacity() * sizeof(quint32));
        for (const Coluna &c : t.colunas)
            total += c.pool.capacity() + qsizetype(c.inicio.capacity() * 4 + c.tamanho.capacity() * 4);
    }
    return total;
}

// Reads and writes the index as one checksummed block.
class IndiceBuscaSerializacao
{
public:
    static QByteArray grava(const IndiceBusca &ind)
    {
        QByteArray corpo;
        QDataStream out(&corpo, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        const auto &id = ind.m_identidade;
        out << id.banco << id.criacao << id.versaoDataHora << id.versaoNumero;
        for (const auto &t : ind.m_tabelas) {
            out << quint64(t.linhas()) << quint32(t.colunas.size());
            out.writeRawData(reinterpret_cast<const char *>(t.chave.data()), int(t.chave.size() * 4));
            out.writeRawData(reinterpret_cast<const char *>(t.flags.data()), int(t.flags.size() * 4));
            for (const auto &c : t.colunas) {
                out << c.pool;
                out.writeRawData(reinterpret_cast<const char *>(c.inicio.data()), int(c.inicio.size() * 4));
                out.writeRawData(reinterpret_cast<const char *>(c.tamanho.data()), int(c.tamanho.size() * 4));
            }
        }
        return corpo;
    }

    static std::unique_ptr<IndiceBusca> le(const QByteArray &corpo)
    {
        auto ind = std::make_unique<IndiceBusca>();
        QDataStream in(corpo);
        in.setVersion(QDataStream::Qt_6_0);
        auto &id = ind->m_identidade;
        in >> id.banco >> id.criacao >> id.versaoDataHora >> id.versaoNumero;
        for (auto &t : ind->m_tabelas) {
            quint64 linhas = 0;
            quint32 colunas = 0;
            in >> linhas >> colunas;
            if (in.status() != QDataStream::Ok || colunas > 16 || linhas > quint64(corpo.size()))
                return nullptr;
            const auto leVetor = [&](auto &v) {
                v.resize(size_t(linhas));
                const int bytes = int(linhas * 4);
                return in.readRawData(reinterpret_cast<char *>(v.data()), bytes) == bytes;
            };
            if (!leVetor(t.chave) || !leVetor(t.flags))
                return nullptr;
            t.colunas.resize(colunas);
            for (auto &c : t.colunas) {
                in >> c.pool;
                if (!leVetor(c.inicio) || !leVetor(c.tamanho))
                    return nullptr;
                for (size_t i = 0; i < size_t(linhas); ++i) {
                    if (c.tamanho[i] >= 0 && qint64(c.inicio[i]) + c.tamanho[i] > c.pool.size())
                        return nullptr;
                }
            }
        }
        if (in.status() != QDataStream::Ok || !in.atEnd())
            return nullptr;
        return ind;
    }
};

bool IndiceBusca::salva(const QString &arquivo) const
{
    const QByteArray corpo = IndiceBuscaSerializacao::grava(*this);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out << kMagic << kFormato << quint32(qChecksum(corpo)) << corpo;
    return out.status() == QDataStream::Ok && f.commit();
}

std::unique_ptr<IndiceBusca> IndiceBusca::carrega(const QString &arquivo, const Identidade &esperada)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    QDataStream in(&f);
    quint32 magic = 0, soma = 0;
    qint32 formato = 0;
    QByteArray corpo;
    in >> magic >> formato >> soma >> corpo;
    if (in.status() != QDataStream::Ok || magic != kMagic || formato != kFormato ||
        quint32(qChecksum(corpo)) != soma)
        return nullptr;
    auto ind = IndiceBuscaSerializacao::le(corpo);
    if (!ind || !(ind->m_identidade == esperada))
        return nullptr;
    return ind;
}
