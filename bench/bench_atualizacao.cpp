// Update timings: a database package made from a catalogue folder and a
// picture package of many pictures, served by a local HTTP server (python's
// http.server in a process of its own) and applied by the update run as the
// program does it. Prints the run's time against copying the same bytes
// (plain, and with the new catalogue flushed to disk as the update does),
// and the process's peak memory before and after.
//
//   bench_atualizacao <folder with TELKA.FDB and IMG.FDB> [pictures]

#include "Medicao.h"

#include "app/Globais.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/EmbeddedEngine.h"
#include "db/TDM.h"
#include "db/Transaction.h"
#include "platform/FileVersion.h"
#include "update/ExecucaoAtualizacao.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <archive.h>
#include <archive_entry.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

long picoKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Writes a zip of files (name → path on disk) streaming each file.
bool zipa(const QString &destino, const QList<QPair<QString, QString>> &arquivos)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    if (archive_write_open_filename(a, QFile::encodeName(destino).constData()) != ARCHIVE_OK)
        return false;
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (const auto &[nome, caminho] : arquivos) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, nome.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, f.size());
        archive_write_header(a, e);
        qint64 n;
        while ((n = f.read(bloco.data(), bloco.size())) > 0)
            archive_write_data(a, bloco.constData(), size_t(n));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return true;
}

