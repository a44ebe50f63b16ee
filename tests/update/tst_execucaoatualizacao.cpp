// A whole update run against a real HTTP server on 127.0.0.1 serving
// generated packages, on real catalogue files: the decisions of the version
// file, the database replacement, the numbered picture packages, and the
// faults that must leave the old catalogue working.

#include "CorridaTeste.h"

#include "app/ArquivosConfiguracao.h"
#include "app/RotinasArquivos.h"
#include "db/Database.h"
#include "platform/FileVersion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pacotesteste;
using R = ExecucaoAtualizacao::Resultado;

// A run's result, with its log when it is not the one expected.
#define QCOMPARE_LOG(corrida, esperado)                                                                      \
    do {                                                                                                     \
        const R obtido = (corrida).roda();                                                                   \
        QVERIFY2(obtido == (esperado), qPrintable((corrida).log.join(QLatin1Char('\n'))));                   \
    } while (false)

namespace {

// Builds a picture package whose list holds the single line `linha` and whose only entry, under
// that same name, is a JPEG filled with `cor`, so the line always finds its picture.
QByteArray pacoteFoto(const QString &linha, const QColor &cor)
{
    return PacoteImagens({linha}, {{linha, Jpeg(cor)}});
}

// The old catalogue is in place, whole, connected and nothing of the run
// is left beside it.
void confereCatalogoAntigo(Corrida &c)
{
    // The stamp is checked twice: once in the catalogue file on disk and once through the
    // parameter table of the live connection, which must still be open on the old base.
    QCOMPARE(CarimboDe(c.inst->banco()), kCarimboAntigo);
    QVERIFY(c.dm.Banco->isConnected());
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString(), kCarimboAntigo);
    // The DB folder must hold exactly these two files, so any extracted or backup file left beside
    // them fails the comparison; a QDir built from a path sorts by name, which gives this order.
    const QStringList sobras = QDir(c.inst->pasta() + QStringLiteral("DB")).entryList(QDir::Files);
    QCOMPARE(sobras, (QStringList{QStringLiteral("IMG.FDB"), QStringLiteral("TELKA.FDB")}));
    // The downloaded package, the version file and the temporary marker in the install folder must
    // all be gone after the run, whatever its result.
    QVERIFY(!QFile::exists(c.inst->arquivo(QStringLiteral("DB.EXE"))));
    QVERIFY(!QFile::exists(c.inst->arquivo(QStringLiteral("VERSAO.TXT"))));
    QVERIFY(!QFile::exists(c.inst->arquivo(QStringLiteral("Atualizacao.tmp"))));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows of the
// slot with the same name without the suffix.
class tst_ExecucaoAtualizacao : public QObject
{
    Q_OBJECT
private slots:
    void catalogoAtualizado();
    void verificador_data();
    void verificador();
    void programaDiferenteOfereceInstalador();
    void mesmoCarimboPacoteMaior();
    void pacotesEmOrdemEFalhaRetomada();
    void linhasDel();
    void linhasRuinsFalhamOPacote_data();
    void linhasRuinsFalhamOPacote();
    void falhasMantemOCatalogo_data();
    void falhasMantemOCatalogo();
    void outraCopiaConectada();
    void reconexaoFalhaRestauraAntigo();
    void modoVirtualTravaUpdateTxt();
    void semEnderecoEncerra();
    void atualizacaoDePasta();
    void primeiroInicioSemCatalogo();
};

// The server publishes the installed stamp with counter 1, the same as the installed catalogue, so
// the run stops after reading VERSAO.TXT and reports Atualizado without fetching any package.
void tst_ExecucaoAtualizacao::catalogoAtualizado()
{
    Corrida c;
    c.publica(kCarimboAntigo, 1);
    QCOMPARE(c.roda(), R::Atualizado);
    QCOMPARE(c.status.last(), QStringLiteral("O catálogo está atualizado."));
    QCOMPARE(c.log, QStringList{QStringLiteral("Versão de 12/12/2026 10:00:00 - 1")});
    QCOMPARE(c.servidor.pedidos(), QStringList{QStringLiteral("VERSAO.TXT")});
    // The address in the catalogue is remembered for a start without it.
    QCOMPARE(LerUrlSis(c.inst->pasta()), c.servidor.base());
    confereCatalogoAntigo(c);
}

// Only the upper-case X counts as the mark on the first line: a lower-case x is reported as a
// missing checker and fails, while X followed by NAO_VERIFICADA ends with NaoVerificada and asks
// to try again later.
void tst_ExecucaoAtualizacao::verificador_data()
{
    QTest::addColumn<QString>("linha1");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("x minúsculo") << QStringLiteral("xNAO_VERIFICADA") << int(R::Falhou)
                                 << QStringLiteral("Problemas em VERSAO.TXT (verificador não encontrado)");
    QTest::newRow("X maiúsculo") << QStringLiteral("XNAO_VERIFICADA") << int(R::NaoVerificada)
                                 << QStringLiteral("Tente novamente mais tarde.");
}

void tst_ExecucaoAtualizacao::verificador()
{
    QFETCH(QString, linha1);
    QFETCH(int, resultado);
    QFETCH(QString, mensagem);
    Corrida c;
    // The version file carries the running program's own version, so only the first line decides
    // the result.
    c.servidor.poe(QStringLiteral("VERSAO.TXT"), VersaoTxt(linha1, platform::programVersion(), 1));
    QCOMPARE(int(c.roda()), resultado);
    QCOMPARE(c.log, QStringList{mensagem});
    QCOMPARE(c.servidor.pedidos(), QStringList{QStringLiteral("VERSAO.TXT")});
    confereCatalogoAntigo(c);
}

// The first run, without confirmation, only reports the different program and opens nothing; the
// second, with confirmaPrograma set, must open the installer address under the server base, delete
// Version.txt and end with Encerrar.
void tst_ExecucaoAtualizacao::programaDiferenteOfereceInstalador()
{
    Corrida c;
    // An older program on the server still counts as a different one.
    c.servidor.poe(QStringLiteral("VERSAO.TXT"),
                   VersaoTxt(QStringLiteral("X") + kCarimboAntigo, "0.9.0.0", 1));
    QCOMPARE(c.roda(), R::ProgramaNovo);
    QCOMPARE(c.status.last(), QStringLiteral("O catálogo está desatualizado."));
    QCOMPARE(c.log.last(), QStringLiteral("Versão disponível: 0.9.0.0 - 1"));
    QVERIFY(c.shell.calls().isEmpty());

    // Version.txt is written first so the test can see the run delete it when the installer is
    // opened.
    GravarArquivoTexto(QStringLiteral("x"), c.inst->arquivo(QStringLiteral("Version.txt")));
    c.confirmaPrograma = true;
    QCOMPARE(c.roda(), R::Encerrar);
    QCOMPARE(c.shell.calls(),
             QStringList{QStringLiteral("url ") + c.servidor.base() + "SetupCatalogoTelka.exe"});
    QVERIFY(!QFile::exists(c.inst->arquivo(QStringLiteral("Version.txt"))));
    QCOMPARE(c.cliquesEnviados, 1);
    confereCatalogoAntigo(c);
}

// The stamp is the same but the server's counter is 3 against the installed 1: the database
// package is still fetched, then only IMG2 and IMG3, in ascending order, and IMG1 is never
// requested.
void tst_ExecucaoAtualizacao::mesmoCarimboPacoteMaior()
{
    Corrida c;
    c.publica(kCarimboAntigo, 3);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboAntigo, 0));
    c.servidor.poe(QStringLiteral("IMG2.EXE"), pacoteFoto(QStringLiteral("P-1-FOTO.JPG"), Qt::red));
    c.servidor.poe(QStringLiteral("IMG3.EXE"), pacoteFoto(QStringLiteral("R-1-FOTO.JPG"), Qt::green));
    QCOMPARE(c.roda(), R::Concluido);
    QCOMPARE(c.servidor.pedidos(), (QStringList{QStringLiteral("VERSAO.TXT"), QStringLiteral("DB.EXE"),
                                                QStringLiteral("IMG2.EXE"), QStringLiteral("IMG3.EXE")}));
    QCOMPARE(c.status.last(), QStringLiteral("Sistema atualizado com sucesso"));
    QCOMPARE(c.log.last(), QStringLiteral("Versão: 12/12/2026 10:00:00 - 3"));
    QCOMPARE(c.cliquesEnviados, 1);
    // Both connections are closed before the helpers read the catalogue files directly.
    c.dm.BancoImg->close();
    c.dm.Banco->close();
    // The counter in the replaced file ends at 3 even though the new base was built with 0: it
    // follows the installed 1 and rises with each applied package.
    QCOMPARE(NumeroDe(c.inst->banco()), 3);
    // IMG2 loaded a red picture for part 1; checking red above 200 at pixel (4,4) rather than an
    // exact value leaves room for JPEG loss.
    QCOMPARE(QImage::fromData(FotoPeca(c.inst->img(), 1, "FOTO_PECA_PESQUISA")).pixelColor(4, 4).red() > 200,
             true);
    // The same FOTO line also fills the FOTO column, not only the search photo.
    QVERIFY(!FotoPeca(c.inst->img(), 1, "FOTO").isEmpty());
    // No downloaded IMG package and no extracted JPEG may remain in the install folder.
    QVERIFY(QDir(c.inst->pasta()).entryList({QStringLiteral("IMG*"), QStringLiteral("*.JPG")}).isEmpty());
}

