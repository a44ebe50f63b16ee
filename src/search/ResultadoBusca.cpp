#include "ResultadoBusca.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/TextCodec.h"
#include "db/Transaction.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <thread>

namespace {

const char *const kColunas[] = {
    "TEXTO", "TIPO", "INFO1", "INFO2", "CHAVE", "ORDEM", "INFO_COLUNA_GRID_BUSCA", "IND_FAV_HIST"};

// The table alias whose CHAVE a branch lists.
const char *const kAlias[] = {"PE", "PE", "RE", "PE", "RC", "VE", "FA"};

// Position of the first WHERE outside parentheses, quotes and comments.
qsizetype whereDoRamo(const QString &ramo)
{
    int nivel = 0;
    for (qsizetype i = 0; i < ramo.size(); ++i) {
        const QChar c = ramo[i];
        if (c == u'\'') {
            const qsizetype fim = ramo.indexOf(u'\'', i + 1);
            i = fim < 0 ? ramo.size() : fim;
        } else if (c == u'/' && i + 1 < ramo.size() && ramo[i + 1] == u'*') {
            const qsizetype fim = ramo.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? ramo.size() : fim + 1;
        } else if (c == u'-' && i + 1 < ramo.size() && ramo[i + 1] == u'-') {
            const qsizetype fim = ramo.indexOf(u'\n', i);
            i = fim < 0 ? ramo.size() : fim;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel == 0 && ramo.mid(i, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0 &&
                   (i == 0 || !ramo[i - 1].isLetterOrNumber()) &&
                   (i + 5 >= ramo.size() || !ramo[i + 5].isLetterOrNumber())) {
            return i;
        }
    }
    return -1;
}

// The engine's sort compares texts as blank-padded bytes of the
// catalogue's character set, a NULL before any text.
int ComparaTextoPreenchido(const QVariant &x, const QVariant &y)
{
    if (x.isNull() || y.isNull())
        return int(y.isNull()) - int(x.isNull());
    const QByteArray a = db::encodeText(x.toString());
    const QByteArray b = db::encodeText(y.toString());
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto p = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto q = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

} // namespace

ResultadoBusca::ResultadoBusca(db::Database *database, QObject *parent)
    : db::AbstractDataset(parent), m_database(database)
{
}

QStringList ResultadoBusca::cabecasDosRamos(const QString &modelo)
{
    static const QRegularExpression uniao(QStringLiteral("\\bUNION\\s+ALL\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList cabecas;
    for (const QString &ramo : modelo.split(uniao)) {
        const qsizetype w = whereDoRamo(ramo);
        cabecas << (w < 0 ? ramo : ramo.left(w));
    }
    return cabecas;
}

void ResultadoBusca::setModelo(const QString &modelo)
{
    m_modelo = modelo;
}

// ---- LeitorLinhasBusca ----------------------------------------------------

namespace {

// What a display row of each branch costs, relatively (measured on a
// catalogue of 100,000 parts): a cross reference's text joins three
// tables twice, a vehicle's looks up its manufacturer, and a part's counts
// its kits, while a component's is its own columns only.
constexpr qsizetype kCustoLinha[7] = {9, 7, 6, 5, 35, 12, 5};
// Keys given one by one, as parameters of an IN list.
constexpr int kPorLeitura = 64;
// Keys of a range read at once. The range's map of wanted keys is a text
// parameter that the engine copies for every row it tests, so a shorter
// map tests faster, at the price of more executions.
constexpr int kFaixa = 2000;
// A range is read when at least this many keys of it are wanted; below,
// the keys go one by one.
constexpr int kMinimoFaixa = 32;

// How many keys a range may span for each wanted one. A row the map
// rejects costs about a tenth of one that is read; in the cross
// references' branch, whose rows join three tables, about a sixth.
int vaoPorChave(int ramo)
{
    return QLatin1String(kAlias[ramo]) == QLatin1String("RC") ? 3 : 5;
}

} // namespace

std::shared_ptr<LeitorLinhasBusca> LeitorLinhasBusca::novo(db::Database *database, const QString &modelo)
{
    return std::shared_ptr<LeitorLinhasBusca>(new LeitorLinhasBusca(database, modelo));
}

std::shared_ptr<LeitorLinhasBusca> LeitorLinhasBusca::para(db::Database *database, const QString &modelo)
{
    // One reader is kept: the template changes only with the language, and
    // its prepared statements are what makes reading rows cheap.
    static std::shared_ptr<LeitorLinhasBusca> ultimo;
    if (!ultimo || ultimo->m_database != database || ultimo->m_modelo != modelo)
        ultimo = std::shared_ptr<LeitorLinhasBusca>(new LeitorLinhasBusca(database, modelo));
    return ultimo;
}

LeitorLinhasBusca::LeitorLinhasBusca(db::Database *database, const QString &modelo)
    : m_database(database), m_modelo(modelo), m_cabecas(ResultadoBusca::cabecasDosRamos(modelo))
{
    // Statements die with the attachment; a reader outliving its database
    // must never touch it again.
    QObject::connect(database, &db::Database::beforeDisconnect, &m_contexto, [this] {
        for (auto &s : m_ramos)
            s.reset();
        for (auto &s : m_faixas)
            s.reset();
    });
    QObject::connect(database, &QObject::destroyed, &m_contexto, [this] { m_database = nullptr; });
}

LeitorLinhasBusca::~LeitorLinhasBusca() = default;

db::Statement &LeitorLinhasBusca::consulta(int ramo, const QString &condicao,
                                           std::unique_ptr<db::Statement> &s)
{
    if (!s) {
        // The whole union runs, with every other branch empty, so that each
        // column keeps the type the union gives it (kinds padded to the
        // longest one, for instance). The empty branches ask for a null key,
        // which the primary-key index answers at once; a constant false
        // condition would be tested on every row of their tables.
        QStringList ramos;
        for (int k = 0; k < m_cabecas.size(); ++k) {
            ramos << m_cabecas[k] + QStringLiteral("\nWHERE ") +
                         (k == ramo ? condicao
                                    : QStringLiteral("%1.CHAVE IS NULL").arg(QLatin1String(kAlias[k])));
        }
        s = std::make_unique<db::Statement>(m_database, m_database->defaultTransaction());
        s->prepare(ramos.join(QStringLiteral("\nUNION ALL\n")));
    }
    return *s;
}

void LeitorLinhasBusca::le(int ramo, const QVector<int> &chaves, QHash<int, QVariantList> &linhas)
{
    if (!m_database || ramo < 0 || ramo >= m_cabecas.size() || ramo >= 7)
        return;
    const QString alias = QLatin1String(kAlias[ramo]);
    const auto busca = [&linhas](db::Statement &s) {
        s.open();
        QVariantList row;
        while (s.fetch(row))
            linhas.insert(row.value(4).toInt(), row);
    };
    // Many keys close together are read as ranges, each with the map of the
    // keys wanted in it ('S' at a key's place), which the engine tests before
    // it computes a row: one execution for thousands of rows.
    linhas.reserve(linhas.size() + chaves.size());
    QVector<int> ordenadas = chaves;
    std::sort(ordenadas.begin(), ordenadas.end());
    ordenadas.erase(std::unique(ordenadas.begin(), ordenadas.end()), ordenadas.end());
    QVector<int> soltas;
    for (qsizetype i = 0; i < ordenadas.size();) {
        const qint64 inicio = ordenadas[i];
        const qsizetype fim =
            std::upper_bound(ordenadas.begin() + i, ordenadas.end(), inicio + kFaixa - 1) - ordenadas.begin();
        const qint64 vao = qint64(ordenadas[fim - 1]) - inicio + 1;
        if (fim - i < kMinimoFaixa || (fim - i) * vaoPorChave(ramo) < vao) {
            soltas << ordenadas[i++];
            continue;
        }
        db::Statement &s = consulta(
            ramo,
            QStringLiteral("%1.CHAVE BETWEEN :A AND :B AND SUBSTRING(CAST(:M AS VARCHAR(%2)) FROM %1.CHAVE - "
                           "CAST(:A AS INTEGER) + 1 FOR 1) = 'S'")
                .arg(alias)
                .arg(kFaixa),
            m_faixas[ramo]);
        QString mapa(vao, QLatin1Char('N'));
        for (qsizetype j = i; j < fim; ++j)
            mapa[ordenadas[j] - inicio] = QLatin1Char('S');
        s.setParam(QStringLiteral("A"), inicio);
        s.setParam(QStringLiteral("B"), qint64(ordenadas[fim - 1]));
        s.setParam(QStringLiteral("M"), mapa);
        busca(s);
        i = fim;
    }
    if (soltas.isEmpty())
        return;
    QStringList marcas;
    for (int i = 0; i < kPorLeitura; ++i)
        marcas << QStringLiteral(":K%1").arg(i);
    db::Statement &s = consulta(
        ramo, QStringLiteral("%1.CHAVE IN (%2)").arg(alias, marcas.join(QLatin1Char(','))), m_ramos[ramo]);
    for (qsizetype inicio = 0; inicio < soltas.size(); inicio += kPorLeitura) {
        for (int i = 0; i < kPorLeitura; ++i) {
            const qsizetype j = inicio + i;
            s.setParam(QStringLiteral("K%1").arg(i), j < soltas.size() ? QVariant(soltas[j]) : QVariant());
        }
        busca(s);
    }
}

void ResultadoBusca::doOpen()
{
    QVector<db::FieldDef> defs;
    if (!m_campos.isEmpty() && !m_linhasProntas.isEmpty()) {
        for (const QString &c : std::as_const(m_campos))
            defs.append(db::FieldDef{c});
    } else {
        for (const char *c : kColunas)
            defs.append(db::FieldDef{QString::fromLatin1(c)});
    }
    setFieldDefs(defs);
    m_proximo = 0;
}

bool ResultadoBusca::doFetch(int count)
{
    if (!m_linhasProntas.isEmpty()) {
        const int fim = std::min<int>(int(m_linhasProntas.size()), m_proximo + count);
        for (int i = m_proximo; i < fim; ++i)
            appendRow(m_linhasProntas[i]);
        m_proximo = fim;
        return m_proximo < m_linhasProntas.size();
    }
    int fim = std::min<int>(int(m_acertos.size()), m_proximo + count);
    if (m_proximo >= fim)
        return false;
    // A pair of rows of one kind and key is read in one piece, so that its
    // texts can put it in order; the best matches are a list of their own.
    const auto par = [this](int i) {
        return i + 1 != m_melhores && m_acertos[i].ordem() == m_acertos[i + 1].ordem() &&
               m_acertos[i].chave == m_acertos[i + 1].chave;
    };
    if (fim < m_acertos.size() && par(fim - 1))
        ++fim;
    // Read the chunk branch by branch, then emit it in the hits' order.
    QHash<int, QVariantList> linhas[7];
    QVector<int> chaves[7];
    for (int i = m_proximo; i < fim; ++i)
        chaves[m_acertos[i].ramo] << m_acertos[i].chave;
    if (!m_leitor || m_leitor->modelo() != m_modelo)
        m_leitor = LeitorLinhasBusca::para(m_database, m_modelo);
    leRamos(chaves, linhas);
    for (int i = m_proximo; i < fim; ++i) {
        if (i + 1 < fim && par(i) &&
            ComparaTextoPreenchido(linhas[m_acertos[i + 1].ramo].value(m_acertos[i + 1].chave).value(0),
                                   linhas[m_acertos[i].ramo].value(m_acertos[i].chave).value(0)) < 0)
            std::swap(m_acertos[i], m_acertos[i + 1]);
        const AcertoBusca &a = m_acertos[i];
        appendRow(linhas[a.ramo].value(a.chave));
    }
    m_proximo = fim;
    return m_proximo < m_acertos.size();
}

void ResultadoBusca::leRamos(const QVector<int> (&chaves)[7], QHash<int, QVariantList> (&linhas)[7])
{
    qsizetype total = 0;
    for (const QVector<int> &c : chaves)
        total += c.size();
    if (!m_paralelo || m_paralelo->modelo() != m_modelo || total < m_linhasParaParalelo) {
        for (int r = 0; r < 7; ++r) {
            if (!chaves[r].isEmpty())
                m_leitor->le(r, chaves[r], linhas[r]);
        }
        return;
    }
    // Both readers take whole branches in turn, the costliest first, until
    // none is left, so that they finish about together. Whole branches,
    // because two readers on one table at once slow each other down.
    std::vector<int> ramos;
    for (int r = 0; r < 7; ++r) {
        if (!chaves[r].isEmpty())
            ramos.push_back(r);
    }
    std::stable_sort(ramos.begin(), ramos.end(), [&chaves](int a, int b) {
        return chaves[a].size() * kCustoLinha[a] > chaves[b].size() * kCustoLinha[b];
    });
    std::atomic<size_t> proximo = 0;
    QHash<int, QVariantList> doOutro[7];
    const auto le = [&](LeitorLinhasBusca &leitor, QHash<int, QVariantList>(&destino)[7]) {
        for (size_t p = proximo++; p < ramos.size(); p = proximo++)
            leitor.le(ramos[p], chaves[ramos[p]], destino[ramos[p]]);
    };
    std::exception_ptr falha;
    {
        std::jthread outro([&] {
            try {
                le(*m_paralelo, doOutro);
            } catch (...) {
                falha = std::current_exception();
                proximo = ramos.size();
            }
        });
        try {
            le(*m_leitor, linhas);
        } catch (...) {
            proximo = ramos.size();
            throw;
        }
    }
    if (falha)
        std::rethrow_exception(falha);
    for (int r = 0; r < 7; ++r)
        linhas[r].insert(doOutro[r]);
}

void ResultadoBusca::doInsert(const QVariantList &)
{
    throwError(QStringLiteral("Search results are read-only"));
}
void ResultadoBusca::doUpdate(const QVariantList &, const QVariantList &)
{
    throwError(QStringLiteral("Search results are read-only"));
}
void ResultadoBusca::doDelete(const QVariantList &)
{
    throwError(QStringLiteral("Search results are read-only"));
}
