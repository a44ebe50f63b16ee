/*
 * Extends the part composition with the product views and the comparison page, installed on the
 * same window. It then finds the comparison view and the supersession chain panel, and runs the
 * language query translation over the datasets of the repair view and the comparison view. The
 * helpers write PECA and MONTAGEM rows through executa, type into inputs, and read which grid rows
 * are painted in the repair colour.
 */
#include "ComposicaoComparacao.h"

#include "db/AbstractDataset.h"
#include "db/Dataset.h"
#include "i18n/TraducaoConsultas.h"
#include "views/CoresVista.h"
#include "views/GradeVista.h"
#include "views/InstalaComparacao.h"
#include "views/InstalaVistasProdutos.h"
#include "views/PainelCadeiaSubstituicao.h"
#include "views/VistaComparacao.h"
#include "views/VistaReparo.h"

#include <QLineEdit>
#include <QTest>

ComposicaoComparacao::ComposicaoComparacao(const QString &sufixo) : ComposicaoPeca(sufixo)
{
    InstalaVistasProdutos(janela, dm, abas, listas, vista);
    InstalaComparacao(janela, dm, abas, estatisticas, vista);
    comparacao = janela->findChild<VistaComparacao *>();
    cadeia = janela->findChild<PainelCadeiaSubstituicao *>();
    // The start-up's query translation, for the datasets made here.
    for (QObject *dono :
         {static_cast<QObject *>(janela->findChild<VistaReparo *>()), static_cast<QObject *>(comparacao)}) {
        // These datasets exist only after both Instala calls, so the translation follows them.
        for (db::Dataset *d : dono->findChildren<db::Dataset *>())
            d->setSelectSql(TraduzConsulta(d->objectName(), d->selectSql(), sufixo));
    }
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela))
        qWarning("window not active");
}

void ComposicaoComparacao::peca(int chave, const QString &numero, bool conjunto, const QString &ativo,
                                const QString &mercadoAbr, int substituto)
{
    // Descriptions come from the number, e.g. "PEÇA 42" and "PART 42"; MERCADO_ALA is always
    // 'SIM'.
    executa("INSERT INTO PECA (CHAVE, NUM_TELKA, DESCRICAO, DESCRICAO_ING, PECA, ATIVO, MERCADO_ABR, "
            "MERCADO_ALA) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7, 'SIM')",
            {chave, numero, QStringLiteral("PEÇA ") + numero, QStringLiteral("PART ") + numero,
             conjunto ? QStringLiteral("SIM") : QStringLiteral("NAO"), ativo, mercadoAbr});
    // The supersession is a separate UPDATE, applied only for a key above zero.
    if (substituto > 0)
        this->substituto(chave, substituto);
}

void ComposicaoComparacao::substituto(int chave, int substituto)
{
    executa("UPDATE PECA SET CHAVE_SUBSTITUTO = :P1 WHERE CHAVE = :P2", {substituto, chave});
}

void ComposicaoComparacao::componentes(int pai, const QList<int> &filhas)
{
    // Keys are pai * 100 + i: pai 12 with filhas {5, 7} gives rows 1200 and 1201, ORDEM 1 and 2,
    // each with QTDE 1.
    for (int i = 0; i < filhas.size(); ++i)
        executa("INSERT INTO MONTAGEM (CHAVE, CHAVE_PECA, CHAVE_PECA_FILHA, QTDE, ORDEM) "
                "VALUES (:P1, :P2, :P3, 1, :P4)",
                {pai * 100 + i, pai, filhas[i], i + 1});
}

void ComposicaoComparacao::digita(QLineEdit *entrada, const QString &texto)
{
    entrada->setFocus();
    QTest::keyClicks(entrada, texto);
    QTest::keyClick(entrada, Qt::Key_Return);
}

QList<int> ComposicaoComparacao::verdes(GradeVista *grade)
{
    QList<int> r;
    db::AbstractDataset *t = grade->dataset();
    // An inactive dataset gives an empty list.
    if (!t->isActive())
        return r;
    const int coluna = t->fieldIndex(QStringLiteral("CHAVE_PECA_FILHA"));
    for (int i = 0; i < grade->model()->rowCount(); ++i) {
        // Only column 0's background is compared with Cores().CorReparo, and the key is read from
        // the dataset at the same row number as the model.
        if (grade->model()->index(i, 0).data(Qt::BackgroundRole).value<QColor>() == Cores().CorReparo)
            r << t->valueAt(i, coluna).toInt();
    }
    return r;
}