// The installed counter starts at 5 and the server publishes 8 under a new stamp, so IMG6 to IMG8
// are due; IMG6 applies, IMG7 answers 404, and the run stops on the new catalogue with counter 6.
void tst_ExecucaoAtualizacao::pacotesEmOrdemEFalhaRetomada()
{
    Corrida c(5);
    c.publica(kCarimboNovo, 8);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0, c.servidor.base()));
    c.servidor.poe(QStringLiteral("IMG6.EXE"), pacoteFoto(QStringLiteral("P-1-FOTO.JPG"), Qt::red));
    // IMG7 rewrites the same line in green, so a green search photo after the retry shows IMG7 was
    // applied after IMG6.
    c.servidor.poe(QStringLiteral("IMG7.EXE"), pacoteFoto(QStringLiteral("P-1-FOTO.JPG"), Qt::green));
    c.servidor.poe(QStringLiteral("IMG8.EXE"), pacoteFoto(QStringLiteral("P-2-VISTA.JPG"), Qt::blue));
    c.servidor.falha(QStringLiteral("IMG7.EXE"), ServidorPacotes::Falha::NaoEncontrado);
    QCOMPARE(c.roda(), R::Falhou);
    QCOMPARE(c.log.first(), QStringLiteral("Erro ao baixar IMG7.EXE"));
    // The new catalogue stays, with the packages applied so far.
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString(), kCarimboNovo);
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_NUMERO")).asInteger(), 6);

    c.servidor.limpaFalhas();
    // The macro prints the run's log when the result differs, which is the only clue to why a
    // retry failed.
    QCOMPARE_LOG(c, R::Concluido);
    // On the retry the database package is fetched again, as in the same-stamp case, and the
    // pictures resume at IMG7 without repeating IMG6.
    QCOMPARE(c.servidor.pedidos(), (QStringList{QStringLiteral("VERSAO.TXT"), QStringLiteral("DB.EXE"),
                                                QStringLiteral("IMG7.EXE"), QStringLiteral("IMG8.EXE")}));
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_NUMERO")).asInteger(), 8);
    c.dm.BancoImg->close();
    QVERIFY(QImage::fromData(FotoPeca(c.inst->img(), 1, "FOTO_PECA_PESQUISA")).pixelColor(4, 4).green() >
            200);
    QVERIFY(!FotoPeca(c.inst->img(), 2, "FIGURA_DETALHADA").isEmpty());
}

