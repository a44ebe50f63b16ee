// The quick search on the real widgets and the real engine: typing into
// edtBusca, waiting for TimerBusca, reading gridBusca, opening rows.

#include "Composicao.h"

#include "db/Database.h"
#include "db/TDM.h"

#include "app/LocalTable.h"
#include "db/Dataset.h"
#include "search/AreaAbas.h"
#include "search/BuscaRapida.h"
#include "search/ConsultaBusca.h"
#include "search/HistoricoFavoritos.h"
#include "search/MotorBusca.h"
#include "search/ResultadoBusca.h"
#include "search/TPecaTabSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

class tst_BuscaRapida : public QObject
{
    Q_OBJECT

private slots:
    void modelo()
    {
        const QString sql = TextoConsultaBusca();
        QCOMPARE(
            sql.count(QStringLiteral("/*SE MECHER NAS STRINGS AQUI, DEVE MEXER TAMBÉM ONDE GERA TEXTO DE "
                                     "TRADUÇÃO E ONDE TRADUZ OS SQLs*/")),
            3);
        QCOMPARE(sql.count(QStringLiteral("UNION ALL")), 6);
        QCOMPARE(sql.count(QStringLiteral("/*MERCADO_PE*/")), 4);
        QCOMPARE(sql.count(QStringLiteral("/*MERCADO_RE*/")), 2);
        QCOMPARE(sql.count(QStringLiteral("/*MERCADO_VE*/")), 1);
        QCOMPARE(sql.count(QStringLiteral("'X_IDIOMA'")), 4);
        QVERIFY(sql.endsWith(QStringLiteral(" ORDER BY 6")));
        for (const char *c : {"/*PECAS*/", "/*PECAS PELO TERMO MECANICO*/", "/*REPAROS*/", "/*COMPONENTES*/",
                              "/*REFERENCIA*/", "/*VEICULOS*/", "/*FABRICANTES*/"})
            QVERIFY2(sql.contains(QString::fromLatin1(c)), c);
        // The manufacturers' first alternative is only upper-cased.
        QVERIFY(sql.contains(
            QStringLiteral("(SELECT PS_TEXTO FROM REMOVE_ACENTOS_MODRI(UPPER(FA.DESCRICAO))) LIKE "
                           "UPPER('%1%1%')")));
    }

