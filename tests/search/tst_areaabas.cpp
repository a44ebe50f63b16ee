// The tab workspace: one tab per product, names, closing as hiding, the
// neighbour rule and the workspace keys, on the real engine.

#include "Composicao.h"

#include "content/Estatisticas.h"
#include "db/Dataset.h"
#include "search/AbasReinicio.h"
#include "search/AreaAbas.h"
#include "search/TPecaTabSheet.h"
#include "search/TReparoTabSheet.h"
#include "search/TVeiculoTabSheet.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

class tst_AreaAbas : public QObject
{
    Q_OBJECT

private slots:
    void umaAbaPorProduto()
    {
        Composicao c;
        TPecaTabSheet *peca = c.abas->AbrirPeca(1);
        QVERIFY(peca);
        QCOMPARE(peca->objectName(), QStringLiteral("TABXX2"));
        QCOMPARE(c.pagPrincipal->tabText(c.pagPrincipal->indexOf(peca)), QStringLiteral("461 318 001 0"));
        QCOMPARE(c.abas->CorAba(peca), QColor(205, 231, 255));
        TReparoTabSheet *reparo = c.abas->AbrirReparo(1);
        QCOMPARE(reparo->objectName(), QStringLiteral("TABXX3"));
        QCOMPARE(c.pagPrincipal->indexOf(reparo), c.pagPrincipal->count() - 1);

        // Reopening shows the same tab without reading the part again.
        c.executa("UPDATE PECA SET DESCRICAO = 'OUTRA' WHERE CHAVE = 1");
        QCOMPARE(c.abas->AbrirPeca(1), peca);
        QCOMPARE(peca->Descricao, QStringLiteral("VÁLVULA DE PEDAL"));
        QCOMPARE(c.pagPrincipal->currentWidget(), peca);

        // Closed, then reopened: the same object comes back.
        c.abas->FechaPagina(peca);
        QVERIFY(!c.abas->AbaVisivel(peca));
        QCOMPARE(c.abas->AbrirPeca(1), peca);
        QVERIFY(c.abas->AbaVisivel(peca));
        QCOMPARE(c.abas->AbasProduto().size(), 2);
        QCOMPARE(c.abas->FContadorAbas, 3);
        // Counted once: showing the hidden tab again reads and counts nothing.
        db::Dataset *cliques = c.estatisticas->tClicks;
        QVERIFY(cliques->locate({"CHAVE_PRODUTO", "TIPO_PRODUTO"}, {1, "P"}));
        QCOMPARE(cliques->fieldByName("CLICKS").asInteger(), 1);
        QVERIFY(cliques->locate({"CHAVE_PRODUTO", "TIPO_PRODUTO"}, {1, "R"}));
        c.abas->AbrirVeiculo(1);
        QCOMPARE(cliques->recordCount(), 2);
    }

