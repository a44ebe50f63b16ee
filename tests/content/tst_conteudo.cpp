// The home content, the news tiles, the "Soluções e Serviços" and help
// pages and the links of their texts, on the real main window over the
// fixture catalogue, with the shell and the message boxes recorded.

#include "ProgramaConteudo.h"

#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "content/ConteudoInicio.h"
#include "content/DocumentosConteudo.h"
#include "content/Informativos.h"
#include "content/InformativosMercado.h"
#include "content/LinksTexto.h"
#include "content/ModuloConteudo.h"
#include "content/PaginaAjuda.h"
#include "content/PaginaSobre.h"
#include "db/DatasetRoutines.h"
#include "db/TDM.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// A 120 by 60 dark blue PNG encoded in memory, stored as a tile picture so the tile counts as
// having a photo.
QByteArray png()
{
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

QByteArray rtf(const char *texto)
{
    // Escapes such as \'e7 in texto are left to the RTF reader, which the later comparisons expect
    // to turn them into accented letters.
    return QByteArray("{\\rtf1\\ansi\\deff0 ") + texto + "}";
}

void atualizaParametros(ProgramaConteudo &p, const QString &atribuicoes, const QVariantList &valores = {})
{
    // After the update, tParam is reopened so the data module sees the new values. The content
    // module then reloads from it; without these steps the screens would keep the old values.
    p.executa(QStringLiteral("UPDATE PARAMETROS SET ") + atribuicoes, valores);
    p.dm.tParam->close();
    p.dm.tParam->open();
    p.modulo->Carrega();
}

int cliques(ProgramaConteudo &p, const QString &condicao)
{
    // SUM over no matching rows gives NULL, which toInt turns into 0.
    return db::ExecutaConsulta(p.dm.qAux,
                               QStringLiteral("SELECT SUM(CLICKS) N FROM CLICKS WHERE ") + condicao,
                               QStringLiteral("N"))
        .toInt();
}

// The pointer over character i of the text: moved there, and optionally
// released (a click).
void sobreCaractere(QTextEdit *texto, int i, bool clica = false)
{
    QTextCursor c(texto->document());
    c.setPosition(i);
    // The centre of the cursor rectangle plus 2 pixels lands inside character i rather than on its
    // left edge. Both events go to the viewport, where QTextEdit takes its mouse input, and only a
    // release is sent for the click.
    const QPoint ponto = texto->cursorRect(c).center() + QPoint(2, 0);
    QMouseEvent move(QEvent::MouseMove, ponto, texto->viewport()->mapToGlobal(ponto), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(texto->viewport(), &move);
    if (!clica)
        return;
    QMouseEvent solta(QEvent::MouseButtonRelease, ponto, texto->viewport()->mapToGlobal(ponto),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(texto->viewport(), &solta);
}

} // namespace

class TstConteudo : public QObject
{
    Q_OBJECT
private slots:
    void enderecoPermitido_data();
    void enderecoPermitido();
    void linkDaPalavra_data();
    void linkDaPalavra();
    void tiles_data();
    void tiles();
    void cliqueTile();
    void sobre();
    void linksNoTexto();
    void ajuda();
    void inicio();
};

void TstConteudo::enderecoPermitido_data()
{
    // Rows pair an address with what would be opened. Blanks are trimmed and a bare www address
    // gains https. Anything other than http or https with a host, or mailto, gives an empty
    // string.
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("aberto");
    QTest::newRow("https") << "https://www.telka.com.br/a"
                           << "https://www.telka.com.br/a";
    QTest::newRow("http, blanks around") << " http://telka.com.br "
                                         << "http://telka.com.br";
    QTest::newRow("mail") << "mailto:suporte@telka.com.br"
                          << "mailto:suporte@telka.com.br";
    QTest::newRow("www without scheme") << "www.telka.com.br/x"
                                        << "https://www.telka.com.br/x";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("program") << "/usr/bin/xterm"
                             << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("scheme that merely contains http") << "xhttp://telka.com.br"
                                                      << "";
    QTest::newRow("ftp") << "ftp://telka.com.br"
                         << "";
    QTest::newRow("http without host") << "http://"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstConteudo::enderecoPermitido()
{
    QFETCH(QString, endereco);
    QFETCH(QString, aberto);
    QCOMPARE(conteudo::EnderecoPermitido(endereco), aberto);
}

void TstConteudo::linkDaPalavra_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("link");
    const QString linha = QStringLiteral("Veja www.telka.com.br ou http://a.b e\tescreva a@b.c hoje");
    QTest::newRow("www word") << linha << 7 << "www.telka.com.br";
    QTest::newRow("first character of the word") << linha << 5 << "www.telka.com.br";
    QTest::newRow("http word") << linha << 28 << "http://a.b";
    // Only the blank separates words: the tab stays inside the word.
    QTest::newRow("word with tab") << linha << 40 << "";
    QTest::newRow("mail word") << linha << 48 << "mailto:a@b.c";
    QTest::newRow("plain word") << linha << 55 << "";
    QTest::newRow("end of line") << linha << int(linha.size()) << "";
    // A word that merely starts with http but has no :// gives no link.
    QTest::newRow("http without ://") << "http-telka" << 2 << "";
}

void TstConteudo::linkDaPalavra()
{
    QFETCH(QString, linha);
    QFETCH(int, posicao);
    QFETCH(QString, link);
    // PalavraEm picks the word around the position, and LinkDaPalavra turns that word into an
    // address or an empty string.
    QCOMPARE(LinksTexto::LinkDaPalavra(LinksTexto::PalavraEm(linha, posicao)), link);
}

void TstConteudo::tiles_data()
{
    // Each row lists which of the tiles, numbered 1 to 4, get a picture.
    QTest::addColumn<QList<int>>("comFoto");
    QTest::newRow("tiles 2 and 4") << QList<int>{2, 4};
    QTest::newRow("all four") << QList<int>{1, 2, 3, 4};
    QTest::newRow("only the last") << QList<int>{4};
    QTest::newRow("none") << QList<int>{};
}

void TstConteudo::tiles()
{
    QFETCH(QList<int>, comFoto);
    ProgramaConteudo p;
    for (int n : comFoto)
        atualizaParametros(p, QStringLiteral("INFOMER_FOTO_%1 = :P1").arg(n), {png()});
    InformativosMercado *m = p.info->Mercado;
    // The positions are recorded in tile order before the page is opened; vagas[k] is the place
    // the k-th shown tile must take.
    QList<QPoint> vagas;
    for (QWidget *t : m->pnlInfo)
        vagas << t->pos();
    p.info->btnInformativosClick();

    // The tiles with a picture fill the first slots in tile order.
    for (int i = 0; i < 4; ++i) {
        // For {2, 4}: tile 2 has index 0 and takes the first slot, tile 4 has index 1 and takes
        // the second, and tiles 1 and 3 are hidden.
        const int vaga = comFoto.indexOf(i + 1);
        QCOMPARE(m->pnlInfo[i]->isVisible(), vaga >= 0);
        if (vaga >= 0)
            QCOMPARE(m->pnlInfo[i]->pos(), vagas[vaga]);
    }
    QCOMPARE(m->pnlInfoMer->isVisible(), !comFoto.isEmpty());
    // With no pictures both grids widen to kLarguraGradesSemNoticias once the layout settles,
    // which is why QTRY waits. With any picture they stay narrower.
    for (QTableView *g : {p.info->gridInfo, p.info->gridInfoLidos}) {
        if (comFoto.isEmpty()) {
            // (once the page has its size in the window)
            QTRY_COMPARE(g->width(), InformativosMercado::kLarguraGradesSemNoticias);
            // The two columns take the width the grid shows.
            QTRY_COMPARE(g->columnWidth(0) + g->columnWidth(1), g->viewport()->width());
        } else {
            QVERIFY(g->width() < InformativosMercado::kLarguraGradesSemNoticias);
        }
    }
}

void TstConteudo::cliqueTile()
{
    // In English the tiles read their "_ENG" columns.
    ProgramaConteudo p(QStringLiteral("_ING"));
    // All four tiles get the same picture through :P1, which appears four times in the clause.
    // Tile 1's English link is a local file. Tile 2's English link has blanks and no scheme, while
    // its Portuguese link 'x' must be ignored. Tile 3 has only an English PDF, and tile 4 has
    // neither link nor document.
    atualizaParametros(
        p,
        QStringLiteral("INFOMER_FOTO_1 = :P1, INFOMER_FOTO_2 = :P1, INFOMER_FOTO_3 = :P1, "
                       "INFOMER_FOTO_4 = :P1, INFOMER_TITU_1_ENG = 'Local', "
                       "INFOMER_LINK_1_ENG = 'file:///etc/passwd', INFOMER_TITU_2_ENG = 'News', "
                       "INFOMER_LINK_2_ENG = ' www.telka.com.br/news ', INFOMER_LINK_2 = 'x', "
                       "INFOMER_PDF_3_ENG = :P2, INFOMER_CHAVE_2 = 77"),
        {png(), QByteArray("%PDF-1.4 tile")});
    p.info->btnInformativosClick();
    InformativosMercado *m = p.info->Mercado;
    // The tooltip names the document and link columns the tile reads, here with the _ENG suffix.
    QCOMPARE(m->pnlInfo[1]->toolTip(), QStringLiteral("INFOMER_PDF_2_ENG\\INFOMER_LINK_2_ENG"));
    QCOMPARE(m->lblInfoTit[1]->text(), QStringLiteral("News"));

    // The title click opens the trimmed address with https added. The image click on tile 3 hands
    // its PDF to the shell as a document.
    QTest::mouseClick(m->lblInfoTit[1], Qt::LeftButton);
    QCOMPARE(p.shell.calls(), QStringList{QStringLiteral("url https://www.telka.com.br/news")});
    p.shell.clear();
    QTest::mouseClick(m->imgInfo[2], Qt::LeftButton);
    QCOMPARE(p.shell.calls().size(), 1);
    QVERIFY(p.shell.calls().first().startsWith(QLatin1String("document ")));
    p.shell.clear();
    p.dialogos.clear();
    // Tile 4 has neither link nor document; tile 1's link is no web address.
    QTest::mouseClick(m->lblInfoDesc[3], Qt::LeftButton);
    QTest::mouseClick(m->lblInfoTit[0], Qt::LeftButton);
    QVERIFY(p.shell.calls().isEmpty());
    // Each of the two clicks with nothing to open shows one message box.
    QCOMPARE(p.dialogos.boxes().size(), 2);

    // Every tile click is stored in CLICKS, including those that opened nothing, so four in all.
    // Tile 2's row carries its INFOMER_CHAVE_2 value 77.
    QCOMPARE(cliques(p, QStringLiteral("INFOMER = 2")), 1);
    QCOMPARE(db::ExecutaConsulta(p.dm.qAux,
                                 QStringLiteral("SELECT CHAVE_INFOMER FROM CLICKS WHERE INFOMER = 2"),
                                 QStringLiteral("CHAVE_INFOMER")),
             QStringLiteral("77"));
    QCOMPARE(cliques(p, QStringLiteral("INFOMER IS NOT NULL")), 4);
}

void TstConteudo::sobre()
{
    ProgramaConteudo p;
    // UNIVERSIDADE holds only blanks, so its panel is hidden. LINK_UNIVERSIDADE is NULL, so the
    // university button falls back to the ARQ_CRONOGRAMA document.
    atualizaParametros(
        p,
        QStringLiteral("UNIVERSIDADE = :P1, SOBRE = :P2, CUSTOMER_CENTRE = :P3, LINK_UNIVERSIDADE = "
                       "NULL, ARQ_CRONOGRAMA = :P4, SOBRE_LINK = 'https://telka.com.br/servicos'"),
        {rtf("   "), rtf("Produtos e servi\\'e7os"), rtf("Central"), QByteArray("%PDF crono")});
    PaginaSobre *s = p.modulo->Sobre;
    p.janela->Moldura->btnSobre->click();
    QVERIFY(s->tabSobre->isVisible());
    // A blank text hides its panel; the others spread with equal gaps.
    QVERIFY(!s->pnlUniv->isVisible());
    QVERIFY(s->pnlProdutos->isVisible() && s->pnlCustomer->isVisible());
    // The three gaps are from the left edge to the first panel, between the panels, and from the
    // second panel to the right edge. Up to 2 pixels of difference are allowed for rounding.
    const int esquerda = s->pnlProdutos->x();
    const int meio = s->pnlCustomer->x() - s->pnlProdutos->geometry().right() - 1;
    const int direita = s->pnlSobre->width() - s->pnlCustomer->geometry().right() - 1;
    QVERIFY2(qAbs(esquerda - meio) <= 2 && qAbs(meio - direita) <= 2,
             qPrintable(QStringLiteral("%1 %2 %3").arg(esquerda).arg(meio).arg(direita)));
    QCOMPARE(s->pnlProdutos->y() + s->pnlProdutos->height() / 2, s->pnlSobre->height() / 2);
    QCOMPARE(s->dbmSobre->toPlainText(), QStringLiteral("Produtos e serviços"));

    // The university button without a link opens the schedule.
    s->AdvGlowButton1Click();
    QCOMPARE(p.shell.calls().size(), 1);
    QVERIFY(p.shell.calls().first().startsWith(QLatin1String("document ")));
    p.shell.clear();
    // Once a link is set, the same button opens it instead of the schedule; the second button
    // opens SOBRE_LINK.
    atualizaParametros(p, QStringLiteral("LINK_UNIVERSIDADE = 'https://telka.com.br/universidade'"));
    s->AdvGlowButton1Click();
    s->AdvGlowButton2Click();
    QCOMPARE(p.shell.calls(), (QStringList{QStringLiteral("url https://telka.com.br/universidade"),
                                           QStringLiteral("url https://telka.com.br/servicos")}));
    // No customer-centre link in the record: said, not opened.
    p.dialogos.clear();
    s->AdvGlowButton3Click();
    QCOMPARE(p.shell.calls().size(), 2);
    QCOMPARE(p.dialogos.boxes().size(), 1);
    // The counts match the clicks: two on the first button and one each on the second and third,
    // counting the click that opened nothing.
    QCOMPARE(cliques(p, QStringLiteral("OPCAO = 8")), 2);
    QCOMPARE(cliques(p, QStringLiteral("OPCAO = 9")), 1);
    QCOMPARE(cliques(p, QStringLiteral("OPCAO = 10")), 1);
}

void TstConteudo::linksNoTexto()
{
    ProgramaConteudo p;
    atualizaParametros(p, QStringLiteral("CONTATO = :P1"),
                       {rtf("Escreva para suporte@telka.com.br ou veja www.telka.com.br hoje")});
    p.janela->Moldura->btnAjuda->click();
    QTextEdit *t = p.modulo->Ajuda->mAjudaContato;
    LinksTexto *links = p.modulo->Links;
    const QString texto = t->document()->firstBlock().text();
    QWidget *area = t->viewport();

    // indexOf + 2 lands on the third w, inside the word. The move sets the hand cursor and
    // FLinkAtual, and the release opens the address with https added.
    sobreCaractere(t, int(texto.indexOf(QLatin1String("www"))) + 2, true);
    QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(links->FLinkAtual, QStringLiteral("www.telka.com.br"));
    QCOMPARE(p.shell.calls(), QStringList{QStringLiteral("url https://www.telka.com.br")});

    // Ordinary text after a link: the arrow, a click opens nothing, and the
    // old link stays.
    p.shell.clear();
    sobreCaractere(t, int(texto.indexOf(QLatin1String("hoje"))) + 1, true);
    QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(p.shell.calls().isEmpty());
    QCOMPARE(links->FLinkAtual, QStringLiteral("www.telka.com.br"));

    // The @ lies inside the mail word, which opens as a mailto address.
    sobreCaractere(t, int(texto.indexOf(QLatin1Char('@'))), true);
    QCOMPARE(p.shell.calls(), QStringList{QStringLiteral("url mailto:suporte@telka.com.br")});

    // Entering the text hands the focus to its panel.
    t->setFocus();
    QCOMPARE(QApplication::focusWidget(), p.modulo->Ajuda->pnlAjuda);
}

void TstConteudo::ajuda()
{
    ProgramaConteudo p;
    // The \'e7 and \'f5 escapes must come out as accented letters in the plain text below.
    atualizaParametros(p, QStringLiteral("AJUDA = :P1"), {rtf("Instru\\'e7\\'f5es completas")});
    PaginaAjuda *a = p.modulo->Ajuda;
    p.janela->Moldura->btnAjuda->click();
    QVERIFY(a->pnlAjudaInicial->isVisible() && a->pnlAjudaContato->isVisible());
    QVERIFY(!a->btnVoltar->isVisible() && !a->ckVirtual->isVisible());

    // The button is found by object name inside the initial panel. Clicking it swaps the initial
    // panels for the instructions and shows the back button and the checkbox.
    a->pnlAjudaInicial->findChild<QPushButton *>(QStringLiteral("AdvGlowButton5"))->click();
    QVERIFY(a->dbmAjuda->isVisible());
    QCOMPARE(a->dbmAjuda->toPlainText(), QStringLiteral("Instruções completas"));
    QVERIFY(!a->pnlAjudaInicial->isVisible());
    QVERIFY(a->btnVoltar->isVisible() && a->ckVirtual->isVisible());
    QCOMPARE(a->ckVirtual->toolTip(), QStringLiteral("Ambiente de múltiplas Instâncias"));
    // No selection survives in the instructions.
    QTextCursor c(a->dbmAjuda->document());
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    a->dbmAjuda->setTextCursor(c);
    QVERIFY(!a->dbmAjuda->textCursor().hasSelection());

    // Going back restores the first layout: instructions hidden, both initial panels shown, back
    // button and checkbox hidden.
    a->btnVoltar->click();
    QVERIFY(!a->dbmAjuda->isVisible());
    QVERIFY(a->pnlAjudaInicial->isVisible() && a->pnlAjudaContato->isVisible());
    QVERIFY(!a->btnVoltar->isVisible() && !a->ckVirtual->isVisible());
}

void TstConteudo::inicio()
{
    ProgramaConteudo p;
    // Both the link and the button document are cleared, so the home button has nothing to open.
    atualizaParametros(p, QStringLiteral("LINK = NULL, PDF_BTN_LINK = NULL"));
    ConteudoInicio *i = p.modulo->Inicio;
    // Neither link nor document: said, and nothing goes to the viewer.
    i->imgBtnClick();
    QVERIFY(p.shell.calls().isEmpty());
    QCOMPARE(p.dialogos.boxes().size(), 1);
    QCOMPARE(p.dialogos.boxes().first().text, QStringLiteral("Não existe documento para este idioma."));
    atualizaParametros(p, QStringLiteral("LINK = 'https://telka.com.br/portal'"));
    // A real mouse click on the home image now opens the portal. Both home-button clicks count
    // under OPCAO 13, the one that opened nothing included.
    QTest::mouseClick(p.janela->Inicio->imgBtn, Qt::LeftButton);
    QCOMPARE(cliques(p, QStringLiteral("OPCAO = 13")), 2);

    // The technical-support image and Label10 open fixed addresses, a mail link with a subject and
    // a privacy page. The shell keeps all three calls in click order.
    QTest::mouseClick(p.janela->Inicio->imgTec, Qt::LeftButton);
    QTest::mouseClick(p.janela->Moldura->Label10, Qt::LeftButton);
    QCOMPARE(p.shell.calls(),
             (QStringList{
                 QStringLiteral("url https://telka.com.br/portal"),
                 QStringLiteral("url mailto:assistencia.tecnica@telka.com.br?subject=%28Especifique%20aqui"
                                "%20a%20sua%20d%C3%BAvida%29%20-%20Cat%C3%A1logo%20Eletr%C3%B4nico%20TELKA"),
                 QStringLiteral("url https://www.telka.com.br/pt/footer/politica_de_privacidade/")}));
}

QTEST_MAIN(TstConteudo)
#include "tst_conteudo.moc"