// A line ending in *DEL clears a picture instead of loading one, so the package carries no
// entries.
void tst_ExecucaoAtualizacao::linhasDel()
{
    Corrida c;
    c.publica(kCarimboAntigo, 2);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboAntigo, 0));
    c.servidor.poe(QStringLiteral("IMG2.EXE"),
                   PacoteImagens({QStringLiteral("P-1-FOTO.JPG*DEL"), QStringLiteral("P-1234-FOTO.JPG*DEL"),
                                  QStringLiteral("R-1-FOTO.JPG*DEL")},
                                 {}));
    // Part 1234 has no row before the run; after it, it has one, so a delete for a part that has
    // no row still leaves a row for it.
    QVERIFY(!TemLinhaPeca(c.inst->img(), 1234));
    QCOMPARE(c.roda(), R::Concluido);
    c.dm.BancoImg->close();
    // Deleting P-1's FOTO clears both the search photo and FOTO but keeps FIGURA_DETALHADA.
    QVERIFY(FotoPeca(c.inst->img(), 1, "FOTO_PECA_PESQUISA").isEmpty());
    QVERIFY(!FotoPeca(c.inst->img(), 1, "FIGURA_DETALHADA").isEmpty());
    QVERIFY(TemLinhaPeca(c.inst->img(), 1234));
    QVERIFY(FotoPeca(c.inst->img(), 1, "FOTO").isEmpty());
}

