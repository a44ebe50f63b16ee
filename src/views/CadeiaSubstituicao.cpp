#include "CadeiaSubstituicao.h"

#include "db/Dataset.h"
#include "db/QueryTemplates.h"

#include <QSet>

namespace {

// More links than any real chain: a damaged catalogue cannot make the walk
// read the whole table.
constexpr int kMaximoElos = 200;

// One query for both directions: the rows are found by key or by the key
// of their substitute. NO_MERCADO counts 1 when the row passes the market
// condition of the run (the condition refers to the row's PE).
QString consulta(const QString &condicao, const QString &sufixo)
{
    const QString sql =
        QStringLiteral("SELECT PE.CHAVE, PE.NUM_TELKA, PE.DESCRICAO%1 DESCRICAO, PE.PECA, PE.ATIVO, "
                       "PE.CHAVE_SUBSTITUTO, (SELECT COUNT(*) FROM RDB$DATABASE WHERE 1 = 1 /*MERCADO_PE*/) "
                       "NO_MERCADO FROM PECA PE WHERE %2 ORDER BY PE.NUM_TELKA")
            .arg(sufixo, condicao);
    return db::SubstituiMarcadoresMercado(sql, db::CondicoesDoMercado(sufixo));
}

EloSubstituicao elo(db::Dataset &t)
{
    EloSubstituicao e;
    e.chave = t.fieldByName(QStringLiteral("CHAVE")).asInteger();
    e.numTelka = t.fieldByName(QStringLiteral("NUM_TELKA")).asString();
    e.descricao = t.fieldByName(QStringLiteral("DESCRICAO")).asString();
    e.peca = t.fieldByName(QStringLiteral("PECA")).asString() != QLatin1String("NAO");
    e.ativo = t.fieldByName(QStringLiteral("ATIVO")).asString() == QLatin1String("SIM");
    e.noMercado = t.fieldByName(QStringLiteral("NO_MERCADO")).asInteger() > 0;
    return e;
}

} // namespace

CadeiaSubstituicao CadeiaSubstituicao::Le(db::Database *banco, int chave, const QString &sufixo)
{
    CadeiaSubstituicao c;
    db::Dataset porChave(banco);
    porChave.setSelectSql(consulta(QStringLiteral("PE.CHAVE = :CHAVE"), sufixo));
    db::Dataset porSubstituto(banco);
    porSubstituto.setSelectSql(consulta(QStringLiteral("PE.CHAVE_SUBSTITUTO = :CHAVE"), sufixo));

    // Forward: follow the substitute until the chain ends or comes back.
    QSet<int> vistos{chave};
    porChave.setParam(QStringLiteral("CHAVE"), chave);
    porChave.open();
    int proximo =
        porChave.isEmpty() ? 0 : porChave.fieldByName(QStringLiteral("CHAVE_SUBSTITUTO")).asInteger();
    porChave.close();
    while (proximo > 0 && c.substitutos.size() < kMaximoElos) {
        if (vistos.contains(proximo)) {
            c.cicloPara = proximo;
            break;
        }
        vistos.insert(proximo);
        porChave.setParam(QStringLiteral("CHAVE"), proximo);
        porChave.open();
        if (porChave.isEmpty()) {
            porChave.close();
            break;
        }
        c.substitutos.append(elo(porChave));
        proximo = porChave.fieldByName(QStringLiteral("CHAVE_SUBSTITUTO")).asInteger();
        porChave.close();
    }

    // Backward: breadth first, so the parts this one replaced directly come
    // first. A loop brings back parts already listed: they are skipped.
    QSet<int> anteriores{chave};
    QVector<int> fila{chave};
    for (int i = 0; i < fila.size() && c.anteriores.size() < kMaximoElos; ++i) {
        porSubstituto.setParam(QStringLiteral("CHAVE"), fila[i]);
        porSubstituto.open();
        for (porSubstituto.first(); !porSubstituto.eof(); porSubstituto.next()) {
            const EloSubstituicao e = elo(porSubstituto);
            if (anteriores.contains(e.chave))
                continue;
            anteriores.insert(e.chave);
            fila.append(e.chave);
            c.anteriores.append(e);
        }
        porSubstituto.close();
        if (i == 0)
            c.diretos = int(c.anteriores.size());
    }
    return c;
}
