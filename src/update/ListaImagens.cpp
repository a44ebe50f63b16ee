/*
 * Turns the picture list of a package into parsed lines and checks the pictures it names.
 * LeListaImagens decodes the bytes, splits them into lines and records each non-blank line's kind,
 * key, target and deletion flag, stopping at the first bad P or R line with an error message.
 * ConfereImagensDaLista then takes that list and the folder it was unpacked into and checks, on
 * several threads, each file that LinhaImagem::arquivo names, reporting the earliest failing line.
 * arquivo() is what links the two: it decides which lines load a file.
 */
#include "ListaImagens.h"

#include "db/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

QString erroLinha(const LinhaImagem &l, const QString &motivo)
{
    return QStringLiteral("IMAGENS.TXT, linha %1 (%2): %3").arg(l.numero).arg(l.texto, motivo);
}

bool nomeSimples(const QString &nome)
{
    // Rejecting separators, a drive colon, NUL and the dot entries keeps a name joined to the
    // package folder inside that folder.
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") &&
           !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           !nome.contains(QLatin1Char(':')) && !nome.contains(QChar(0));
}

// A picture is readable when it decodes. A JPEG is decoded at an eighth of
// its size: every byte of its compressed data is still read, for a fraction
// of the work.
bool imagemLegivel(const QString &caminho)
{
    QImageReader leitor(caminho);
    leitor.setDecideFormatFromContent(true);
    const QSize tamanho = leitor.size();
    // The scaled size rounds up and never falls to zero: 1000×601 becomes 125×76.
    if (leitor.format() == "jpeg" && tamanho.isValid())
        leitor.setScaledSize(
            QSize(std::max(1, (tamanho.width() + 7) / 8), std::max(1, (tamanho.height() + 7) / 8)));
    return !leitor.read().isNull();
}

} // namespace

QString LinhaImagem::arquivo() const
{
    // Only a P or R line that is not a deletion and names a target loads a file.
    if (apaga || alvo == Alvo::Nenhum || (tipo != QLatin1Char('P') && tipo != QLatin1Char('R')))
        return {};
    // A kit has only its photograph.
    if (tipo == QLatin1Char('R') && alvo != Alvo::Foto)
        return {};
    // The trimmed line itself is the file name.
    return texto;
}

ListaImagens LeListaImagens(const QByteArray &conteudo)
{
    ListaImagens lista;
    QString texto = db::decodeText(conteudo);
    // After CRLF becomes LF, splitting on LF leaves no stray CR, and trimming removes any that
    // remain.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        LinhaImagem l;
        // Blank lines are still counted, so the numbers in messages match the file.
        l.numero = int(i + 1);
        l.texto = linhas[i].trimmed();
        if (l.texto.isEmpty())
            continue;
        const QStringList campos = l.texto.split(QLatin1Char('-'));
        const QString tipo = campos.value(0);
        // A first field longer than one character gives a null kind; the line is kept but loads
        // nothing.
        l.tipo = tipo.size() == 1 ? tipo.at(0) : QChar();
        l.apaga = l.texto.contains(QStringLiteral("*DEL"));
        // These are substring tests anywhere in the line; FOTO is tested first, so a line
        // containing both words targets the photograph.
        if (l.texto.contains(QStringLiteral("FOTO")))
            l.alvo = LinhaImagem::Alvo::Foto;
        else if (l.texto.contains(QStringLiteral("VISTA")))
            l.alvo = LinhaImagem::Alvo::Vista;
        if (l.tipo == QLatin1Char('P') || l.tipo == QLatin1Char('R')) {
            bool ok = false;
            // A missing second field, as in "P" alone, is empty text and fails the conversion.
            l.chave = campos.value(1).toInt(&ok, 10);
            if (!ok) {
                lista.erro = erroLinha(l, QStringLiteral("a chave não é um número inteiro"));
                return lista;
            }
            if (!l.arquivo().isEmpty() && !nomeSimples(l.arquivo())) {
                lista.erro = erroLinha(l, QStringLiteral("nome de arquivo inválido"));
                return lista;
            }
        }
        // Lines of other kinds are kept as well, unchecked.
        lista.linhas << l;
    }
    return lista;
}

QString ConfereImagensDaLista(const ListaImagens &lista, const QString &pasta)
{
    // Each picture is checked on its own, on every core; the answer is the
    // first line that fails, as if they were checked in order.
    const qsizetype total = lista.linhas.size();
    // One slot per line, so the threads write disjoint entries and need no lock.
    std::vector<QString> erros(static_cast<size_t>(total));
    std::atomic<qsizetype> proxima{0};
    const auto confere = [&] {
        // The atomic counter hands out each index to exactly one thread.
        for (qsizetype i = proxima++; i < total; i = proxima++) {
            const LinhaImagem &l = lista.linhas.at(i);
            const QString nome = l.arquivo();
            if (nome.isEmpty())
                continue;
            const QFileInfo info(QDir(pasta).filePath(nome));
            if (!info.exists() || info.isSymLink() || !info.isFile())
                erros[size_t(i)] = erroLinha(l, QStringLiteral("o arquivo não está no pacote"));
            else if (!imagemLegivel(info.filePath()))
                erros[size_t(i)] = erroLinha(l, QStringLiteral("o arquivo não é uma imagem legível"));
        }
    };
    std::vector<std::thread> ajudantes;
    // hardware_concurrency may report 0, so the count is clamped to between 1 and 4, counting the
    // calling thread.
    const unsigned nucleos = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // No more helpers than lines: with 2 lines and 4 cores, only one helper starts.
    for (unsigned n = 1; n < nucleos && qsizetype(n) < total; ++n)
        ajudantes.emplace_back(confere);
    confere();
    for (std::thread &t : ajudantes)
        t.join();
    // Scanning in index order returns the earliest failing line, whichever thread found it.
    for (const QString &e : erros)
        if (!e.isEmpty())
            return e;
    return {};
}