void tst_ExecucaoAtualizacao::linhasRuinsFalhamOPacote_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("fotos"); // names packed as real pictures
    QTest::addColumn<QString>("linhaCitada");
    QTest::newRow("chave não numérica")
        << QStringList{QStringLiteral("P-1-FOTO.JPG"), QStringLiteral("P-x-FOTO.JPG")}
        << QStringList{QStringLiteral("P-1-FOTO.JPG")} << QStringLiteral("linha 2");
    QTest::newRow("foto ausente") << QStringList{QStringLiteral("P-1-FOTO.JPG"),
                                                 QStringLiteral("P-2-FOTO.JPG")}
                                  << QStringList{QStringLiteral("P-1-FOTO.JPG")} << QStringLiteral("linha 2");
    QTest::newRow("não é imagem") << QStringList{QStringLiteral("P-1-FOTO.JPG"),
                                                 QStringLiteral("P-3-VISTA.JPG")}
                                  << QStringList{QStringLiteral("P-1-FOTO.JPG")} << QStringLiteral("linha 2");
}

void tst_ExecucaoAtualizacao::linhasRuinsFalhamOPacote()
{
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, fotos);
    QFETCH(QString, linhaCitada);
    Corrida c;
    c.publica(kCarimboAntigo, 2);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboAntigo, 0));
    QList<Entrada> entradas;
    for (const QString &f : fotos)
        entradas << Entrada{f, Jpeg(Qt::red)};
    // Every package also carries P-3-VISTA.JPG as plain text; only the third row lists it.
    entradas << Entrada{QStringLiteral("P-3-VISTA.JPG"), "não é uma imagem"};
    c.servidor.poe(QStringLiteral("IMG2.EXE"), PacoteImagens(linhas, entradas));
    // The search photo of part 1 is read before the run, so an unchanged value after it shows that
    // the good first line was undone together with the bad one.
    const QByteArray antes = FotoPeca(c.inst->img(), 1, "FOTO_PECA_PESQUISA");
    QCOMPARE(c.roda(), R::Falhou);
    QVERIFY2(c.log.join('\n').contains(linhaCitada), qPrintable(c.log.join('\n')));
    // Nothing of the package is committed and the counter stays.
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_NUMERO")).asInteger(), 1);
    c.dm.BancoImg->close();
    QCOMPARE(FotoPeca(c.inst->img(), 1, "FOTO_PECA_PESQUISA"), antes);
}

