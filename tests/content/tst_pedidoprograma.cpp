// The order list and the error reports in the program as composed: the
// views' entries, the page over the list, the order form's PDF read back,
// the mail composer handed the file, and a report queued with its capture
// and sent with the usage statistics to a server on 127.0.0.1.
//
// With CATALOGO_PEDIDO_CAPTURAS naming a folder, the page, the report
// window and the order form are also saved there as pictures (the language
// comes from CATALOGO_PEDIDO_IDIOMA: "", "_ESP" or "_ING").

#include "ProgramaConteudo.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "app/MainFrame.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "app/programa/Programa.h"
#include "content/FilaRelatos.h"
#include "content/ListaPedido.h"
#include "content/ModuloPedido.h"
#include "content/PaginaPedido.h"
#include "content/TfrmReportarErro.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Statement.h"
#include "db/TDM.h"
#include "platform/Dialogs.h"
#include "platform/SystemInfo.h"
#include "print/LeituraPdf.h"
#include "search/AreaAbas.h"
#include "search/ModuloBusca.h"
#include "support/TestDatabases.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>

namespace {

// Counts POST requests and confirms each one.
class ServidorConfirma : public QTcpServer
{
public:
    // The method and path of each request whose whole body has arrived, as in "POST
    // /cadastro/erro.php".
    QList<QByteArray> caminhos;
    ServidorConfirma()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                // Bytes are gathered per socket, because a request may come in several reads.
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    QByteArray &r = m_recebido[s];
                    r += s->readAll();
                    const qsizetype fim = r.indexOf("\r\n\r\n");
                    const qsizetype i = r.toLower().indexOf("content-length:");
                    // Waits until the header end is found and the body is complete.
                    // "content-length:" is 15 characters, and the number is read up to the next
                    // '\r'. Example: with the header end at 200 and a length of 120, it waits for
                    // at least 324 bytes. A request without that header is never recorded.
                    if (fim < 0 || i < 0 ||
                        r.size() < fim + 4 + r.mid(i + 15, 12).split('\r')[0].trimmed().toLongLong())
                        return;
                    // The request's first two space-separated tokens.
                    caminhos << r.split(' ').value(0) + ' ' + r.split(' ').value(1);
                    // Every complete request gets the same 200 "OK" reply, and then the connection
                    // closes. Disconnecting deletes the socket.
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

private:
    QHash<QTcpSocket *, QByteArray> m_recebido;
};

int primeiraChave(db::TDM *dm, const QString &sql)
{
    db::Dataset q(dm->Banco);
    q.setSelectSql(sql);
    q.open();
    // Returns 0 when the query finds nothing, and callers assert a key above 0.
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

} // namespace

// The slots run in order on one Programa built in initTestCase, and later slots rely on earlier
// ones. editaNaPagina, abreProduto and reportaErro use the rows adicionaPelasVistas added, and
// abreProduto expects row 1 to be the kit.
class tst_PedidoPrograma : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pasta;
    QString m_idioma;
    QString m_capturas;
    // Created in initTestCase, so they intercept dialogs and shell calls for the whole run.
    std::unique_ptr<testsupport::DialogRecorder> m_dialogos;
    std::unique_ptr<testsupport::ShellRecorder> m_shell;
    std::unique_ptr<Programa> m_programa;
    TfrmPrincipal *m_janela = nullptr;
    ModuloPedido *m_pedido = nullptr;
    // What the next window of the module does before it is accepted.
    std::function<void(QDialog *)> m_resposta;

