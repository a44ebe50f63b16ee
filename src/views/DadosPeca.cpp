/*
 * Creates the part view's datasets, each over its design query of the same name, with the market
 * markers and fixed keys replaced and the dataset owned by this object.
 */
#include "DadosPeca.h"

#include "db/ConsultasPrincipal.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"

namespace {

db::Dataset *consulta(QObject *dono, db::Database *banco, const char *nome)
{
    const QString n = QString::fromLatin1(nome);
    const QString sufixo = SufixoIdioma();
    QString sql = db::SubstituiMarcadoresMercado(db::ConsultaProjeto(n), db::CondicoesDoMercado(sufixo));
    sql = db::SubstituiChavesFixas(n, sql);
    auto *ds = new db::Dataset(banco, dono);
    ds->setObjectName(n);
    ds->setSelectSql(sql);
    return ds;
}

} // namespace

DadosPeca::DadosPeca(db::TDM *dm, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DadosPeca"));
    // The photo query runs on the image database; every other one runs on the main database.
    tFotoPeca = consulta(this, dm->BancoImg, "tFotoPeca");
    tPecaReparos = consulta(this, dm->Banco, "tPecaReparos");
    tReparosPecas = consulta(this, dm->Banco, "tReparosPecas");
    // As the detail of tPecaReparos, the kit's parts follow the selected kit row.
    tReparosPecas->setMaster(tPecaReparos);
    tPecaMontagem = consulta(this, dm->Banco, "tPecaMontagem");
    tMontagemFigura = consulta(this, dm->Banco, "tMontagemFigura");
    tVeiculosPecas = consulta(this, dm->Banco, "tVeiculosPecas");
    tPecaReferencias = consulta(this, dm->Banco, "tPecaReferencias");
    tPecaInfos = consulta(this, dm->Banco, "tPecaInfos");
}
