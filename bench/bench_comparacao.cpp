// The comparison page in the program as composed: the time from Enter in
// product 2's input to both component lists painted with their common
// components, for a whole part number, a whole kit number and a fragment of
// a part number (the lookup then reads every number), and the time to read
// a part's supersession chain. Prints medians; nothing is judged.
//
//   bench_comparacao <program folder with DB/TELKA.FDB and DB/IMG.FDB> [lookups]

#include "app/Application.h"
#include "app/Globais.h"
#include "app/TfrmPrincipal.h"
#include "app/WidgetDialogs.h"
#include "app/programa/Programa.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "views/CadeiaSubstituicao.h"
#include "views/GradeVista.h"
#include "views/VistaComparacao.h"

#include "ProgramaPronto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

struct Serie
{
    const char *nome;
    QVector<double> ms;
};

double mediana(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v[v.size() / 2];
}

void imprime(const Serie &s)
{
    if (s.ms.isEmpty()) {
        std::printf("%s: no samples\n", s.nome);
        return;
    }
    std::printf("%s: %d lookups, median %.1f ms (min %.1f, max %.1f)\n", s.nome, int(s.ms.size()),
                mediana(s.ms), *std::min_element(s.ms.begin(), s.ms.end()),
                *std::max_element(s.ms.begin(), s.ms.end()));
}

QStringList numeros(db::TDM *dm, const QString &sql)
{
    db::Dataset t(dm->Banco);
    t.setSelectSql(sql);
    t.open();
    QStringList r;
    for (t.first(); !t.eof(); t.next())
        r << t.field(0).asString();
    return r;
}

// Enter in the input, then the window painted as the user would see it.
double enter(QWidget *janela, QLineEdit *entrada)
{
    QElapsedTimer t;
    t.start();
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(entrada, &tecla);
    QCoreApplication::processEvents();
    janela->repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_comparacao <program folder> [lookups]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CatalogoApplication app(argc, argv);
    PastaPrograma() = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const int quantas = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
    WidgetDialogs caixas;
    platform::setDialogProvider(&caixas);

    Programa programa;
    TfrmPrincipal &principal = *programa.principal;
    const bool pronto = MostraEEsperaBanco(principal);
    auto *v = principal.findChild<VistaComparacao *>();
    if (!pronto || !v) {
        std::fprintf(stderr, "bench_comparacao: the catalogue did not start\n");
        return 1;
    }

    // Published parts with components and published kits with parts, from
    // the end of the tables (the last rows a scan reaches).
    const QString mercado =
        SufixoIdioma() == QLatin1String("_ESP") ? QStringLiteral("ALA") : QStringLiteral("ABR");
    const QStringList pecas =
        numeros(programa.dm.get(),
                QStringLiteral("SELECT FIRST %1 PE.NUM_TELKA FROM PECA PE WHERE PE.PECA = 'SIM' AND "
                               "PE.ATIVO = 'SIM' AND PE.MERCADO_%2 = 'SIM' AND EXISTS (SELECT 1 FROM "
                               "MONTAGEM MO WHERE MO.CHAVE_PECA = PE.CHAVE) ORDER BY PE.CHAVE DESC")
                    .arg(quantas + 1)
                    .arg(mercado));
    const QStringList reparos =
        numeros(programa.dm.get(),
                QStringLiteral("SELECT FIRST %1 RE.NUM_TELKA FROM REPARO RE WHERE RE.ATIVO = 'SIM' AND "
                               "RE.MERCADO_%2 = 'SIM' AND EXISTS (SELECT 1 FROM REPAROS_PECAS RP WHERE "
                               "RP.CHAVE_REPARO = RE.CHAVE) ORDER BY RE.CHAVE DESC")
                    .arg(quantas)
                    .arg(mercado));
    if (pecas.size() < 2) {
        std::fprintf(stderr, "bench_comparacao: the catalogue has no parts with components\n");
        return 1;
    }

    v->btnCompararClick();
    QCoreApplication::processEvents();
    v->edtProduto1->setText(pecas.first());
    const double primeira = enter(&principal, v->edtProduto1);

    Serie inteira{"whole part number, Enter to both lists painted", {}};
    Serie kit{"whole kit number, Enter to both lists painted", {}};
    Serie fragmento{"fragment of a part number, Enter to both lists painted", {}};
    for (int i = 1; i < pecas.size(); ++i) {
        v->edtProduto2->setText(pecas[i]);
        inteira.ms << enter(&principal, v->edtProduto2);
        const QString &n = pecas[i];
        v->edtProduto2->setText(n.mid(std::max<qsizetype>(0, n.size() / 2 - 3), 6));
        fragmento.ms << enter(&principal, v->edtProduto2);
    }
    for (const QString &n : reparos) {
        v->edtProduto2->setText(n);
        kit.ms << enter(&principal, v->edtProduto2);
    }

    // The product query alone, as the lookup runs it for a fragment.
    Serie consulta{"product query alone (fragment)", {}};
    for (int i = 1; i < pecas.size(); ++i) {
        const QString &n = pecas[i];
        QElapsedTimer t;
        t.start();
        v->tProduto->close();
        v->tProduto->setParam(QStringLiteral("TEXTO"),
                              QLatin1Char('%') + n.mid(std::max<qsizetype>(0, n.size() / 2 - 3), 6) +
                                  QLatin1Char('%'));
        v->tProduto->open();
        v->tProduto->close();
        consulta.ms << double(t.nsecsElapsed()) / 1e6;
    }

    // The chain under a part's header, read on every show of a part tab.
    Serie cadeia{"supersession chain read", {}};
    const QStringList comSubstituto = numeros(
        programa.dm.get(),
        QStringLiteral(
            "SELECT FIRST %1 PE.CHAVE FROM PECA PE WHERE PE.CHAVE_SUBSTITUTO IS NOT NULL ORDER BY PE.CHAVE")
            .arg(quantas));
    const QStringList chavesCadeia =
        comSubstituto.isEmpty() ? numeros(programa.dm.get(), QStringLiteral("SELECT FIRST %1 PE.CHAVE FROM "
                                                                            "PECA PE ORDER BY PE.CHAVE DESC")
                                                                 .arg(quantas))
                                : comSubstituto;
    for (const QString &chave : chavesCadeia) {
        QElapsedTimer t;
        t.start();
        const CadeiaSubstituicao c =
            CadeiaSubstituicao::Le(programa.dm->Banco, chave.toInt(), SufixoIdioma());
        cadeia.ms << double(t.nsecsElapsed()) / 1e6;
    }

    std::printf("catalogue: %s\n", qPrintable(PastaPrograma()));
    std::printf("first lookup of the run (reads the product list once): %.1f ms\n", primeira);
    for (const Serie *s : {&inteira, &kit, &fragmento, &consulta, &cadeia})
        imprime(*s);
    std::printf("parts with a substitute: %s\n", comSubstituto.isEmpty() ? "none" : "yes");
    platform::setDialogProvider(nullptr);
    return 0;
}