    AreaAbas *abas() const { return ModuloBusca::De(m_janela)->Abas; }
    // Searches the whole main window by object name and returns null when no button has that name.
    // reportaErro uses this to check a button is absent.
    QToolButton *botao(const char *nome) const
    {
        return m_janela->findChild<QToolButton *>(QString::fromLatin1(nome));
    }
    // Does nothing unless CATALOGO_PEDIDO_CAPTURAS is set. The name gets the language suffix, as
    // in "vista_peca_ING.png".
    void captura(QWidget *w, const QString &nome)
    {
        if (m_capturas.isEmpty())
            return;
        QTest::qWait(150); // the layouts settle
        QVERIFY(w->grab().save(QDir(m_capturas).filePath(nome + m_idioma + QStringLiteral(".png"))));
    }

private slots:
    void initTestCase()
    {
        m_idioma = qEnvironmentVariable("CATALOGO_PEDIDO_IDIOMA");
        m_capturas = qEnvironmentVariable("CATALOGO_PEDIDO_CAPTURAS");
        testsupport::initTestEngine();
        // The language and the folder are set up before Programa exists, so it starts with them.
        m_pasta = ProgramaConteudo::NovaPasta(m_dir);
        // Pictures of the demo catalogue, whose dictionary is complete.
        if (const QString demo = qEnvironmentVariable("CATALOGO_PEDIDO_DEMO"); !demo.isEmpty()) {
            for (const char *nome : {"TELKA.FDB", "IMG.FDB"}) {
                QFile::remove(m_pasta + QStringLiteral("DB/") + QLatin1String(nome));
                QVERIFY(QFile::copy(QDir(demo).filePath(QLatin1String(nome)),
                                    m_pasta + QStringLiteral("DB/") + QLatin1String(nome)));
            }
        }
        PastaPrograma() = m_pasta;
        GravaLangSis(m_idioma, m_pasta);
        platform::SystemInfo::setDeveloperMarkerPath(m_pasta + QStringLiteral("PQ-DESENV.TXT"));
        // qint64(4) << 30 is 4 GiB of reported free disk space.
        platform::SystemInfo::setFreeDiskBytesOverride(qint64(4) << 30);
        m_dialogos = std::make_unique<testsupport::DialogRecorder>();
        m_shell = std::make_unique<testsupport::ShellRecorder>();
        // Replaces how module windows run. Without m_resposta a window is rejected unseen. With
        // one, the window is shown, waited on until exposed and handed to m_resposta, and its
        // resulting code is returned.
        ModuloPedido::ExecutaJanela() = [this](QDialog *d) {
            if (!m_resposta)
                return int(QDialog::Rejected);
            d->show();
            QTest::qWaitForWindowExposed(d);
            m_resposta(d);
            return d->result();
        };
        m_programa = std::make_unique<Programa>();
        m_janela = m_programa->principal.get();
        m_janela->resize(1280, 800);
        m_janela->show();
        // Waits up to 60 s for the database to be ready before looking for the order module.
        QVERIFY(QTest::qWaitFor([this] { return m_janela->BancoPronto; }, 60000));
        m_janela->resize(1280, 800);
        m_pedido = ModuloPedido::De(m_janela);
        QVERIFY(m_pedido);
        // The order list starts empty, and its file lies in the program folder.
        QCOMPARE(m_pedido->Lista->Quantos(), 0);
        QCOMPARE(QFileInfo(ListaPedido::ArquivoPadrao()).absolutePath(),
                 QFileInfo(m_pasta + "x").absolutePath());
    }
    void cleanupTestCase()
    {
        // The program is destroyed before the window hook goes back to plain exec.
        m_programa.reset();
        ModuloPedido::ExecutaJanela() = [](QDialog *d) { return d->exec(); };
    }