// Each row names the file to break, the server fault, the DB.EXE body and a fragment the log must
// contain; each must end in Falhou with the old catalogue intact.
void tst_ExecucaoAtualizacao::falhasMantemOCatalogo_data()
{
    using F = ServidorPacotes::Falha;
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("falha");
    QTest::addColumn<QByteArray>("pacote");
    QTest::addColumn<QString>("mensagem");
    const QByteArray bom = PacoteBanco(kCarimboNovo, 0);
    const Entrada banco{QStringLiteral("TELKAX.FDB"), BancoNovo(kCarimboNovo, 0)};
    QTest::newRow("404 na versão") << "VERSAO.TXT" << int(F::NaoEncontrado) << bom
                                   << "Erro ao baixar a identificação de versão.";
    QTest::newRow("404") << "DB.EXE" << int(F::NaoEncontrado) << bom << "Erro ao baixar DB.EXE";
    QTest::newRow("conexão cai no meio") << "DB.EXE" << int(F::CaiNoMeio) << bom << "Erro ao baixar DB.EXE";
    QTest::newRow("servidor trava") << "DB.EXE" << int(F::Trava) << bom << "parou de responder";
    QTest::newRow("resposta sem fim") << "DB.EXE" << int(F::SemFim) << bom << "tamanho máximo";
    QTest::newRow("redirecionamento para file:")
        << "DB.EXE" << int(F::Redireciona) << bom << "Erro ao baixar DB.EXE";
    // Bytes of the good package are flipped every 97 positions from offset 100 to its end, so the
    // damage reaches both the compressed data and the headers.
    QByteArray corrompido = bom;
    for (qsizetype i = 100; i < corrompido.size(); i += 97)
        corrompido[i] = char(corrompido[i] ^ 0x5a);
    QTest::newRow("zip corrompido") << "DB.EXE" << int(F::Nenhuma) << corrompido << "descompactação";
    QTest::newRow("entrada ../x") << "DB.EXE" << int(F::Nenhuma) << Zip({banco, {"../x", "fora"}})
                                  << "insegura";
    QTest::newRow("entrada /tmp/x") << "DB.EXE" << int(F::Nenhuma) << Zip({banco, {"/tmp/x", "fora"}})
                                    << "insegura";
    // The only entry carries the expected database name but is a link, and it is refused all the
    // same.
    QTest::newRow("link") << "DB.EXE" << int(F::Nenhuma) << Zip({{"TELKAX.FDB", {}, "/etc/passwd"}})
                          << "insegura";
    // The 64 MiB entry, qint64(64) << 20 = 67108864 bytes, is above the 16 MiB per-entry limit set
    // in the test.
    QTest::newRow("bomba") << "DB.EXE" << int(F::Nenhuma) << Bomba("TELKAX.FDB", qint64(64) << 20)
                           << "grande";
    QTest::newRow("sem TELKAX.FDB") << "DB.EXE" << int(F::Nenhuma) << Zip({{"OUTRO.FDB", "x"}})
                                    << "não está no pacote";
    // 64 KiB of 'z' under the right name passes extraction, and the failure comes only when
    // opening it as a database.
    QTest::newRow("base que não abre")
        << "DB.EXE" << int(F::Nenhuma) << Zip({{"TELKAX.FDB", QByteArray(64 * 1024, 'z')}})
        << "Erro ao conectar-se à nova base";
    // A well-formed base whose stamp differs from the one in VERSAO.TXT must also be refused.
    QTest::newRow("carimbo errado na base")
        << "DB.EXE" << int(F::Nenhuma) << PacoteBanco("01/01/2020 00:00:00", 0) << "não é a anunciada";
}