// One copy of the file; with duravel, it is also flushed to disk, as the
// update must do with a new catalogue before it takes the catalogue's name.
double copiaMs(const QString &de, const QString &para, bool duravel)
{
    QFile::remove(para);
    QElapsedTimer t;
    t.start();
    QFile::copy(de, para);
    if (duravel) {
        const int fd = ::open(QFile::encodeName(para).constData(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QFile::remove(para);
    return ms;
}

int portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_atualizacao <catalogue folder> [pictures]\n");
        return 2;
    }
    const QString origem = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int fotos = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    const QString servidor = pasta + QStringLiteral("servidor/");
    QDir().mkpath(pasta + QStringLiteral("DB"));
    QDir().mkpath(servidor);
    PastaPrograma() = pasta;
    db::EmbeddedEngine::configure(pasta, db::EmbeddedEngine::defaultLockDir(pasta));
    for (const char *nome : {"TELKA.FDB", "IMG.FDB"})
        if (!QFile::copy(origem + QLatin1Char('/') + QLatin1String(nome),
                         pasta + QStringLiteral("DB/") + nome)) {
            std::fprintf(stderr, "missing %s in %s\n", nome, qPrintable(origem));
            return 1;
        }

    // The new catalogue: the same file with a new stamp.
    const QString carimbo = QStringLiteral("31/12/2026 23:59:00");
    const QString novo = servidor + QStringLiteral("TELKAX.FDB");
    QFile::copy(origem + QStringLiteral("/TELKA.FDB"), novo);
    QFile::setPermissions(novo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const int porta = portaLivre();
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(porta);
    {
        db::Database d;
        d.setDatabaseName(novo);
        d.open();
        d.executeImmediate(QStringLiteral("UPDATE PARAMETROS SET VERSAO_DATA_HORA = '%1'").arg(carimbo));
        d.defaultTransaction()->commit();
        d.close();
        db::Database atual;
        atual.setDatabaseName(pasta + QStringLiteral("DB/TELKA.FDB"));
        atual.open();
        atual.executeImmediate(
            QStringLiteral("UPDATE PARAMETROS SET VERSAO_NUMERO = 1, FTP_LINK_PUBLICO = '%1'").arg(base));
        atual.defaultTransaction()->commit();
        atual.close();
    }
    zipa(servidor + QStringLiteral("DB.EXE"), {{QStringLiteral("TELKAX.FDB"), novo}});

    // The picture package: one photograph per part key 1..fotos.
    QStringList linhas;
    QList<QPair<QString, QString>> arquivos;
    QDir().mkpath(servidor + QStringLiteral("fotos"));
    for (int k = 1; k <= fotos; ++k) {
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(QColor::fromHsv((k * 37) % 360, 160, 220));
        QPainter(&img).drawText(20, 120, QStringLiteral("Peça %1").arg(k));
        const QString nome = QStringLiteral("P-%1-FOTO.JPG").arg(k);
        img.save(servidor + QStringLiteral("fotos/") + nome, "JPG", 85);
        linhas << nome;
        arquivos << qMakePair(nome, servidor + QStringLiteral("fotos/") + nome);
    }
    {
        QFile lista(servidor + QStringLiteral("fotos/IMAGENS.TXT"));
        lista.open(QIODevice::WriteOnly);
        lista.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
    }
    arquivos.prepend(
        qMakePair(QStringLiteral("IMAGENS.TXT"), servidor + QStringLiteral("fotos/IMAGENS.TXT")));
    zipa(servidor + QStringLiteral("IMG2.EXE"), arquivos);
    {
        QFile v(servidor + QStringLiteral("VERSAO.TXT"));
        v.open(QIODevice::WriteOnly);
        v.write(QStringLiteral("X%1\r\n%2\r\n2\r\n").arg(carimbo, platform::programVersion()).toLatin1());
    }

    const qint64 tamanhoDb = QFileInfo(servidor + QStringLiteral("DB.EXE")).size();
    const qint64 tamanhoImg = QFileInfo(servidor + QStringLiteral("IMG2.EXE")).size();
    // Copying the same bytes: the packages and what they unpack to. The
    // files written while setting up are flushed first, so that no
    // measurement pays for another's write-back; the median of three.
    const auto copiaTudo = [&](bool duravel) {
        ::sync();
        return copiaMs(servidor + QStringLiteral("DB.EXE"), pasta + QStringLiteral("copia1"), false) +
               copiaMs(novo, pasta + QStringLiteral("copia2"), duravel) +
               copiaMs(servidor + QStringLiteral("IMG2.EXE"), pasta + QStringLiteral("copia3"), false);
    };
    const double copia = mediana({copiaTudo(false), copiaTudo(false), copiaTudo(false)});
    const double copiaDuravel = mediana({copiaTudo(true), copiaTudo(true), copiaTudo(true)});

    QProcess http;
    http.setWorkingDirectory(servidor);
    http.start(QStringLiteral("python3"),
               {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(porta),
                QStringLiteral("--bind"), QStringLiteral("127.0.0.1")});
    if (!http.waitForStarted(5000)) {
        std::fprintf(stderr, "python3 -m http.server did not start\n");
        return 1;
    }
    // Ready when it accepts a connection.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket sonda;
        sonda.connectToHost(QHostAddress::LocalHost, quint16(porta));
        if (sonda.waitForConnected(200))
            break;
        QThread::msleep(100);
    }

    db::TDM dm;
    dm.Banco->setDatabaseName(pasta + QStringLiteral("DB/TELKA.FDB"));
    dm.BancoImg->setDatabaseName(pasta + QStringLiteral("DB/IMG.FDB"));
    dm.Banco->open();
    dm.BancoImg->open();

    ExecucaoAtualizacao::Ambiente a;
    a.dm = &dm;
    a.pasta = pasta;
    a.bancoCatalogo = pasta + QStringLiteral("DB/TELKA.FDB");
    a.confirmaAtualizacao = [] { return ExecucaoAtualizacao::Escolha::Atualizar; };
    a.reconecta = [&dm](QString *erro) { return ExecucaoAtualizacao::ConectaBancos(&dm, erro); };
    QElapsedTimer etapa;
    QStringList marcas;
    a.status = [&](const QString &s) {
        marcas << QStringLiteral("%1 ms  %2").arg(etapa.elapsed(), 7).arg(s);
    };
    QString ultimaLinha;
    a.log = [&](const QString &l) { ultimaLinha = l; };

    const long antes = picoKb();
    ::sync();
    etapa.start();
    ExecucaoAtualizacao execucao(a);
    const auto r = execucao.Executa();
    const double total = double(etapa.nsecsElapsed()) / 1e6;
    const long depois = picoKb();
    http.kill();
    http.waitForFinished();

    for (const QString &m : marcas)
        std::printf("  %s\n", qPrintable(m));
    std::printf("result %d (%s), last log: %s\n", int(r),
                r == ExecucaoAtualizacao::Resultado::Concluido ? "ok" : "FAILED", qPrintable(ultimaLinha));
    std::printf("database package %.1f MB (catalogue %.1f MB), picture package %.1f MB, %d pictures\n",
                tamanhoDb / 1048576.0, QFileInfo(a.bancoCatalogo).size() / 1048576.0, tamanhoImg / 1048576.0,
                fotos);
    std::printf("update run %.0f ms; copying the same bytes %.0f ms; ratio %.2f\n", total, copia,
                total / copia);
    std::printf("copying them with the catalogue flushed to disk %.0f ms; ratio %.2f\n", copiaDuravel,
                total / copiaDuravel);
    std::printf("peak memory %.1f MB before the run, %.1f MB after (growth %.1f MB)\n", antes / 1024.0,
                depois / 1024.0, (depois - antes) / 1024.0);
    return r == ExecucaoAtualizacao::Resultado::Concluido ? 0 : 1;
}