    // The part and kit headers add with the asked quantity and note; a kit
    // may bring its parts; the page shows every row.
    void adicionaPelasVistas()
    {
        db::TDM *dm = m_janela->DM;
        // The lowest-keyed active part sold in both markets.
        const int peca = primeiraChave(
            dm, "SELECT FIRST 1 P.CHAVE FROM PECA P WHERE P.PECA = 'SIM' AND P.ATIVO = 'SIM' AND "
                "P.MERCADO_ABR = 'SIM' AND P.MERCADO_ALA = 'SIM' ORDER BY P.CHAVE");
        // An active kit in both markets with 2 to 4 parts, preferring the one closest to 3 parts,
        // then the lowest key.
        const int reparo = primeiraChave(
            dm, "SELECT FIRST 1 R.CHAVE FROM REPARO R WHERE R.ATIVO = 'SIM' AND R.MERCADO_ABR = 'SIM' AND "
                "R.MERCADO_ALA = 'SIM' AND (SELECT COUNT(*) FROM REPAROS_PECAS RP WHERE RP.CHAVE_REPARO = "
                "R.CHAVE) "
                "BETWEEN 2 AND 4 ORDER BY ABS((SELECT COUNT(*) FROM REPAROS_PECAS RP "
                "WHERE RP.CHAVE_REPARO = R.CHAVE) - 3), R.CHAVE");
        QVERIFY(peca > 0 && reparo > 0);

        abas()->AbrirPeca(peca);
        QToolButton *btnPeca = botao("btnPedidoPeca");
        QVERIFY(btnPeca && btnPeca->isVisible());
        // For a part the window offers quantity 1 and hides the kit-parts option. Clicking twice
        // with 2 each time merges into one row of 4.
        m_resposta = [](QDialog *d) {
            auto *j = static_cast<TfrmAdicionaPedido *>(d);
            QCOMPARE(j->quantidade(), 1.0);
            QVERIFY(j->ckPecasReparo->isHidden());
            j->edtQuantidade->setValue(2);
            j->edtObservacao->setText(QStringLiteral("balcão 3"));
            QTest::mouseClick(j->btnAdicionar, Qt::LeftButton);
        };
        btnPeca->click();
        btnPeca->click();
        QCOMPARE(m_pedido->Lista->Quantos(), 1);
        QCOMPARE(m_pedido->Lista->Itens().at(0).quantidade, 4.0);
        QCOMPARE(m_pedido->Lista->Itens().at(0).observacao, QStringLiteral("balcão 3"));

        abas()->AbrirReparo(reparo);
        // The kit is added with its parts. That gives at least 4 rows: the part, the kit at index
        // 1 and at least two parts.
        m_resposta = [](QDialog *d) {
            auto *j = static_cast<TfrmAdicionaPedido *>(d);
            QVERIFY(!j->ckPecasReparo->isHidden());
            j->ckPecasReparo->setChecked(true);
            QTest::mouseClick(j->btnAdicionar, Qt::LeftButton);
        };
        botao("btnPedidoReparo")->click();
        const int n = m_pedido->Lista->Quantos();
        QVERIFY2(n >= 4, qPrintable(QString::number(n)));
        QCOMPARE(m_pedido->Lista->Itens().at(1).ordem, int(ItemPedido::Reparo));
        // Cancelling adds nothing.
        m_resposta = [](QDialog *d) { d->reject(); };
        botao("btnPedidoReparo")->click();
        QCOMPARE(m_pedido->Lista->Quantos(), n);
        m_resposta = nullptr;

        // A component from its own view (maybe one the kit brought: it is
        // then counted up), and another part.
        const int componente = primeiraChave(
            dm, "SELECT FIRST 1 P.CHAVE FROM PECA P WHERE P.PECA IS DISTINCT FROM 'SIM' AND P.ATIVO = 'SIM' "
                "ORDER BY P.CHAVE");
        QVERIFY(componente > 0);
        abas()->AbrirComponente(componente);
        m_resposta = [](QDialog *d) {
            QTest::mouseClick(static_cast<TfrmAdicionaPedido *>(d)->btnAdicionar, Qt::LeftButton);
        };
        botao("btnPedidoComponente")->click();
        const QVector<ItemPedido> itens = m_pedido->Lista->Itens();
        QVERIFY(std::any_of(itens.cbegin(), itens.cend(), [componente](const ItemPedido &i) {
            return i.chave == componente && i.ordem == ItemPedido::Componente;
        }));
        const int antes = m_pedido->Lista->Quantos();
        // A different part, added last, so the later checks find it in the final row.
        const int outra = primeiraChave(
            dm, "SELECT FIRST 1 P.CHAVE FROM PECA P WHERE P.PECA = 'SIM' AND P.ATIVO = 'SIM' AND "
                "P.MERCADO_ABR = 'SIM' AND P.CHAVE <> " +
                    QString::number(peca) + " ORDER BY P.CHAVE");
        QVERIFY(outra > 0);
        abas()->AbrirPeca(outra);
        // m_resposta still clicks Adicionar here, and it is cleared only afterwards.
        botao("btnPedidoPeca")->click();
        QCOMPARE(m_pedido->Lista->Quantos(), antes + 1);
        m_resposta = nullptr;
        captura(m_janela, QStringLiteral("vista_peca"));
        // For the pictures, keeps 5 rows by repeatedly removing the second-to-last one. The final
        // row, the part checked below, survives.
        if (!m_capturas.isEmpty()) {
            while (m_pedido->Lista->Quantos() > 5)
                m_pedido->Lista->Remove(m_pedido->Lista->Quantos() - 2);
        }

        // A catalogue update withdraws the last part: its row stays, marked.
        {
            // Withdraws that last part in the catalogue through the program's own connection.
            db::Statement s(dm->Banco, dm->Transacao);
            s.prepare(QStringLiteral("UPDATE PECA SET ATIVO = 'NAO' WHERE CHAVE = :P"));
            s.setParam(QStringLiteral("P"), outra);
            s.execute();
            dm->Transacao->commitRetaining();
        }

        PaginaPedido *pagina = m_pedido->Pagina;
        // The page button makes the order tab current, and the grid shows one row per list row,
        // with the number in column 0.
        QTest::mouseClick(pagina->btnPedido, Qt::LeftButton);
        QCOMPARE(m_janela->Moldura->pagPrincipal->currentWidget(), pagina->tabPedido);
        QVERIFY(pagina->gridPedido->isVisible());
        QCOMPARE(pagina->gridPedido->model()->rowCount(), m_pedido->Lista->Quantos());
        QCOMPARE(pagina->gridPedido->model()->index(0, 0).data().toString(),
                 m_pedido->Lista->Itens().at(0).numero);
        QVERIFY(pagina->btnPedidoPdf->isVisible());
        const int ultima = m_pedido->Lista->Quantos() - 1;
        QCOMPARE(m_pedido->Lista->Itens().at(ultima).chave, outra);
        QCOMPARE(m_pedido->Lista->Itens().at(ultima).situacao, ItemPedido::Inativo);
        // The withdrawn part's description in column 1 ends with its parenthesised mark.
        QVERIFY(pagina->gridPedido->model()->index(ultima, 1).data().toString().endsWith(QLatin1Char(')')));
        // With the size change below, the page is also pictured at 1024 × 680 before the window
        // goes back to 1280 × 800.
        captura(m_janela, QStringLiteral("pagina_pedido"));
        if (!m_capturas.isEmpty()) {
            m_janela->resize(1024, 680);
            QTest::qWait(100);
            captura(m_janela, QStringLiteral("pagina_pedido_1024"));
            m_janela->resize(1280, 800);
        }
    }

