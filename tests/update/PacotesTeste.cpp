/*
 * Builds what the update tests serve and install. Zip and Bomba write zip archives into memory
 * through libarchive callbacks. BancoNovo patches a copy of the fixture catalogue and caches the
 * resulting bytes, and PacoteBanco and PacoteImagens wrap such bytes as packages. The readers open
 * their own short-lived connection to a catalogue or picture file, take the first row, and commit.
 * Instalacao copies the fixture databases into a temporary program folder and makes it the global
 * program folder.
 */
#include "PacotesTeste.h"

#include "support/TestDatabases.h"

#include "app/Globais.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/SystemInfo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>

#include <archive.h>
#include <archive_entry.h>

namespace pacotesteste {

namespace {

// libarchive write callback: the client data is the QByteArray being filled. Returning n tells
// libarchive the whole buffer was taken.
la_ssize_t escreve(archive *, void *dados, const void *buffer, size_t n)
{
    static_cast<QByteArray *>(dados)->append(static_cast<const char *>(buffer), qsizetype(n));
    return la_ssize_t(n);
}

// Close callback: there is nothing to release, since the output lives in the caller's QByteArray.
int fecha(archive *, void *)
{
    return ARCHIVE_OK;
}

// Runs a statement on a catalogue file and commits it.
void executa(const QString &banco, const QString &sql)
{
    db::Database d;
    d.setDatabaseName(banco);
    d.open();
    d.executeImmediate(sql);
    d.defaultTransaction()->commit();
    d.close();
}

// Gives an empty list when the query returns no row.
QVariantList primeiraLinha(const QString &banco, const QString &sql)
{
    db::Database d;
    d.setDatabaseName(banco);
    d.open();
    QVariantList linha;
    {
        db::Statement s(&d, d.defaultTransaction());
        s.prepare(sql);
        s.open();
        if (!s.fetch(linha))
            linha.clear();
        s.close();
    }
    d.defaultTransaction()->commit();
    d.close();
    return linha;
}

} // namespace

QByteArray Zip(const QList<Entrada> &entradas)
{
    QByteArray saida;
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    // A last block of 1 byte turns off padding, so the output is exactly the zip bytes.
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(a, &saida, nullptr, escreve, fecha);
    for (const Entrada &e : entradas) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.nome.toUtf8().constData());
        // Symlink entries carry only their target and no data.
        if (!e.link.isEmpty()) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.link.toUtf8().constData());
            archive_entry_set_perm(entry, 0777);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, e.dados.size());
        }
        archive_write_header(a, entry);
        // Data is written only for a non-empty regular file. Empty files still get a header with
        // size 0.
        if (e.link.isEmpty() && !e.dados.isEmpty())
            archive_write_data(a, e.dados.constData(), size_t(e.dados.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return saida;
}

QByteArray Bomba(const QString &nome, qint64 tamanho)
{
    QByteArray saida;
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(a, &saida, nullptr, escreve, fecha);
    archive_entry *entry = archive_entry_new();
    archive_entry_set_pathname(entry, nome.toUtf8().constData());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // No size in the header: the reader learns it only by unpacking.
    archive_write_header(a, entry);
    const QByteArray zeros(1 << 20, '\0');
    // Writes whole 1 MiB chunks until at least tamanho bytes are written. For example, 2.5 MiB
    // gives 3 chunks, so the entry unpacks to 3 MiB.
    for (qint64 escrito = 0; escrito < tamanho; escrito += zeros.size())
        archive_write_data(a, zeros.constData(), size_t(zeros.size()));
    archive_entry_free(entry);
    archive_write_close(a);
    archive_write_free(a);
    return saida;
}

QByteArray Jpeg(const QColor &cor, int lado)
{
    QImage imagem(lado, lado, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG");
    return bytes;
}

QByteArray BancoNovo(const QString &carimbo, int versaoNumero, const QString &endereco)
{
    // Cache keyed by stamp, counter and address. For example, ("A", 3, "") gives key "A|3|". A
    // repeated call returns the stored bytes without touching a database.
    static QHash<QString, QByteArray> feitos;
    const QString chave =
        carimbo + QLatin1Char('|') + QString::number(versaoNumero) + QLatin1Char('|') + endereco;
    if (feitos.contains(chave))
        return feitos.value(chave);
    testsupport::initTestEngine();
    // The temporary folder, and the patched file in it, are removed when the function returns. The
    // bytes are read into memory first.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("TELKA.FDB"));
    QFile::copy(QDir(testsupport::fixtureDir()).filePath(QStringLiteral("TELKA.FDB")), arquivo);
    // QFile::copy carries over the source's permissions, so owner read/write is set for the
    // database to accept updates.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    executa(arquivo, QStringLiteral("UPDATE PARAMETROS SET VERSAO_DATA_HORA = '%1', VERSAO_NUMERO = %2")
                         .arg(carimbo)
                         .arg(versaoNumero));
    // The address is written only when one is given. Otherwise the fixture's value is kept.
    if (!endereco.isEmpty())
        executa(arquivo, QStringLiteral("UPDATE PARAMETROS SET FTP_LINK_PUBLICO = '%1'").arg(endereco));
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    feitos.insert(chave, bytes);
    return bytes;
}

QByteArray PacoteBanco(const QString &carimbo, int versaoNumero, const QString &endereco)
{
    return Zip({{QStringLiteral("TELKAX.FDB"), BancoNovo(carimbo, versaoNumero, endereco)}});
}

QByteArray PacoteImagens(const QStringList &linhas, const QList<Entrada> &fotos)
{
    // IMAGENS.TXT is always the first entry, followed by the pictures in the given order.
    QList<Entrada> entradas{{QStringLiteral("IMAGENS.TXT"), linhas.join(QStringLiteral("\r\n")).toLatin1()}};
    entradas += fotos;
    return Zip(entradas);
}

QByteArray VersaoTxt(const QString &linha1, const QString &linha2, int linha3)
{
    // Three lines, each ending in CR LF, with the third being the number as decimal text.
    return (linha1 + QStringLiteral("\r\n") + linha2 + QStringLiteral("\r\n") + QString::number(linha3) +
            QStringLiteral("\r\n"))
        .toLatin1();
}

bool GravaArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    // False when the file cannot be opened or when fewer bytes are written than given.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString CarimboDe(const QString &banco)
{
    try {
        // With no row, value(0) is an invalid QVariant, so the result is an empty string.
        return primeiraLinha(banco, QStringLiteral("SELECT VERSAO_DATA_HORA FROM PARAMETROS"))
            .value(0)
            .toString();
    } catch (const db::DatabaseError &) {
        return {};
    }
}

int NumeroDe(const QString &banco)
{
    try {
        const QVariantList l = primeiraLinha(banco, QStringLiteral("SELECT VERSAO_NUMERO FROM PARAMETROS"));
        // -1 covers both an empty PARAMETROS and a failed open.
        return l.isEmpty() ? -1 : l.value(0).toInt();
    } catch (const db::DatabaseError &) {
        return -1;
    }
}

QByteArray FotoPeca(const QString &img, int chave, const char *coluna)
{
    // The column "FOTO" reads from IMG_REPARO by CHAVE_REPARO. Any other column is read from
    // IMG_PECA by CHAVE_PECA.
    const bool reparo = QByteArray(coluna) == "FOTO";
    const QString sql = reparo ? QStringLiteral("SELECT FOTO FROM IMG_REPARO WHERE CHAVE_REPARO = %1")
                               : QStringLiteral("SELECT %1 FROM IMG_PECA WHERE CHAVE_PECA = %2")
                                     .arg(QLatin1String(coluna))
                                     .arg(chave);
    // In the repair query the key is only filled in here. The IMG_PECA query already had both
    // arguments.
    return primeiraLinha(img, reparo ? sql.arg(chave) : sql).value(0).toByteArray();
}

bool TemLinhaPeca(const QString &img, int chave)
{
    return !primeiraLinha(img,
                          QStringLiteral("SELECT CHAVE_PECA FROM IMG_PECA WHERE CHAVE_PECA = %1").arg(chave))
                .isEmpty();
}

void PoeDicionarioDemo(const QString &banco)
{
    QFile f(QStringLiteral(TRADUCAO_DEMO));
    f.open(QIODevice::ReadOnly);
    // Line ends are converted to CR LF before storing.
    const QString texto =
        QString::fromUtf8(f.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    db::Database d;
    d.setDatabaseName(banco);
    d.open();
    {
        db::Statement s(&d, d.defaultTransaction());
        // The text is bound as a parameter, so quotes inside it need no escaping.
        s.prepare(QStringLiteral("UPDATE PARAMETROS SET TRADUCAO = :T"));
        s.setParam(QStringLiteral("T"), texto);
        s.execute();
    }
    d.defaultTransaction()->commit();
    d.close();
}

Instalacao::Instalacao(const QString &enderecoServidor, int versaoNumero)
{
    testsupport::initTestEngine();
    // The folder path ends in a slash, so pasta(), banco() and the other helpers just append names
    // to it.
    m_pasta = m_dir.path() + QLatin1Char('/');
    // Global program folder: code that uses PastaPrograma() now resolves into this temporary
    // folder.
    PastaPrograma() = m_pasta;
    // The developer marker path points into this folder, so the marker is looked for there.
    platform::SystemInfo::setDeveloperMarkerPath(m_dir.filePath(QStringLiteral("PQ-DESENV.TXT")));
    QDir().mkpath(m_pasta + QStringLiteral("DB"));
    m_ok = true;
    for (const char *nome : {"TELKA.FDB", "IMG.FDB"}) {
        const QString destino = m_pasta + QStringLiteral("DB/") + QLatin1String(nome);
        // Once a copy fails, m_ok stays false. The catalogue is then left unpatched, and valida()
        // reports false.
        m_ok = m_ok && QFile::copy(QDir(testsupport::fixtureDir()).filePath(QLatin1String(nome)), destino);
        QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (m_ok)
        executa(banco(), QStringLiteral("UPDATE PARAMETROS SET FTP_LINK_PUBLICO = '%1', VERSAO_NUMERO = %2")
                             .arg(enderecoServidor)
                             .arg(versaoNumero));
}

} // namespace pacotesteste
