#pragma once

// What the update suites serve and install: zip packages made with
// libarchive, catalogue files with a chosen stamp, JPEG pictures, and a
// program folder holding a catalogue.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace pacotesteste {

struct Entrada
{
    QString nome;
    QByteArray dados;
    QString link = {}; // set: a symbolic link to this target
};

QByteArray Zip(const QList<Entrada> &entradas);
// One entry of zeros: a few hundred kilobytes that unpack to tamanho bytes.
QByteArray Bomba(const QString &nome, qint64 tamanho);
QByteArray Jpeg(const QColor &cor, int lado = 24);

// The fixture's catalogue with this stamp and picture counter, as bytes;
// with an address, that is its server's (FTP_LINK_PUBLICO).
QByteArray BancoNovo(const QString &carimbo, int versaoNumero, const QString &endereco = {});
// DB.EXE: a zip with TELKAX.FDB.
QByteArray PacoteBanco(const QString &carimbo, int versaoNumero, const QString &endereco = {});
// IMG<n>.EXE: a zip with IMAGENS.TXT (lines joined with CR LF) and the
// pictures.
QByteArray PacoteImagens(const QStringList &linhas, const QList<Entrada> &fotos);
QByteArray VersaoTxt(const QString &linha1, const QString &linha2, int linha3);
// Writes bytes to a file as a package source folder holds them; false when it
// cannot be written whole.
bool GravaArquivo(const QString &caminho, const QByteArray &bytes);

// The stamp and counter inside a catalogue file, read with a connection of
// its own; empty / -1 when it does not open.
QString CarimboDe(const QString &banco);
int NumeroDe(const QString &banco);
// The picture of a part or kit in a picture database (null when no row).
QByteArray FotoPeca(const QString &img, int chave, const char *coluna);
bool TemLinhaPeca(const QString &img, int chave);
// Puts the demo catalogue's complete dictionary into a catalogue file.
void PoeDicionarioDemo(const QString &banco);

inline const QString kCarimboAntigo = QStringLiteral("12/12/2026 10:00:00");
inline const QString kCarimboNovo = QStringLiteral("13/12/2026 08:30:00");

// A program folder with DB/TELKA.FDB and DB/IMG.FDB copied from the
// fixture, the catalogue's server address and picture counter set, and
// PastaPrograma() pointing at it.
class Instalacao
{
public:
    Instalacao(const QString &enderecoServidor, int versaoNumero);
    bool valida() const { return m_ok; }
    QString pasta() const { return m_pasta; }
    QString arquivo(const QString &nome) const { return m_pasta + nome; }
    QString banco() const { return m_pasta + QStringLiteral("DB/TELKA.FDB"); }
    QString img() const { return m_pasta + QStringLiteral("DB/IMG.FDB"); }

private:
    QTemporaryDir m_dir;
    QString m_pasta;
    bool m_ok = false;
};

} // namespace pacotesteste