    // Quantities and notes edited in the grid reach the file; an invalid
    // quantity is refused; clearing asks first.
    void editaNaPagina()
    {
        PaginaPedido *pagina = m_pedido->Pagina;
        QAbstractItemModel *m = pagina->gridPedido->model();
        // Column 3 is the quantity and column 4 the note. A zero quantity is taken by setData, but
        // the file keeps 1 and the grid shows 1 again shortly after, hence the QTRY.
        QVERIFY(m->setData(m->index(0, 3), 7.0, Qt::EditRole));
        QVERIFY(m->setData(m->index(0, 4), QStringLiteral("urgente"), Qt::EditRole));
        QVERIFY(m->setData(m->index(1, 3), 0.0, Qt::EditRole));
        ListaPedido outra(ListaPedido::ArquivoPadrao());
        QVERIFY(outra.Abre());
        QCOMPARE(outra.Itens().at(0).quantidade, 7.0);
        QCOMPARE(outra.Itens().at(0).observacao, QStringLiteral("urgente"));
        QCOMPARE(outra.Itens().at(1).quantidade, 1.0);
        QTRY_COMPARE(m->index(1, 3).data(Qt::EditRole).toDouble(), 1.0);

        const int n = m->rowCount();
        // Answering No to the clear confirmation keeps every row. The text check applies only in
        // Portuguese.
        m_dialogos->answer(platform::No);
        pagina->btnLimparClick();
        QCOMPARE(m_pedido->Lista->Quantos(), n);
        QVERIFY(m_dialogos->boxes().last().text.contains(QStringLiteral("lista de pedido")) ||
                !m_idioma.isEmpty());
    }