void tst_ExecucaoAtualizacao::falhasMantemOCatalogo()
{
    QFETCH(QString, arquivo);
    QFETCH(int, falha);
    QFETCH(QByteArray, pacote);
    QFETCH(QString, mensagem);
    Corrida c;
    // The limits are lowered so the stalled and endless responses fail within seconds: a 1500 ms
    // wait, 8 << 20 = 8388608 bytes for the base, and 16 << 20 = 16777216 bytes for each archive
    // entry.
    c.limites.esperaServidorMs = 1500;
    c.limites.maxBanco = 8 << 20;
    c.limites.pacote.maxEntryBytes = 16 << 20;
    c.publica(kCarimboNovo, 1);
    c.servidor.poe(QStringLiteral("DB.EXE"), pacote);
    c.servidor.falha(arquivo, ServidorPacotes::Falha(falha));
    c.servidor.redirecionaPara(arquivo, "file:///etc/passwd");
    QCOMPARE(c.roda(), R::Falhou);
    QCOMPARE(c.status.last(), QStringLiteral("Falhou..."));
    QVERIFY2(c.log.join('\n').contains(mensagem), qPrintable(c.log.join('\n')));
    confereCatalogoAntigo(c);
}

// Another process holds the catalogue open: the run must fail, name the other copy and keep the
// old catalogue; once that process is killed, the same Corrida completes.
void tst_ExecucaoAtualizacao::outraCopiaConectada()
{
    Corrida c;
    c.publica(kCarimboNovo, 1);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0));
    // Another copy of the program, a process of its own, has the catalogue open.
    QProcess outra;
    // TROCA_FILHO started with "segura" connects to the given base and prints CONECTADO.
    outra.start(QStringLiteral(TROCA_FILHO), {QStringLiteral("segura"), c.inst->banco()});
    // The run starts only after the child has reported that it is connected, waiting up to 20 s,
    // so the file is really held when the run begins.
    QVERIFY(outra.waitForReadyRead(20000));
    QVERIFY(outra.readAll().contains("CONECTADO"));
    QCOMPARE(c.roda(), R::Falhou);
    QVERIFY2(c.log.join('\n').contains(QStringLiteral("outra cópia")), qPrintable(c.log.join('\n')));
    confereCatalogoAntigo(c);
    // The child is killed and waited for, so its connection is gone before the retry.
    outra.kill();
    outra.waitForFinished();
    // Once it has gone the same update goes through.
    QCOMPARE_LOG(c, R::Concluido);
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString(), kCarimboNovo);
}

// With reconexoesQueFalham set to 1 the first reconnection fails; the run must then leave the old
// catalogue in place, connected.
void tst_ExecucaoAtualizacao::reconexaoFalhaRestauraAntigo()
{
    Corrida c;
    c.publica(kCarimboNovo, 1);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0));
    c.reconexoesQueFalham = 1;
    QCOMPARE(c.roda(), R::Falhou);
    QVERIFY(c.log.join('\n').contains(QStringLiteral("falha de reconexão simulada")));
    confereCatalogoAntigo(c);
}

// In virtual mode, UPDATE.TXT must exist and atualizandoAqui must be on at the moment the status
// reads "Concluindo atualização..."; both must be undone once Executa returns.
void tst_ExecucaoAtualizacao::modoVirtualTravaUpdateTxt()
{
    Corrida c;
    GravaParamSis(true, c.inst->pasta());
    c.publica(kCarimboNovo, 1);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0));
    ExecucaoAtualizacao::Ambiente a = c.ambiente();
    a.modoVirtual = true;
    bool travadoNaTroca = false;
    bool aqui = false;
    a.atualizandoAqui = [&aqui](bool ligado) { aqui = ligado; };
    // Replacing the status callback records the state of both at that exact step, instead of only
    // after the run.
    a.status = [&](const QString &s) {
        if (s == QStringLiteral("Concluindo atualização..."))
            travadoNaTroca = aqui && QFile::exists(c.inst->arquivo(QStringLiteral("UPDATE.TXT")));
    };
    // The run is built straight from the altered environment rather than through roda, so the
    // replaced callbacks take effect.
    ExecucaoAtualizacao execucao(a);
    QCOMPARE(execucao.Executa(), R::Concluido);
    QVERIFY(travadoNaTroca);
    QVERIFY(!aqui);
    QVERIFY(!QFile::exists(c.inst->arquivo(QStringLiteral("UPDATE.TXT"))));
}