    void padraoEExibicao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("padrao");
        QTest::newRow("palavras") << "valvula rele"
                                  << "%valvula%rele%";
        QTest::newRow("aspas") << "d'agua"
                               << "%dagua%";
        QTest::newRow("uma letra") << "a"
                                   << "%a%";
    }
    void padraoEExibicao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, padrao);
        QCOMPARE(PadraoBusca(texto), padrao);
    }

    void textoExibido()
    {
        QCOMPARE(TextoExibicaoBusca("4613180010 - VALVULA [1 jogo de reparo]", "4613180010", OrdemPeca),
                 QStringLiteral("461 318 001 0 - VALVULA [1 jogo de reparo]"));
        QCOMPARE(TextoExibicaoBusca("AUTOVIA T-420", "AUTOVIA T-420", OrdemVeiculo),
                 QStringLiteral("AUTOVIA T-420"));
        QCOMPARE(CorTipoBusca(OrdemReferencia, "PE"), QColor(205, 231, 255));
        QCOMPARE(CorTipoBusca(OrdemReferencia, "RE"), QColor(192, 247, 188));
    }

    // Accents are ignored, inactive and other-market products are absent,
    // kinds come in order, parts and kits show their grouped number.
    void buscaPortugues()
    {
        Composicao c;
        c.digita(QStringLiteral("valvula"));
        QVERIFY(c.busca->gridBusca->isVisible());
        const QList<QStringList> linhas = c.linhasGrade();
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0][0], QStringLiteral("Peça"));
        QCOMPARE(linhas[0][1], QStringLiteral("461 318 001 0 - VÁLVULA DE PEDAL [1 jogo de reparo]"));
        QCOMPARE(linhas[1][0], QStringLiteral("Reparo"));
        QCOMPARE(linhas[1][3], QStringLiteral("2"));
        const QModelIndex tipo = c.busca->gridBusca->model()->index(0, 0);
        QCOMPARE(tipo.data(Qt::BackgroundRole).value<QColor>(), QColor(205, 231, 255));
        QCOMPARE(c.busca->gridBusca->height(), 2 * 22 + 2);
        QVERIFY(!c.busca->pnlNada->isVisible());
    }

    // A number typed as printed: its best match comes first, marked, then
    // the search's own rows exactly as without it; the strip under the
    // grid counts every row.
    void melhorCorrespondencia()
    {
        Composicao c;
        QSignalSpy pronto(c.busca->Motor, &MotorBusca::indicePronto);
        c.busca->PreparaIndice();
        QVERIFY(pronto.wait(20000));
        c.digita(QStringLiteral("7"));
        const QList<QStringList> proprias = c.linhasGrade();
        c.busca->edtBusca->clear();
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Backspace);
        c.digita(QStringLiteral("A0014305510"));
        QList<QStringList> linhas = c.linhasGrade();
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas[0][0], QStringLiteral("Ref.Fabric."));
        QCOMPARE(linhas[0][2], QStringLiteral("1"));
        QCOMPARE(c.busca->tResultado->melhores(), 1);
        QVERIFY(c.busca->lblTotalBusca->isVisible());
        QCOMPARE(c.busca->lblTotalBusca->text(), QStringLiteral("1 registro encontrado"));
        QCOMPARE(c.busca->lblTotalBusca->y(), c.busca->gridBusca->geometry().bottom() + 1);
        QVERIFY(c.busca->gridBusca->model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());

        // "7" is no number of its own; "4613180010" is part 1's, and also
        // lists part 1 among the search's rows.
        c.busca->edtBusca->clear();
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Backspace);
        c.digita(QStringLiteral("4613180010"));
        linhas = c.linhasGrade();
        QCOMPARE(c.busca->tResultado->melhores(), 1);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0], linhas[1]);
        QVERIFY(!c.busca->gridBusca->model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(c.busca->lblTotalBusca->text(), QStringLiteral("2 registros encontrados"));
        QVERIFY(!proprias.isEmpty());

        // The specified rows of a text with no best match are untouched.
        c.busca->edtBusca->clear();
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Backspace);
        c.digita(QStringLiteral("7"));
        QCOMPARE(c.linhasGrade(), proprias);
        QCOMPARE(c.busca->tResultado->melhores(), 0);

        // Opening the best row opens its product.
        c.busca->edtBusca->clear();
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Backspace);
        c.digita(QStringLiteral("4613180010"));
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Return);
        QVERIFY(!c.busca->lblTotalBusca->isVisible());
    }

    void mercado_data()
    {
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<bool>("listada");
        QTest::newRow("português: só ABR") << QString() << false;
        QTest::newRow("inglês: todos") << QStringLiteral("_ING") << true;
    }
    void mercado()
    {
        QFETCH(QString, sufixo);
        QFETCH(bool, listada);
        Composicao c(sufixo);
        c.digita(QStringLiteral("9253"));
        bool achou = false;
        for (const QStringList &l : c.linhasGrade())
            achou = achou || (l[2] == QLatin1String("3") && l[3] == QLatin1String("1"));
        QCOMPARE(achou, listada);
        QCOMPARE(c.busca->pnlNada->isVisible(), !listada);
    }

    // The blank becomes "%", which also matches an empty stretch; a quote
    // never reaches the query; one letter searches.
    void padroesDigitados()
    {
        Composicao c;
        c.executa(
            "INSERT INTO PECA (CHAVE, NUM_TELKA, DESCRICAO, PECA, ATIVO, MERCADO_ABR, MERCADO_ALA) VALUES "
            "(20, '8036000010', 'SENSOR DE DESGASTE', 'SIM', 'SIM', 'SIM', 'SIM')");
        c.digita(QStringLiteral("80 36"));
        QCOMPARE(c.linhasGrade().value(0).value(2), QStringLiteral("20"));

        c.busca->edtBusca->clear();
        c.digita(QStringLiteral("v'alvula"));
        QVERIFY(!c.busca->tBusca->selectSql().contains(QStringLiteral("v'alvula")));
        QVERIFY(c.busca->tBusca->selectSql().contains(QStringLiteral("'%valvula%'")));
        QCOMPARE(c.linhasGrade().size(), 2);

        c.busca->edtBusca->clear();
        c.digita(QStringLiteral("x"));
        QVERIFY(c.busca->tResultado->isActive());
        QCOMPARE(c.busca->FPadraoBusca, QStringLiteral("%x%"));
    }

    // A part that matches by name and by its mechanics' term is listed twice,
    // the second time with the term in parentheses.
    void termoMecanico()
    {
        Composicao c;
        c.digita(QStringLiteral("pedal"));
        QStringList pedal;
        for (const QStringList &l : c.linhasGrade()) {
            if (l[2] == QLatin1String("1") && l[3] == QLatin1String("1"))
                pedal << l[1];
        }
        QCOMPARE(pedal.size(), 2);
        // Rows of one kind come in the database's order.
        QCOMPARE(int(pedal.filter(QStringLiteral("(PEDALEIRA)")).size()), 1);
    }

    // Enter within the 500 ms searches at once and opens the first row; Esc
    // brings back the typed text, a second Esc clears the box.
    void enterEEsc()
    {
        Composicao c;
        QTest::keyClicks(c.busca->edtBusca, QStringLiteral("4613"));
        QVERIFY(c.busca->TimerBusca->isActive());
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Return);
        QVERIFY(!c.busca->TimerBusca->isActive());
        QCOMPARE(c.abas->AbasProduto().size(), 1);
        auto *aba = dynamic_cast<TPecaTabSheet *>(c.abas->AbasProduto().first());
        QVERIFY(aba);
        QCOMPARE(aba->Chave, 1);
        QCOMPARE(c.pagPrincipal->currentWidget(), aba);
        QCOMPARE(c.tHist->recordCount(), 1);
        QVERIFY(!c.busca->gridBusca->isVisible());
        QCOMPARE(c.busca->edtBusca->text(), QStringLiteral("4613180010"));

        c.busca->edtBusca->setFocus();
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Escape);
        QCOMPARE(c.busca->edtBusca->text(), QStringLiteral("4613"));
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Escape);
        QCOMPARE(c.busca->edtBusca->text(), c.busca->FTextoPadraoBusca);
        QCOMPARE(c.busca->TagBusca(), 0);
    }

    // After Esc has emptied the box, "Buscar" and Enter open nothing: not a
    // row of the search that was cleared, nor anything from the placeholder.
    void esvaziadaNaoAbre()
    {
        Composicao c;
        c.digita(QStringLiteral("4613"));
        QVERIFY(c.busca->gridBusca->isVisible());
        c.busca->edtBusca->selectAll();
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Delete);
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Escape);
        QVERIFY(c.busca->edtBusca->text().isEmpty());
        c.busca->btnBuscar->click();
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Return);
        QVERIFY(c.abas->AbasProduto().isEmpty());

        // Typed, Esc'd twice back to the placeholder, then "Buscar".
        c.digita(QStringLiteral("4613"));
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Escape);
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Escape);
        QCOMPARE(c.busca->TagBusca(), 0);
        c.busca->btnBuscar->click();
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Enter);
        QVERIFY(c.abas->AbasProduto().isEmpty());
        QVERIFY(c.dialogos.boxes().isEmpty());
    }

    // Without a connected catalogue the box, Enter, "Buscar" and the lists
    // run nothing that needs it, and no engine error shows.
    void semCatalogo()
    {
        Composicao c;
        c.digita(QStringLiteral("4613"));
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Return);
        QCOMPARE(c.abas->AbasProduto().size(), 1);
        QCOMPARE(c.tHist->recordCount(), 1);
        c.abas->FechaPagina(c.abas->AbasProduto().first());
        c.dm->Banco->close();
        c.dm->Banco->setDatabaseName(c.pasta + QStringLiteral("DB/TELKA.FDB"));
        const int abas = c.abas->AbasProduto().size();

        c.busca->edtBusca->clear();
        c.digita(QStringLiteral("valvula"));
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Down);
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Return);
        c.busca->btnBuscar->click();
        c.listas->imgHistClick();
        QCOMPARE(c.busca->gridBusca->model()->rowCount(), 1);
        c.busca->gridBusca->selectRow(0);
        c.busca->gridBuscaDblClickCell();
        c.listas->imgFavClick();
        QTest::qWait(50);
        QCOMPARE(c.abas->AbasProduto().size(), abas);
        QVERIFY2(c.dialogos.boxes().isEmpty(), qPrintable(c.dialogos.boxes().value(0).text));
    }

    // A text longer than the grid is wide wraps in its row, whole.
    void textoLongoQuebra()
    {
        Composicao c;
        const QString longa =
            QStringLiteral("VÁLVULA DE PEDAL COM ALAVANCA DUPLA E REGULAGEM FINA PARA SISTEMAS "
                           "DE FREIO PNEUMÁTICO DE VEÍCULOS PESADOS E ÔNIBUS RODOVIÁRIOS");
        c.executa("UPDATE PECA SET DESCRICAO = :P1 WHERE CHAVE = 1", {longa});
        c.janela->resize(1024, 680);
        c.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.janela));
        c.digita(QStringLiteral("4613180010"));
        const QList<QStringList> linhas = c.linhasGrade();
        QVERIFY(!linhas.isEmpty());
        QVERIFY2(linhas[0][1].contains(QStringLiteral("RODOVIÁRIOS")), qPrintable(linhas[0][1]));
        QTableView *g = c.busca->gridBusca;
        QVERIFY(g->wordWrap());
        QCOMPARE(g->textElideMode(), Qt::ElideNone);
        QTRY_VERIFY(g->rowHeight(0) > 22);
    }

    // By name the box shows the description; arrow keys move the grid.
    void setasEAberturaPorNome()
    {
        Composicao c;
        c.digita(QStringLiteral("valvula"));
        QCOMPARE(c.busca->gridBusca->currentIndex().row(), 0);
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Down);
        QCOMPARE(c.busca->gridBusca->currentIndex().row(), 1);
        QCOMPARE(c.busca->edtBusca->text(), QStringLiteral("valvula"));
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Return);
        QCOMPARE(c.abas->AbasProduto().size(), 1);
        // "VALVULA" does not occur in "...VÁLVULA..." (accent): the number.
        QCOMPARE(c.busca->edtBusca->text(), QStringLiteral("II15770"));
    }

    void placeholder()
    {
        Composicao c;
        QCOMPARE(c.busca->edtBusca->text(), TextoPadraoBuscaProjeto());
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Backspace);
        QCOMPARE(c.busca->edtBusca->text(), TextoPadraoBuscaProjeto());
        QTest::keyClick(c.busca->edtBusca, 'z');
        QCOMPARE(c.busca->edtBusca->text(), QStringLiteral("z"));
        QCOMPARE(c.busca->TagBusca(), 1);
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Backspace);
        QCOMPARE(c.busca->edtBusca->text(), TextoPadraoBuscaProjeto());
        QCOMPARE(c.busca->TagBusca(), 0);
        QVERIFY(!c.busca->gridBusca->isVisible());
    }

    // A pasted text is searched like a typed one.
    void colar()
    {
        Composicao c;
        QTest::keyClick(c.busca->edtBusca, 'q'); // leaves the placeholder
        c.busca->edtBusca->clear();
        c.busca->edtBusca->setText(QStringLiteral("autovia"));
        QVERIFY(c.busca->TimerBusca->isActive());
        QTRY_VERIFY(!c.busca->TimerBusca->isActive());
        c.busca->AguardaBusca();
        const QList<QStringList> linhas = c.linhasGrade();
        QVERIFY(linhas.size() >= 2);
        QCOMPARE(linhas.last()[0], QStringLiteral("Montadora"));
    }

    // A text longer than the database's procedures take is cut where they
    // end: the box takes no more, a pasted text searches without an error.
    void textoLongo()
    {
        QCOMPARE(PadraoBusca(QString(5000, u'x')).size(), 3000);
        Composicao c;
        QTest::keyClick(c.busca->edtBusca, 'q');
        c.busca->edtBusca->clear();
        c.busca->edtBusca->setText(QStringLiteral("autovia ") + QString(3500, u'x'));
        QCOMPARE(c.busca->edtBusca->text().size(), kTamanhoMaximoBusca);
        QTRY_VERIFY(!c.busca->TimerBusca->isActive());
        c.busca->AguardaBusca();
        QVERIFY(c.busca->pnlNada->isVisible());
        QVERIFY(c.dialogos.boxes().isEmpty());
    }

    void semResultado()
    {
        Composicao c;
        c.digita(QStringLiteral("zzzqqq"));
        QVERIFY(!c.busca->gridBusca->isVisible());
        QVERIFY(c.busca->pnlNada->isVisible());
        QVERIFY(c.busca->lblNoBusca3->isVisible());
        QVERIFY(!c.busca->lblNoHist->isVisible());
        // Enter on an empty result opens nothing.
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Return);
        QVERIFY(c.abas->AbasProduto().isEmpty());
        QVERIFY(c.dialogos.boxes().isEmpty());
    }

    // What the grid looks like, for a person to check.
    void retrato()
    {
        Composicao c;
        c.digita(QStringLiteral("a"));
        const QString destino = qEnvironmentVariable("CATALOGO_RETRATO");
        if (destino.isEmpty())
            QSKIP("CATALOGO_RETRATO names no file");
        QVERIFY(c.areaInicio->grab(QRect(40, 20, 800, 280)).save(destino));
    }
};

QTEST_MAIN(tst_BuscaRapida)
#include "tst_buscarapida.moc"