    // Open a row's product from the page.
    void abreProduto()
    {
        PaginaPedido *pagina = m_pedido->Pagina;
        // Row 1 is the kit, so the tab it opens is a Reparo tab with the row's key.
        pagina->gridPedido->setCurrentIndex(pagina->gridPedido->model()->index(1, 0));
        pagina->btnAbrirClick();
        auto *aba = dynamic_cast<TProdutoTabSheet *>(m_janela->Moldura->pagPrincipal->currentWidget());
        QVERIFY(aba);
        QCOMPARE(aba->Chave, m_pedido->Lista->Itens().at(1).chave);
        QCOMPARE(aba->tipo(), TipoAba::Reparo);
    }

    // The order form: the catalogue's header and every row, read back.
    void formularioPdf()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("pedido.pdf"));
        // Replaces the file chooser with a fixed path, and btnPdfClick reports whether the form
        // was written.
        PaginaPedido::EscolheArquivo() = [pdf](QWidget *, const QString &, const QString &, const QString &) {
            return pdf;
        };
        QVERIFY(m_pedido->Pagina->btnPdfClick());
        const QString texto = TextoPdf(pdf);
        QVERIFY2(texto.contains(QStringLiteral("TELKA")), qPrintable(texto));
        for (const ItemPedido &i : m_pedido->Lista->Itens())
            QVERIFY2(texto.contains(i.numero), qPrintable(i.numero));
        // The note set in editaNaPagina appears on the form, and all rows fit on one page.
        QVERIFY(texto.contains(QStringLiteral("urgente")));
        QVERIFY2(InfoPdf(pdf).contains(QRegularExpression(QStringLiteral("Pages: +1\n"))),
                 qPrintable(InfoPdf(pdf)));
        if (!m_capturas.isEmpty()) {
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                               QStringLiteral("-singlefile"), pdf,
                               QDir(m_capturas).filePath(QStringLiteral("formulario_pedido") + m_idioma)});
        }
        // The CSV where the user chose it.
        const QString csv = m_dir.filePath(QStringLiteral("pedido.csv"));
        PaginaPedido::EscolheArquivo() = [csv](QWidget *, const QString &, const QString &, const QString &) {
            return csv;
        };
        QVERIFY(m_pedido->Pagina->btnCsvClick());
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // One header line plus one line per row, each ending in '\n'.
        QCOMPARE(f.readAll().count('\n'), m_pedido->Lista->Quantos() + 1);
        PaginaPedido::EscolheArquivo() = [](QWidget *, const QString &, const QString &, const QString &) {
            return QString();
        };
        // An empty chosen path writes nothing, and the click returns false.
        QVERIFY(!m_pedido->Pagina->btnPdfClick());
    }

    // The mail composer gets the written file; without one the user is
    // told where the file is.
    void email()
    {
        m_shell->clear();
        // One shell call runs xdg-email ending with "--attach" and the attachment path, and that
        // file is the order PDF.
        QVERIFY(m_pedido->Pagina->EnviaEmail(true));
        QCOMPARE(m_shell->calls().size(), 1);
        const QString pdf = PaginaPedido::ArquivoAnexo(true);
        QVERIFY(m_shell->calls().at(0).startsWith(QStringLiteral("program xdg-email ")));
        QVERIFY(m_shell->calls().at(0).endsWith(QStringLiteral("--attach ") + pdf));
        QVERIFY(TextoPdf(pdf).contains(m_pedido->Lista->Itens().at(0).numero));
        // When the shell call fails, the file is still written and one message box names its path.
        // The result is set back to true before the checks, so later calls succeed.
        m_shell->setResult(false);
        m_dialogos->clear();
        QVERIFY(!m_pedido->Pagina->EnviaEmail(false));
        m_shell->setResult(true);
        QVERIFY(QFile::exists(PaginaPedido::ArquivoAnexo(false)));
        QCOMPARE(m_dialogos->boxes().size(), 1);
        QVERIFY(m_dialogos->boxes().at(0).text.contains(PaginaPedido::ArquivoAnexo(false)));
    }

    // "Reportar erro" from the part view: queued with the product, the
    // catalogue stamp and the capture; sent when the statistics are.
    void reportaErro()
    {
        abas()->AbrirPeca(m_pedido->Lista->Itens().at(0).chave);
        // Shown as displayed, sent as the catalogue holds it.
        const QString numero = m_pedido->Lista->Itens().at(0).numero;
        // The view may show the number with spaces, while the queue keeps it without them.
        const QString bruto = QString(numero).remove(QLatin1Char(' '));
        // Send stays disabled until text is typed, the capture option starts checked, and sending
        // shows one message box.
        m_resposta = [this, numero](QDialog *d) {
            auto *j = static_cast<TfrmReportarErro *>(d);
            QVERIFY2(j->lblProduto->text().contains(numero),
                     qPrintable(j->lblProduto->text() + " / " + numero));
            QVERIFY(!j->btnEnviar->isEnabled());
            QVERIFY(j->ckCaptura->isChecked());
            QTest::keyClicks(j->mRelato, QStringLiteral("A vista explodida mostra o item 4 trocado."));
            QVERIFY(j->btnEnviar->isEnabled());
            captura(j, QStringLiteral("janela_relato"));
            m_dialogos->clear();
            QTest::mouseClick(j->btnEnviar, Qt::LeftButton);
            QCOMPARE(m_dialogos->boxes().size(), 1);
        };
        botao("btnErroPeca")->click();
        m_resposta = nullptr;
        // One queued report of type "P" with the trimmed VERSAO_DATA_HORA. The language is "POR"
        // for an empty suffix, otherwise the suffix without its underscore, so "_ING" gives "ING".
        // The capture has the main window's size.
        const QVector<RelatoErro> fila = m_pedido->Relatos.Pendentes();
        QCOMPARE(fila.size(), 1);
        QCOMPARE(fila[0].tipo, QStringLiteral("P"));
        QCOMPARE(fila[0].numero, bruto);
        QVERIFY(!fila[0].versaoDados.isEmpty());
        QCOMPARE(fila[0].versaoDados,
                 m_janela->DM->tParam->fieldByName("VERSAO_DATA_HORA").asString().trimmed());
        QCOMPARE(fila[0].idioma, m_idioma.isEmpty() ? QStringLiteral("POR") : m_idioma.mid(1));
        QCOMPARE(QImage::fromData(fila[0].captura).size(), m_janela->size());
        // The vehicle view offers error reporting but no order button.
        QVERIFY(botao("btnErroVeiculo"));
        QVERIFY(!botao("btnPedidoVeiculo"));

        // Sent with the statistics to the update server's base address.
        ServidorConfirma servidor;
        {
            db::Statement s(m_janela->DM->Banco, m_janela->DM->Transacao);
            // Points the public link at the local server. tParam is reopened so the program reads
            // the new value.
            s.prepare(QStringLiteral("UPDATE PARAMETROS SET FTP_LINK_PUBLICO = :P"));
            s.setParam(QStringLiteral("P"), servidor.base());
            s.execute();
            m_janela->DM->Transacao->commitRetaining();
        }
        m_janela->DM->tParam->close();
        m_janela->DM->tParam->open();
        // Exactly one request reaches the server, and the queue empties once it is confirmed.
        GanchosInicio().enviaEstatisticas(m_janela);
        QCOMPARE(servidor.caminhos, (QList<QByteArray>{"POST /cadastro/erro.php"}));
        QVERIFY(m_pedido->Relatos.Pendentes().isEmpty());
    }
};

QTEST_MAIN(tst_PedidoPrograma)
#include "tst_pedidoprograma.moc"