    void legendas_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("16") << "ABCDEFGHIJKLMNOP"
                            << "ABCDEFGHIJKLMNOP";
        QTest::newRow("17") << "ABCDEFGHIJKLMNOPQ"
                            << "ABCDEFGHIJKLMNOP...";
    }
    void legendas()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, legenda);
        Composicao c;
        c.executa(
            "INSERT INTO VEICULO (CHAVE, DESCRICAO, MERCADO_ABR, MERCADO_ALA) VALUES (30, :P1, 'SIM', 'SIM')",
            {descricao});
        TVeiculoTabSheet *aba = c.abas->AbrirVeiculo(30);
        QCOMPARE(c.pagPrincipal->tabText(c.pagPrincipal->indexOf(aba)), legenda);
    }

    // Refusals: an unpublished part (counted all the same), a cross
    // reference whose part is inactive.
    void recusas()
    {
        Composicao c(QStringLiteral("_ESP"));
        QVERIFY(!c.abas->AbrirPeca(2)); // ABR only
        QCOMPARE(c.dialogos.boxes().size(), 1);
        QCOMPARE(c.dialogos.boxes()[0].text,
                 QStringLiteral("Produto não publicado ou não atende a este mercado."));
        QVERIFY(c.estatisticas->tClicks->locate(QStringLiteral("CHAVE_PRODUTO"), 2));
        QVERIFY(c.abas->AbasProduto().isEmpty());

        QVERIFY(!c.abas->AbrirReferencia(3));
        QCOMPARE(c.dialogos.boxes().last().text, QStringLiteral("Referência sem Peça/Reparo publicado."));
        QCOMPARE(c.dialogos.boxes().last().caption, QStringLiteral("Atenção"));
        QCOMPARE(c.abas->FContadorAbas, 1);
    }

    // A reference opens its part with the manufacturer's number; a second
    // reference to the open part shows the tab as it was.
    void referencia()
    {
        Composicao c;
        auto *peca = dynamic_cast<TPecaTabSheet *>(c.abas->AbrirReferencia(1));
        QVERIFY(peca);
        QCOMPARE(peca->ReferenciaMontadora, QStringLiteral("AUTOVIA: A.001.430.55.10"));
        auto *reparo = dynamic_cast<TReparoTabSheet *>(c.abas->AbrirReferencia(2));
        QVERIFY(reparo);
        QCOMPARE(reparo->ReferenciaMontadora, QStringLiteral("CARGOMAX VEÍCULOS: 81.52301-6074"));
    }

    void teclas()
    {
        Composicao c;
        c.abas->InstalaTeclado(c.janela);
        // Esc and Ctrl+F4 on the home page do nothing.
        QTest::keyClick(c.pagPrincipal, Qt::Key_Escape);
        QTest::keyClick(c.pagPrincipal, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(c.pagPrincipal->currentWidget(), c.abas->tabInicio);
        QVERIFY(c.abas->AbaVisivel(c.abas->tabInicio));

        TPecaTabSheet *peca = c.abas->AbrirPeca(1);
        TReparoTabSheet *reparo = c.abas->AbrirReparo(1);
        QCOMPARE(c.pagPrincipal->currentWidget(), reparo);
        // Ctrl+Tab goes to the next visible tab, wrapping round.
        QTest::keyClick(c.pagPrincipal, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(c.pagPrincipal->currentWidget(), c.abas->tabInicio);
        QTest::keyClick(c.pagPrincipal, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(c.pagPrincipal->currentWidget(), peca);

        // Esc on a product tab hides it and shows the home page.
        QTest::keyClick(c.pagPrincipal, Qt::Key_Escape);
        QVERIFY(!c.abas->AbaVisivel(peca));
        QCOMPARE(c.pagPrincipal->currentWidget(), c.abas->tabInicio);

        // Ctrl+F4 closes the active product tab.
        c.abas->AbrirReparo(1);
        QTest::keyClick(c.pagPrincipal, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!c.abas->AbaVisivel(reparo));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab cycle through the visible pages only,
    // whichever control has the keyboard; Ctrl+W closes like Ctrl+F4 and
    // Ctrl+F brings the home page with the cursor in the search box.
    void cicloSoPaginasVisiveis()
    {
        Composicao c;
        c.abas->InstalaTeclado(c.janela);
        c.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.janela));
        // Hidden pages like the templates and the phrase list.
        for (const char *nome : {"tabModelo", "tabTraduz"}) {
            auto *oculta = new QWidget;
            oculta->setObjectName(QLatin1String(nome));
            c.pagPrincipal->setTabVisible(c.pagPrincipal->addTab(oculta, QLatin1String(nome)), false);
        }
        TPecaTabSheet *peca = c.abas->AbrirPeca(1);
        TReparoTabSheet *reparo = c.abas->AbrirReparo(1);
        const QList<QWidget *> visiveis{c.abas->tabInicio, peca, reparo};
        for (QWidget *alvo : QList<QWidget *>{c.pagPrincipal, c.pagPrincipal->tabBar()}) {
            for (const bool tras : {false, true}) {
                QSet<QWidget *> vistas;
                for (int k = 0; k < 6; ++k) {
                    if (tras)
                        QTest::keyClick(alvo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                    else
                        QTest::keyClick(alvo, Qt::Key_Tab, Qt::ControlModifier);
                    QVERIFY2(visiveis.contains(c.pagPrincipal->currentWidget()),
                             qPrintable(c.pagPrincipal->currentWidget()->objectName()));
                    vistas << c.pagPrincipal->currentWidget();
                }
                QCOMPARE(vistas.size(), 3);
            }
        }
        // Backwards from the kit: the part, then home.
        c.abas->AbrirReparo(1);
        QTest::keyClick(c.pagPrincipal, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(c.pagPrincipal->currentWidget(), peca);

        QTest::keyClick(c.pagPrincipal, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!c.abas->AbaVisivel(peca));
        // The main window focuses the search box when home shows (also when
        // it is already the active page).
        int inicios = 0;
        c.abas->aoMostrarInicio = [&inicios] { ++inicios; };
        c.abas->AbrirReparo(1);
        QTest::keyClick(c.pagPrincipal, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(c.pagPrincipal->currentWidget(), c.abas->tabInicio);
        QCOMPARE(inicios, 1);
        QTest::keyClick(c.pagPrincipal, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(inicios, 2);
    }

    // A restart (the language switch) brings back the open product tabs in
    // order, the active one last, in the new language.
    void abasVoltamAposReinicio()
    {
        QStringList argumentos;
        {
            Composicao c;
            c.abas->AbrirReparo(1);
            TPecaTabSheet *peca = c.abas->AbrirPeca(1);
            c.abas->AbrirVeiculo(1);
            c.abas->FechaPagina(c.pagPrincipal->currentWidget()); // closed: stays closed
            c.abas->AbrirReparo(1);
            c.abas->AbrirPeca(1);
            QCOMPARE(c.pagPrincipal->currentWidget(), peca);
            argumentos = abasreinicio::Argumentos(abasreinicio::AbasAbertas(c.abas));
        }
        QCOMPARE(argumentos, QStringList{QStringLiteral("--abas=1:1,0:1")});
        Composicao en(QStringLiteral("_ING"));
        abasreinicio::Reabre(en.abas,
                             abasreinicio::LeArgumentos(QStringList{"Catalogo", "IDIOMA"} + argumentos));
        const QList<TProdutoTabSheet *> abas = en.abas->AbasProduto();
        QCOMPARE(abas.size(), 2);
        QCOMPARE(abas[0]->tipo(), TipoAba::Reparo);
        QCOMPARE(abas[1]->tipo(), TipoAba::Peca);
        QCOMPARE(en.pagPrincipal->currentWidget(), abas[1]);
        QCOMPARE(abas[1]->Chave, 1);

        // Nothing open, nothing passed; unknown kinds and bad keys are skipped.
        QVERIFY(abasreinicio::Argumentos({}).isEmpty());
        const auto lidas = abasreinicio::LeArgumentos({QStringLiteral("--abas=9:1,0:x,0:-3,2:5,,3")});
        QCOMPARE(lidas.size(), 1);
        QCOMPARE(lidas[0], abasreinicio::Aba(TipoAba::Componente, 5));
    }

    void abaVizinha()
    {
        Composicao c;
        TPecaTabSheet *a = c.abas->AbrirPeca(1);
        TReparoTabSheet *b = c.abas->AbrirReparo(1);
        auto *v = c.abas->AbrirVeiculo(1);
        c.abas->MostraPagina(b);
        QCOMPARE(c.abas->AbaVizinha(false), b);
        QCOMPARE(c.abas->AbaVizinha(true), v);
        c.abas->FechaPagina(v);
        c.abas->MostraPagina(b);
        QCOMPARE(c.abas->AbaVizinha(true), a);
        // Only the active page has a visible tab after it and before it.
        c.abas->FechaPagina(a);
        c.pagPrincipal->setTabVisible(c.pagPrincipal->indexOf(c.abas->tabInicio), false);
        QCOMPARE(c.abas->AbaVizinha(true), b);
    }

    // The close button sits on the active tab only, never on the home page.
    void botaoFechar()
    {
        Composicao c;
        QVERIFY(!c.abas->TemBotaoFechar(c.abas->tabInicio));
        TPecaTabSheet *peca = c.abas->AbrirPeca(1);
        QTabBar *barra = c.pagPrincipal->tabBar();
        const int i = c.pagPrincipal->indexOf(peca);
        QVERIFY(barra->tabButton(i, QTabBar::RightSide));
        QVERIFY(!barra->tabButton(0, QTabBar::RightSide));
        static_cast<QAbstractButton *>(barra->tabButton(i, QTabBar::RightSide))->click();
        QVERIFY(!c.abas->AbaVisivel(peca));
    }

    // Each kind's show handler is a plug-in point; the default only names
    // the tab.
    void vistaPlugada()
    {
        Composicao c;
        QList<int> mostradas;
        c.abas->vista(TipoAba::Peca).aoMostrar = [&](TProdutoTabSheet *aba) { mostradas << aba->Chave; };
        TPecaTabSheet *peca = c.abas->AbrirPeca(1);
        c.abas->MostraPagina(c.abas->tabInicio);
        c.abas->AbrirPeca(1);
        QCOMPARE(mostradas, (QList<int>{1, 1}));
        QVERIFY(c.pagPrincipal->tabText(c.pagPrincipal->indexOf(peca)).isEmpty());
    }
};

QTEST_MAIN(tst_AreaAbas)
#include "tst_areaabas.moc"