void tst_ExecucaoAtualizacao::semEnderecoEncerra()
{
    Corrida c;
    // Emptying the public link in PARAMETROS leaves the run no address to use.
    c.dm.Banco->executeImmediate(QStringLiteral("UPDATE PARAMETROS SET FTP_LINK_PUBLICO = ''"));
    // The change is committed and the table reopened so tParam reads the emptied value.
    c.dm.Transacao->commitRetaining();
    c.dm.tParam->close();
    c.dm.tParam->open();
    QCOMPARE(c.roda(), R::Encerrar);
    QCOMPARE(c.log, (QStringList{
                        QStringLiteral("Link público não encontrado"),
                        QStringLiteral("[caixa] Um erro inesperado ocorreu. Reinstale o Catálogo Eletrônico "
                                       "TELKA.")}));
    // Without an address, no request reaches the server.
    QVERIFY(c.servidor.pedidos().isEmpty());
}

// pastaOrigem makes the run read the same three files from a local folder, so the server gets no
// request.
void tst_ExecucaoAtualizacao::atualizacaoDePasta()
{
    Corrida c;
    QTemporaryDir pendrive;
    const auto grava = [&](const QString &nome, const QByteArray &bytes) {
        QVERIFY(GravaArquivo(pendrive.filePath(nome), bytes));
    };
    grava(QStringLiteral("VERSAO.TXT"),
          VersaoTxt(QStringLiteral("X") + kCarimboNovo, platform::programVersion(), 2));
    grava(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0));
    grava(QStringLiteral("IMG2.EXE"), pacoteFoto(QStringLiteral("R-1-FOTO.JPG"), Qt::yellow));
    c.pastaOrigem = pendrive.path();
    QCOMPARE(c.roda(), R::Concluido);
    QVERIFY(c.servidor.pedidos().isEmpty());
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString(), kCarimboNovo);
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_NUMERO")).asInteger(), 2);
    // The folder's files are read, never moved or deleted.
    QVERIFY(QFile::exists(pendrive.filePath(QStringLiteral("DB.EXE"))));

    // A folder without the package fails and keeps what is there.
    QFile::remove(pendrive.filePath(QStringLiteral("DB.EXE")));
    // The version now names a different stamp, so DB.EXE is needed again, and it has just been
    // removed.
    grava(QStringLiteral("VERSAO.TXT"),
          VersaoTxt(QStringLiteral("X") + kCarimboAntigo, platform::programVersion(), 2));
    QCOMPARE(c.roda(), R::Falhou);
    QVERIFY(c.log.join('\n').contains(QStringLiteral("Arquivo não encontrado")));
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString(), kCarimboNovo);
}

// With the catalogue file deleted and semCatalogo set, the run must install the base from the
// package and leave it connected.
void tst_ExecucaoAtualizacao::primeiroInicioSemCatalogo()
{
    Corrida c;
    // Both connections are closed first so the catalogue file can be removed.
    c.dm.BancoImg->close();
    c.dm.Banco->close();
    QVERIFY(QFile::remove(c.inst->banco()));
    // With no catalogue, the server address can come only from the saved URL.
    GravaUrlSis(c.servidor.base(), c.inst->pasta());
    c.semCatalogo = true;
    c.publica(kCarimboNovo, 4);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 4));
    QCOMPARE(c.roda(), R::Concluido);
    QVERIFY(c.dm.Banco->isConnected());
    // The new catalogue keeps its own picture counter: nothing else was known.
    QCOMPARE(c.dm.tParam->fieldByName(QStringLiteral("VERSAO_NUMERO")).asInteger(), 4);
    // The published counter 4 equals the one the new base already holds, so no picture package is
    // due.
    QCOMPARE(c.servidor.pedidos(), (QStringList{QStringLiteral("VERSAO.TXT"), QStringLiteral("DB.EXE")}));
}

QTEST_MAIN(tst_ExecucaoAtualizacao)
#include "tst_execucaoatualizacao.moc"
