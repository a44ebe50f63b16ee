#include "ResultadoBusca.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QHash>
#include <QRegularExpression>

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
    m_cabecas = cabecasDosRamos(modelo);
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
    const int fim = std::min<int>(int(m_acertos.size()), m_proximo + count);
    if (m_proximo >= fim)
        return false;
    // Read the chunk branch by branch, then emit it in the hits' order.
    QHash<int, QVariantList> linhas[7];
    QVector<int> chaves[7];
    for (int i = m_proximo; i < fim; ++i)
        chaves[m_acertos[i].ramo] << m_acertos[i].chave;
    for (int r = 0; r < 7; ++r) {
        if (chaves[r].isEmpty() || r >= m_cabecas.size())
            continue;
        QStringList lista;
        for (int k : std::as_const(chaves[r]))
            lista << QString::number(k);
        // The whole union runs, with every other branch empty, so that each
        // column keeps the type the union gives it (kinds padded to the
        // longest one, for instance).
        QStringList ramos;
        for (int k = 0; k < m_cabecas.size(); ++k) {
            ramos << m_cabecas[k] + (k == r ? QStringLiteral("\nWHERE %1.CHAVE IN (%2)")
                                                  .arg(QLatin1String(kAlias[k]), lista.join(QLatin1Char(',')))
                                            : QStringLiteral("\nWHERE 1 = 0"));
        }
        db::Statement s(m_database, m_database->defaultTransaction());
        s.prepare(ramos.join(QStringLiteral("\nUNION ALL\n")));
        s.open();
        QVariantList row;
        while (s.fetch(row))
            linhas[r].insert(row.value(4).toInt(), row);
    }
    for (int i = m_proximo; i < fim; ++i) {
        const AcertoBusca &a = m_acertos[i];
        appendRow(linhas[a.ramo].value(a.chave));
    }
    m_proximo = fim;
    return m_proximo < m_acertos.size();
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
